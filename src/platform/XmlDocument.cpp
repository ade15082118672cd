#include "platform/XmlDocument.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Where the two characters a, b first stand together, from a position on;
// memchr does the scanning.
qsizetype FindPair(const QByteArray& bytes, qsizetype from, char a, char b) {
    const char* data = bytes.constData();
    const qsizetype n = bytes.size();
    while (from < n) {
        const void* hit = std::memchr(data + from, a, size_t(n - from));
        if (!hit)
            return -1;
        const qsizetype at = static_cast<const char*>(hit) - data;
        if (at + 1 < n && data[at + 1] == b)
            return at;
        from = at + 1;
    }
    return -1;
}

// XML 1.0 cannot carry most control characters, not even as character
// references, yet scanned codes bring them (GS separators in GS1 data).
// The writer emits them as references; before parsing, the reader turns such
// references into private-use stand-ins and turns them back afterwards.
constexpr char16_t StandInBase = 0xF700;

bool IsForbiddenControl(uint32_t c) {
    return c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D;
}

// Returns true when a reference was replaced.
bool ReplaceControlReferences(QByteArray& bytes) {
    if (FindPair(bytes, 0, '&', '#') < 0)
        return false;
    QByteArray out;
    out.reserve(bytes.size());
    bool replaced = false;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype amp = bytes.indexOf("&#", i);
        if (amp < 0) {
            out.append(bytes.constData() + i, bytes.size() - i);
            break;
        }
        out.append(bytes.constData() + i, amp - i);
        qsizetype j = amp + 2;
        const bool hex = j < bytes.size() && (bytes[j] == 'x' || bytes[j] == 'X');
        if (hex)
            ++j;
        uint32_t value = 0;
        qsizetype digits = 0;
        while (j < bytes.size() && digits < 8) {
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
            value = value * (hex ? 16 : 10) + uint32_t(d);
            ++j;
            ++digits;
        }
        if (digits > 0 && j < bytes.size() && bytes[j] == ';' && (IsForbiddenControl(value))) {
            out.append("&#x");
            out.append(QByteArray::number(uint32_t(StandInBase) + value, 16));
            out.append(';');
            replaced = true;
            ++j;
        } else {
            out.append(bytes.constData() + amp, j - amp);
        }
        i = j;
    }
    bytes = out;
    return replaced;
}

void RestoreControls(TXmlNode& node) {
    QString text = node.Text();
    bool changed = false;
    for (QChar& c : text)
        if (c.unicode() >= StandInBase && c.unicode() < StandInBase + 0x20 &&
            IsForbiddenControl(c.unicode() - StandInBase)) {
            c = QChar(char16_t(c.unicode() - StandInBase));
            changed = true;
        }
    if (changed)
        node.SetText(text);
    for (const auto& child : node.Children())
        RestoreControls(*child);
}

// Label files carry their data tables and pictures as Base64 text of tens of
// megabytes. The stream reader takes that text character by character; a
// plain byte scan does the same job many times faster. So before parsing,
// long runs of plain ASCII text are lifted out of the bytes and replaced by a
// short marker, and put back into the tree afterwards. Only documents whose
// bytes are UTF-8 and that hold nothing but elements and text are treated so.
constexpr char16_t LiftMark = 0xF8FF;
constexpr qsizetype MinLiftedRun = 4096;

