/*
 * Parses and formats numbers with a decimal separator chosen by the caller. Integers are read
 * digit by digit with overflow checks. Decimals are first split by SplitDecimal into a sign, a
 * digit string and a power of ten. From there, ParseFixed4 rounds with exact integer arithmetic,
 * while ParseReal rebuilds an ASCII string for std::from_chars. Formatting writes with snprintf or
 * integer arithmetic and then swaps '.' for the separator. The Either variants try FileSeparator
 * first and then a comma.
 */
#include "platform/NumberFormat.h"

#include <QLocale>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// The process-wide separator, '.' until it is set; atomic so that any thread may read it.
std::atomic<char16_t> GDecimalSeparator{u'.'};

bool IsSpace(QChar c) {
    // Only these four ASCII characters are trimmed. Any other space character makes the parse
    // fail.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QStringView Trimmed(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && IsSpace(text[b]))
        ++b;
    while (e > b && IsSpace(text[e - 1]))
        --e;
    return text.sliced(b, e - b);
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A decimal number split into its parts, without losing any digit.
struct TDecimalText {
    bool Negative = false;
    QString Digits;   // integer digits followed by fraction digits
    int Exponent = 0; // value = Digits * 10^Exponent
};

// Accepts an optional sign, digits, an optional separator with digits after it, and an optional
// exponent, with at least one digit before the exponent and no trailing text. For example,
// "-12.5e3" gives Negative, Digits "125" and Exponent -1 + 3 = 2. Both ".5" and "5." pass, while
// "." fails.
std::optional<TDecimalText> SplitDecimal(QStringView raw, QChar sep) {
    QStringView text = Trimmed(raw);
    TDecimalText d;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        d.Negative = text[i] == u'-';
        ++i;
    }
    bool anyDigit = false;
    while (i < text.size() && IsDigit(text[i])) {
        d.Digits += text[i++];
        anyDigit = true;
    }
    if (i < text.size() && text[i] == sep) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            d.Digits += text[i++];
            --d.Exponent;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negExp = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            negExp = text[i] == u'-';
            ++i;
        }
        if (i >= text.size() || !IsDigit(text[i]))
            return std::nullopt;
        int e = 0;
        while (i < text.size() && IsDigit(text[i])) {
            // Clamped at 100000, so that a very long exponent cannot overflow the int.
            e = std::min(e * 10 + (text[i].unicode() - u'0'), 100000);
            ++i;
        }
        d.Exponent += negExp ? -e : e;
    }
    if (i != text.size())
        return std::nullopt;
    return d;
}

QString ReplaceSeparator(std::string s, QChar sep) {
    QString out = QString::fromLatin1(s.data(), qsizetype(s.size()));
    // The snprintf output always uses '.', so only another separator needs a replacement.
    if (sep != u'.')
        out.replace(u'.', sep);
    return out;
}

} // namespace

QChar TNumberFormat::DecimalSeparator() {
    return QChar(GDecimalSeparator.load());
}

void TNumberFormat::SetDecimalSeparator(QChar sep) {
    GDecimalSeparator.store(sep.unicode());
}

QChar TNumberFormat::SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    // A decimal point longer than one unit falls back to '.'.
    return point.size() == 1 ? point[0] : QChar(u'.');
}

std::optional<int64_t> TNumberFormat::ParseInteger(QStringView raw) {
    QStringView text = Trimmed(raw);
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size())
        return std::nullopt;
    uint64_t value = 0;
    // The negative limit is one larger so that INT64_MIN parses. The check value > (limit - digit)
    // / 10 keeps value × 10 + digit within the limit.
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return std::nullopt;
        const uint64_t digit = text[i].unicode() - u'0';
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    // The magnitude of INT64_MIN cannot be negated as int64, so it is returned directly.
    if (negative)
        return value == uint64_t(std::numeric_limits<int64_t>::max()) + 1
                   ? std::numeric_limits<int64_t>::min()
                   : -int64_t(value);
    return int64_t(value);
}

std::optional<int32_t> TNumberFormat::ParseInt32(QStringView text) {
    auto v = ParseInteger(text);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(*v);
}

