#include "content/ExpFunctions.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr qsizetype CipherSize = 72;
static_assert(TExpFunctions::CipherAlphabet.size() == CipherSize);
constexpr bool CipherHasNoHash() {
    for (qsizetype i = 0; i < TExpFunctions::CipherAlphabet.size(); ++i)
        if (TExpFunctions::CipherAlphabet[i] == u'#')
            return false;
    return true;
}
static_assert(CipherHasNoHash());

constexpr QStringView Mod34Alphabet = u"0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// A scrambled text is at least this long before its fillers, key and marker,
// so that every scrambled text is longer than the shortest one decoding
// accepts (eight characters).
constexpr qsizetype MinCipherBody = 3;
constexpr qsizetype FillerPos = 2;

const QString Err1 = QStringLiteral("xxxxxxx:Err1");
const QString Err2 = QStringLiteral("xxxxxxx:Err2");
const QString Err3 = QStringLiteral("xxxxxxx:Err3");
const QString Err4 = QStringLiteral("xxxxxxx:Err4");

int DigitOf(QChar c) {
    return c.isDigit() ? c.digitValue() : 0;
}

QChar AsciiDigit(int d) {
    return QChar(char16_t(u'0' + d));
}

// The position of character number i (from 1) moves key * i places along the
// alphabet; decoding moves it back.
QChar Shift(qsizetype index, int key, qsizetype i, bool back) {
    const qsizetype step = (key * (i % CipherSize)) % CipherSize;
    const qsizetype to = back ? index - step + CipherSize : index + step;
    return TExpFunctions::CipherAlphabet[to % CipherSize];
}

} // namespace

std::span<const TExpFunctions::TInfo> TExpFunctions::Functions() {
    static constexpr std::array<TInfo, 5> functions{{
        {u"CheckSum_Mod10", u"计算Mod10校验位", u"Mod 10 check digit", &CheckSum_Mod10},
        {u"JFCheckSum", u"解放校验算法1.5, 字串长度18位", u"JF check letter 1.5, 18 characters", &JFCheckSum},
        {u"JFEncode", u"解放加密算法1.5", u"JF encoding 1.5", &JFEncode},
        {u"JFDecode", u"解放解密算法1.5", u"JF decoding 1.5", &JFDecode},
        {u"CheckSum_Mod34", u"计算Mod34校验位", u"Mod 34 check character", &CheckSum_Mod34},
    }};
    return functions;
}

QString TExpFunctions::Calculate(QStringView action, const QString& text) {
    for (const TInfo& info : Functions())
        if (info.Name == action)
            return info.Function(text);
    return {};
}

QString TExpFunctions::CheckSum_Mod10(const QString& text) {
    int64_t sum = 0;
    int weight = 3;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        sum += int64_t(DigitOf(text[i])) * weight;
        weight = 4 - weight;
    }
    const int rest = int(sum % 10);
    return rest == 0 ? QStringLiteral("0") : QString(AsciiDigit(10 - rest));
}

QString TExpFunctions::CheckSum_Mod34(const QString& text) {
    int64_t sum = 0;
    int weight = 3;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const qsizetype value = Mod34Alphabet.indexOf(text[i]);
        if (value < 0)
            return QStringLiteral("error");
        sum += int64_t(value) * weight;
        weight = 4 - weight;
    }
    const int rest = int(sum % 34);
    return rest == 0 ? QStringLiteral("0") : QString(Mod34Alphabet[34 - rest]);
}

QString TExpFunctions::JFCheckSum(const QString& text) {
    constexpr qsizetype CodeLength = 18;
    if (text.size() < CodeLength)
        return QString::number(text.size());
    int sum = 0;
    int count = 0;
    for (qsizetype i = 0; i < CodeLength; ++i) {
        const int d = DigitOf(text[i]);
        if (d >= 1) {
            sum += d;
            ++count;
        }
    }
    if (count == 0)
        return QStringLiteral("A");
    // Indexed by the count of non-zero digits.
    static constexpr std::array<int, 19> offsets{0,  12, 6, 0,  12,  6, 0,  -6,  6,  0,
                                                 -6, 6,  0, -6, -12, 0, -6, -12, -18};
    static constexpr std::array<QStringView, 19> rows{
        u"",        u"CD",       u"FG",       u"IJ",       u"KLM",       u"NOP",     u"QRST",
        u"TUVW",    u"VWXYZ",    u"YZABC",    u"BCDEF",    u"DEFGHI",    u"GHIJKLM", u"JKLMNOP",
        u"MNOPQRS", u"OPQRSTUV", u"RSTUVWXY", u"UVWXYZAB", u"XYZABCDEF",
    };
    // C++ division truncates toward zero, as the rule asks.
    const int pos = (sum + offsets[count]) / 18;
    const QStringView row = rows[count];
    return pos >= 0 && pos < row.size() ? QString(row[pos]) : QString();
}

// Layout of a scrambled text: the first two scrambled characters, two filler
// digits, the other scrambled characters, the key digit, the marker. The
// first filler counts the characters appended to a text shorter than three
// characters before scrambling; the second is decoration.
QString TExpFunctions::JFEncode(const QString& text) {
    int64_t check = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype index = CipherAlphabet.indexOf(text[i]);
        if (index < 0)
            return Err4;
        check += (index + 1) * (i % 97 + 1);
    }
    check += text.size();
    // The key follows from the text, so the same text always scrambles alike.
    const int key = int(check % 9) + 1;
    const qsizetype pad = std::max<qsizetype>(MinCipherBody - text.size(), 0);
    const QString plain = text + QString(pad, CipherAlphabet[0]);
    QString out;
    out.reserve(plain.size() + 5);
    for (qsizetype i = 0; i < plain.size(); ++i)
        out += Shift(CipherAlphabet.indexOf(plain[i]), key, i + 1, false);
    const QChar fillers[] = {AsciiDigit(int(pad)), AsciiDigit(int(check / 9 % 10))};
    out.insert(FillerPos, fillers, 2);
    out += AsciiDigit(key);
    out += CipherMarker;
    return out;
}

QString TExpFunctions::JFDecode(const QString& text) {
    if (text.size() <= 7)
        return Err1;
    if (!text.endsWith(CipherMarker))
        return Err2;
    const QChar keyChar = text[text.size() - 3];
    if (keyChar < u'1' || keyChar > u'9')
        return Err3;
    for (QChar c : text)
        if (!CipherAlphabet.contains(c))
            return Err4;
    const int key = keyChar.unicode() - u'0';
    QString body = text.left(text.size() - 3);
    const QChar padChar = body[FillerPos];
    body.remove(FillerPos, 2);
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i)
        out += Shift(CipherAlphabet.indexOf(body[i]), key, i + 1, true);
    // Only a body of the shortest length can carry appended characters.
    if (out.size() == MinCipherBody && padChar >= u'1' && padChar <= u'3')
        out.chop(padChar.unicode() - u'0');
    return out;
}