bool DeclaresOnlyUtf8(const QByteArray& bytes, qsizetype& bodyStart) {
    bodyStart = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (bytes.size() < bodyStart + 2 || bytes[bodyStart] == '\0' || bytes[bodyStart + 1] == '\0' ||
        bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    if (bytes.mid(bodyStart, 5) == "<?xml") {
        const qsizetype end = bytes.indexOf("?>", bodyStart);
        if (end < 0)
            return false;
        const QByteArray decl = bytes.mid(bodyStart, end - bodyStart).toLower();
        if (decl.contains("encoding") && !decl.contains("\"utf-8\"") && !decl.contains("'utf-8'"))
            return false;
        bodyStart = end + 2;
    }
    // Comments, CDATA, doctype and processing instructions may hold '>' and
    // '<' that are not tags; leave such documents to the reader alone.
    return FindPair(bytes, bodyStart, '<', '!') < 0 && FindPair(bytes, bodyStart, '<', '?') < 0;
}

// The text as the reader would give it, line ends normalised to LF; nothing
// when the run holds anything but plain ASCII text or only white space.
std::optional<QString> LiftedText(const char* p, qsizetype n) {
    QString text(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    qsizetype k = 0;
    bool content = false;
    for (qsizetype i = 0; i < n; ++i) {
        uchar c = uchar(p[i]);
        if (c >= 0x20 && c <= 0x7E) {
            if (c == '&' || c == '>')
                return std::nullopt;
            content |= c != ' ';
        } else if (c == '\r') {
            if (i + 1 < n && p[i + 1] == '\n')
                ++i;
            c = '\n';
        } else if (c != '\t' && c != '\n') {
            return std::nullopt;
        }
        out[k++] = char16_t(c);
    }
    if (!content)
        return std::nullopt;
    text.truncate(k);
    return text;
}

std::vector<QString> LiftLongTexts(QByteArray& bytes) {
    std::vector<QString> lifted;
    qsizetype pos = 0;
    if (bytes.size() < MinLiftedRun || !DeclaresOnlyUtf8(bytes, pos))
        return lifted;
    QByteArray out;
    qsizetype copied = 0;
    const char* data = bytes.constData();
    while (true) {
        const qsizetype gt = bytes.indexOf('>', pos);
        if (gt < 0)
            break;
        const qsizetype lt = bytes.indexOf('<', gt + 1);
        if (lt < 0)
            break;
        const qsizetype n = lt - gt - 1;
        if (n >= MinLiftedRun) {
            if (std::optional<QString> text = LiftedText(data + gt + 1, n)) {
                out.append(data + copied, gt + 1 - copied);
                out.append(QStringLiteral("%1%2%1").arg(QChar(LiftMark)).arg(lifted.size()).toUtf8());
                lifted.push_back(std::move(*text));
                copied = lt;
            }
        }
        pos = lt;
    }
    if (!lifted.empty()) {
        out.append(data + copied, bytes.size() - copied);
        bytes = out;
    }
    return lifted;
}

void RestoreLiftedTexts(TXmlNode& node, const std::vector<QString>& lifted) {
    const QString text = node.Text();
    if (text.contains(QChar(LiftMark))) {
        QString restored;
        qsizetype i = 0;
        while (i < text.size()) {
            const qsizetype open = text.indexOf(QChar(LiftMark), i);
            const qsizetype close = open < 0 ? -1 : text.indexOf(QChar(LiftMark), open + 1);
            bool ok = false;
            const size_t index = close < 0 ? 0 : text.mid(open + 1, close - open - 1).toULongLong(&ok);
            if (close < 0) {
                restored += text.mid(i);
                break;
            }
            if (open > i)
                restored += text.mid(i, open - i);
            // Appending to a null text shares the lifted one instead of copying it.
            if (ok && index < lifted.size())
                restored += lifted[index];
            else
                restored += text.mid(open, close - open + 1);
            i = close + 1;
        }
        node.SetText(std::move(restored));
    }
    for (const auto& child : node.Children())
        RestoreLiftedTexts(*child, lifted);
}

bool IsWhitespaceOnly(const QString& s) {
    for (QChar c : s)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    return true;
}

bool NeedsEscape(char16_t c, bool binary) {
    return c == u'&' || c == u'<' || c == u'>' || (c == u'\r' && !binary) || IsForbiddenControl(c);
}

// Writes UTF-8 straight into the output: runs of plain ASCII are copied
// byte by byte, other runs converted, the rest escaped.
void AppendEscaped(QByteArray& out, QStringView text, bool binary) {
    const char16_t* data = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        while (j < n && data[j] < 0x80 && !NeedsEscape(data[j], binary))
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
        const char16_t c = data[i];
        if (c >= 0x80) {
            while (j < n && data[j] >= 0x80)
                ++j;
            out.append(text.sliced(i, j - i).toUtf8());
            i = j;
            continue;
        }
        switch (c) {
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
            out.append("&#x" + QByteArray::number(uint(c), 16) + ';');
        }
        ++i;
    }
}

void AppendName(QByteArray& out, const QString& name) {
    out.append(name.toUtf8());
}

void WriteNode(QByteArray& out, const TXmlNode& node, int depth) {
    out.append(depth, '\t');
    out.append('<');
    AppendName(out, node.Name());
    if (node.Children().empty() && node.Text().isEmpty()) {
        out.append("/>\r\n");
        return;
    }
    out.append('>');
    AppendEscaped(out, node.Text(), node.IsBinaryText());
    if (!node.Children().empty()) {
        out.append("\r\n");
        for (const auto& child : node.Children())
            WriteNode(out, *child, depth + 1);
        out.append(depth, '\t');
    }
    out.append("</");
    AppendName(out, node.Name());
    out.append(">\r\n");
}

// A first guess of the written size, so the output grows once.
qsizetype EstimateSize(const TXmlNode& node, int depth) {
    qsizetype size = node.Text().size() + 2 * node.Name().size() + depth * 2 + 8;
    for (const auto& child : node.Children())
        size += EstimateSize(*child, depth + 1);
    return size;
}

} // namespace