std::optional<Fixed4> TNumberFormat::ParseFixed4(QStringView text, QChar sep) {
    auto d = SplitDecimal(text, sep);
    if (!d)
        return std::nullopt;
    // Bring the value to a count of 1/10000: shift the exponent up by four.
    int exponent = d->Exponent + 4;
    QString digits = d->Digits;
    // Strips leading zeros but keeps one, so "000" becomes "0".
    qsizetype lead = 0;
    while (lead < digits.size() - 1 && digits[lead] == u'0')
        ++lead;
    digits.remove(0, lead);
    // A positive exponent appends zeros. For example, "1.5" has Digits "15" and Exponent -1, which
    // becomes 3 and gives "15000". Zero stays "0", and more than 20 zeros is refused.
    if (exponent > 0) {
        if (digits != u"0") {
            if (exponent > 20)
                return std::nullopt;
            digits += QString(exponent, u'0');
        }
        exponent = 0;
    }
    // Digits dropped below the count decide the rounding, ties to even.
    QString kept = digits, dropped;
    // The last -exponent digits fall below one count. For example, "1.00015" gives "100015" with
    // exponent -1, so kept is "10001" and dropped is "5".
    if (exponent < 0) {
        const qsizetype cut = -qsizetype(exponent);
        if (cut >= digits.size()) {
            kept = QStringLiteral("0");
            dropped = QString(cut - digits.size(), u'0') + digits;
        } else {
            kept = digits.left(digits.size() - cut);
            dropped = digits.right(cut);
        }
    }
    // Eighteen decimal digits always fit in int64.
    if (kept.size() > 18)
        return std::nullopt;
    int64_t count = 0;
    for (QChar c : kept)
        count = count * 10 + (c.unicode() - u'0');
    if (!dropped.isEmpty()) {
        const QChar first = dropped[0];
        bool restNonZero = false;
        for (qsizetype i = 1; i < dropped.size(); ++i)
            restNonZero |= dropped[i] != u'0';
        // Above half rounds up, and exactly half rounds up only when the count is odd. So
        // "1.00015" becomes 10002, while "1.00005" stays 10000.
        if (first > u'5' || (first == u'5' && (restNonZero || count % 2 != 0)))
            ++count;
    }
    // The sign is applied after rounding, so ties round the same way on both sides of zero.
    return Fixed4::FromCount(d->Negative ? -count : count);
}

QString TNumberFormat::FormatFixed4(Fixed4 value, QChar sep) {
    const int64_t count = value.Count();
    // The magnitude is taken through unsigned arithmetic, so INT64_MIN has one too.
    const uint64_t magnitude = count < 0 ? uint64_t(0) - uint64_t(count) : uint64_t(count);
    QString text = count < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / Fixed4::PerMM);
    uint64_t frac = magnitude % Fixed4::PerMM;
    // Trailing zeros are trimmed from the fraction. For example, count 12500 gives "1", the
    // separator and "25", and count -5 gives "-0", the separator and "0005".
    if (frac != 0) {
        int width = 4;
        while (frac % 10 == 0) {
            frac /= 10;
            --width;
        }
        text += sep;
        text += QStringLiteral("%1").arg(qulonglong(frac), width, 10, QChar(u'0'));
    }
    return text;
}

std::optional<double> TNumberFormat::ParseReal(QStringView raw, QChar sep) {
    auto d = SplitDecimal(raw, sep);
    if (!d)
        return std::nullopt;
    // For example, "-1.25" becomes "-125e-2", which std::from_chars reads without regard to the
    // locale.
    const QByteArray s = (d->Negative ? QByteArray("-") : QByteArray()) + d->Digits.toLatin1() + 'e' +
                         QByteArray::number(d->Exponent);
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A value out of range or not finite is refused, as is any text left unread.
    if (ec == std::errc::result_out_of_range || !std::isfinite(value))
        return std::nullopt;
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    return value;
}

QString TNumberFormat::FormatRealFixed16(double value, QChar sep) {
    char buf[512];
    // A non-finite value is written as 0. The 512-byte buffer holds the largest double with its 16
    // decimals.
    std::snprintf(buf, sizeof buf, "%.16f", std::isfinite(value) ? value : 0.0);
    return ReplaceSeparator(buf, sep);
}

QString TNumberFormat::FormatRealGeneral15(double value, QChar sep) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", std::isfinite(value) ? value : 0.0);
    return ReplaceSeparator(buf, sep);
}

std::optional<Fixed4> TNumberFormat::ParseFixed4Either(QStringView text) {
    // A value that fails with FileSeparator is tried again with a comma, so either separator is
    // accepted.
    if (auto value = ParseFixed4(text, FileSeparator))
        return value;
    return ParseFixed4(text, u',');
}

std::optional<double> TNumberFormat::ParseRealEither(QStringView text) {
    if (auto value = ParseReal(text, FileSeparator))
        return value;
    return ParseReal(text, u',');
}
