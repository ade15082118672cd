#include "platform/XmlText.h"

#include <QString>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

bool IsForbiddenControl(char32_t c) {
    return c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D;
}

bool IsMarkup(char16_t c, bool binary) {
    return c == u'&' || c == u'<' || c == u'>' || (c == u'\r' && !binary);
}

// Characters written as themselves and, below 0x80, as one byte.
bool IsPlainAscii(char16_t c, bool binary) {
    return c < 0x80 && !IsMarkup(c, binary) && !IsForbiddenControl(c);
}

void AppendCharElement(QByteArray& out, char16_t c) {
    out.append("<Chr>");
    out.append(QByteArray::number(uint(c), 16).toUpper());
    out.append("</Chr>");
}

// Where a needle first occurs from a position on, or -1; the standard
// library's search runs memchr over the rare first character, many times
// faster on tens of megabytes of Base64 than a general search.
qsizetype Find(const QByteArray& bytes, qsizetype from, std::string_view needle) {
    const size_t at = std::string_view(bytes.constData(), size_t(bytes.size())).find(needle, size_t(from));
    return at == std::string_view::npos ? -1 : qsizetype(at);
}

// The character reference starting at amp ("&#"): its value (above 0x10FFFF
// when too large) and the position after its ";"; -1 when it is none.
qsizetype ParseReference(const QByteArray& bytes, qsizetype amp, char32_t& value) {
    const qsizetype n = bytes.size();
    qsizetype j = amp + 2;
    const bool hex = j < n && (bytes[j] == 'x' || bytes[j] == 'X');
    if (hex)
        ++j;
    value = 0;
    qsizetype digits = 0;
    for (; j < n; ++j, ++digits) {
        const char c = bytes[j];
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            break;
        value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(d), 0x110000);
    }
    return digits > 0 && j < n && bytes[j] == ';' ? j + 1 : -1;
}

// Follows the markup of a document from its start, so that a position can be
// told to lie in element text, inside a tag or in a comment, CDATA section or
// processing instruction (where a reference is no reference). Positions must
// be asked in increasing order.
class TMarkupWalker {
public:
    enum class TPlace { Text, Tag, Literal };

    explicit TMarkupWalker(const QByteArray& bytes) : FBytes(bytes) {}

    TPlace PlaceOf(qsizetype at) {
        while (at >= FTextFrom) {
            const qsizetype lt = FBytes.indexOf('<', FTextFrom);
            if (lt < 0 || lt > at) {
                FTextFrom = at;
                return TPlace::Text;
            }
            FTextFrom = SkipConstruct(lt);
        }
        return FPlace;
    }

private:
    qsizetype EndOf(qsizetype from, const char* terminator) const {
        const qsizetype end = FBytes.indexOf(terminator, from);
        return end < 0 ? FBytes.size() : end + qsizetype(std::strlen(terminator));
    }

    // Where the construct starting at lt ends, noting its kind.
    qsizetype SkipConstruct(qsizetype lt) {
        FPlace = TPlace::Literal;
        const QByteArrayView rest = QByteArrayView(FBytes).sliced(lt);
        if (rest.startsWith("<!--"))
            return EndOf(lt + 4, "-->");
        if (rest.startsWith("<![CDATA["))
            return EndOf(lt + 9, "]]>");
        if (rest.startsWith("<?"))
            return EndOf(lt + 2, "?>");
        FPlace = TPlace::Tag;
        char quote = 0;
        for (qsizetype i = lt + 1; i < FBytes.size(); ++i) {
            const char c = FBytes[i];
            if (quote)
                quote = c == quote ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                return i + 1;
        }
        return FBytes.size();
    }

    const QByteArray& FBytes;
    qsizetype FTextFrom = 0;
    TPlace FPlace = TPlace::Text;
};

} // namespace