bool TXmlDocument::LoadFromBytes(const QByteArray& source, QString* error) {
    QByteArray bytes = source;
    const bool standIns = ReplaceControlReferences(bytes);
    const std::vector<QString> lifted = LiftLongTexts(bytes);

    QXmlStreamReader reader(bytes);
    std::unique_ptr<TXmlNode> root;
    std::vector<TXmlNode*> stack;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (stack.size() >= size_t(MaxDepth)) {
                reader.raiseError(QStringLiteral("elements nested too deeply"));
                break;
            }
            TXmlNode* node = nullptr;
            if (stack.empty()) {
                root = std::make_unique<TXmlNode>(reader.name().toString());
                node = root.get();
            } else {
                node = stack.back()->NodeNew(reader.name().toString());
            }
            stack.push_back(node);
            break;
        }
        case QXmlStreamReader::EndElement: {
            TXmlNode* node = stack.back();
            if (!node->Children().empty() && IsWhitespaceOnly(node->Text()))
                node->SetText(QString());
            stack.pop_back();
            break;
        }
        case QXmlStreamReader::Characters:
            if (!stack.empty()) {
                TXmlNode* node = stack.back();
                if (node->Text().isEmpty())
                    node->SetText(reader.text().toString());
                else
                    node->SetText(node->Text() + reader.text().toString());
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !root) {
        if (error) {
            const QString what = reader.hasError() ? reader.errorString() : QStringLiteral("no root element");
            *error = QStringLiteral("XML error at line %1, column %2: %3")
                         .arg(reader.lineNumber())
                         .arg(reader.columnNumber())
                         .arg(what);
        }
        return false;
    }
    if (!lifted.empty())
        RestoreLiftedTexts(*root, lifted);
    if (standIns)
        RestoreControls(*root);
    FRoot = std::move(root);
    return true;
}

bool TXmlDocument::LoadFromFile(const QString& fileName, QString* error) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    return LoadFromBytes(file.readAll(), error);
}

QByteArray TXmlDocument::SaveToBytes(bool withDeclaration) const {
    QByteArray out;
    out.reserve(FRoot ? EstimateSize(*FRoot, 0) + 64 : 64);
    if (withDeclaration)
        out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    if (FRoot)
        WriteNode(out, *FRoot, 0);
    return out;
}

bool TXmlDocument::SaveToFile(const QString& fileName, QString* error) const {
    return SaveBytesAtomically(fileName, SaveToBytes(), error);
}

bool SaveBytesAtomically(const QString& fileName, const QByteArray& bytes, QString* error) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}