// Writes UTF-8 straight into the output: runs of plain ASCII are copied byte
// by byte, other runs converted, the rest escaped.
void TXmlText::AppendEscaped(QByteArray& out, QStringView text, bool binary) {
    const char16_t* data = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        while (j < n && IsPlainAscii(data[j], binary))
            ++j;
        if (j > i) {
            const qsizetype old = out.size();
            out.resize(old + (j - i));
            char* dst = out.data() + old;
            for (qsizetype k = i; k < j; ++k)
                *dst++ = char(data[k]);
            i = j;
            continue;
        }
        // Surrogates only in pairs, and no U+FFFE or U+FFFF.
        while (j < n && data[j] >= 0x80) {
            if (QChar::isHighSurrogate(data[j]) && j + 1 < n && QChar::isLowSurrogate(data[j + 1]))
                j += 2;
            else if (QChar::isSurrogate(data[j]) || data[j] >= 0xFFFE)
                break;
            else
                ++j;
        }
        if (j > i) {
            out.append(text.sliced(i, j - i).toUtf8());
            i = j;
            continue;
        }
        switch (const char16_t c = data[i]) {
        case u'&':
            out.append("&amp;");
            break;
        case u'<':
            out.append("&lt;");
            break;
        case u'>':
            out.append("&gt;");
            break;
        case u'\r':
            out.append("&#13;");
            break;
        default:
            AppendCharElement(out, c);
        }
        ++i;
    }
}

namespace {

// Whether a block of bytes is all plain ASCII; without early exits, and on
// bytes rather than bools, so the compiler takes many bytes at a time.
bool IsPlainBlock(const char* p, qsizetype n, bool binary) {
    const uint8_t cr = binary ? 0 : 1;
    uint8_t escape = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = uint8_t(p[i]);
        escape |= uint8_t(c >= 0x80) | (c == '&') | (c == '<') | (c == '>') | ((c == '\r') & cr) |
                  ((c < 0x20) & (c != '\t') & (c != '\n') & (c != '\r'));
    }
    return escape == 0;
}

} // namespace

void TXmlText::AppendEscaped(QByteArray& out, QByteArrayView latin1, bool binary) {
    const char* data = latin1.data();
    const qsizetype n = latin1.size();
    qsizetype i = 0;
    while (i < n) {
        // Whole blocks while they need nothing escaped: the Base64 text of a
        // data table never does.
        constexpr qsizetype Block = 4096;
        qsizetype j = i;
        while (n - j >= Block && IsPlainBlock(data + j, Block, binary))
            j += Block;
        while (j < n && IsPlainAscii(uchar(data[j]), binary))
            ++j;
        out.append(data + i, j - i);
        if (j < n)
            AppendEscaped(out, QString(QChar(uchar(data[j]))), binary);
        i = j + 1;
    }
}

std::optional<char16_t> TXmlText::ParseCharCode(QStringView text) {
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    uint code = 0;
    for (const QChar c : text) {
        const int d = QStringView(u"0123456789ABCDEF").indexOf(c.toUpper());
        if (d < 0)
            return std::nullopt;
        code = code * 16 + uint(d);
    }
    if (IsForbiddenControl(code) || QChar::isSurrogate(code) || code >= 0xFFFE)
        return char16_t(code);
    return std::nullopt;
}

void TXmlText::RewriteOldReferences(QByteArray& bytes) {
    qsizetype amp = Find(bytes, 0, "&#");
    if (amp < 0)
        return;
    QByteArray out;
    out.reserve(bytes.size() + 64);
    TMarkupWalker walker(bytes);
    qsizetype copied = 0;
    for (; amp >= 0; amp = Find(bytes, amp + 2, "&#")) {
        char32_t value = 0;
        const qsizetype end = ParseReference(bytes, amp, value);
        if (end < 0 || !IsForbiddenControl(value))
            continue;
        const TMarkupWalker::TPlace place = walker.PlaceOf(amp);
        if (place == TMarkupWalker::TPlace::Literal)
            continue;
        out.append(bytes.constData() + copied, amp - copied);
        // Attribute values are never read; they only have to parse.
        if (place == TMarkupWalker::TPlace::Tag)
            out.append("&#xFFFD;");
        else
            AppendCharElement(out, char16_t(value));
        copied = end;
    }
    if (copied == 0)
        return;
    out.append(bytes.constData() + copied, bytes.size() - copied);
    bytes = std::move(out);
}

bool TXmlText::Mentions(const QByteArray& bytes, char16_t code) {
    if (Find(bytes, 0, QString(QChar(code)).toStdString()) >= 0)
        return true;
    for (qsizetype amp = Find(bytes, 0, "&#"); amp >= 0; amp = Find(bytes, amp + 2, "&#")) {
        char32_t value = 0;
        if (ParseReference(bytes, amp, value) >= 0 && value == code)
            return true;
    }
    return false;
}
