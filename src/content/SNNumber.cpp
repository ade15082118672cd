/*
 * Converts serial-number texts to and from unsigned 64-bit values in the alphabet given at
 * construction, and adds, compares and pads them. A character's digit value is its first position
 * in the alphabet. Read and Significant throw on a character outside the alphabet, so Add and
 * Compare throw too. Add reports a result outside 0 .. 2^64 - 1 as no value instead of wrapping.
 * Compare orders the texts digit by digit without reading them into integers, so it also orders
 * values too large for 64 bits.
 */
#include "content/SNNumber.h"

#include "platform/KelvoraError.h"

namespace {

[[noreturn]] void ThrowIllegal() {
    throw EKelvoraError(QStringLiteral("GetSNValue, 非法字符"));
}

} // namespace

bool TSNNumber::IsValid(QStringView text) const {
    for (QChar c : text)
        if (Digit(c) < 0)
            return false;
    return true;
}

std::optional<uint64_t> TSNNumber::Read(QStringView text) const {
    const uint64_t radix = uint64_t(Radix());
    uint64_t value = 0;
    bool fits = true;
    // Every character is checked even after an overflow: a foreign character
    // is an error whatever the size of the value.
    for (QChar c : text) {
        const int digit = Digit(c);
        if (digit < 0)
            ThrowIllegal();
        // Each character does value × radix + digit; in decimal "12" gives 0×10+1 = 1, then 1×10+2
        // = 12. After the first overflow the value is dropped, but the loop still checks the
        // remaining characters.
        if (fits && (__builtin_mul_overflow(value, radix, &value) ||
                     __builtin_add_overflow(value, uint64_t(digit), &value)))
            fits = false;
    }
    if (!fits)
        return std::nullopt;
    return value;
}

QString TSNNumber::Write(uint64_t value) const {
    const uint64_t radix = uint64_t(Radix());
    if (radix < 2)
        return QString();
    // Zero is a value like any other: its one digit, never the empty text
    // (which a file would read back as no value at all).
    if (value == 0)
        return QString(FAlphabet.front());
    QString text;
    for (; value > 0; value /= radix)
        text.prepend(FAlphabet.at(qsizetype(value % radix)));
    return text;
}

std::optional<QString> TSNNumber::Add(QStringView text, int64_t amount, int64_t times) const {
    const std::optional<uint64_t> value = Read(text);
    if (!value)
        return std::nullopt;
    // The sum is taken in 128 bits, so the product and the addition cannot overflow before the
    // range check: "5" plus -3 × 2 gives -1, which is caught as below zero.
    const __int128 result = __int128(*value) + __int128(amount) * times;
    if (result < 0 || result > __int128(UINT64_MAX))
        return std::nullopt;
    // A radix below two can only write 0, so any positive result fails.
    if (result > 0 && Radix() < 2)
        return std::nullopt;
    return Write(uint64_t(result));
}

QStringView TSNNumber::Significant(QStringView text) const {
    qsizetype start = 0;
    // Characters of digit value 0 at the front are skipped, so "007" and "7" give the same view.
    while (start < text.size() && Digit(text[start]) == 0)
        ++start;
    for (qsizetype i = start; i < text.size(); ++i)
        if (Digit(text[i]) < 0)
            ThrowIllegal();
    return text.mid(start);
}

int TSNNumber::Compare(QStringView a, QStringView b) const {
    const QStringView x = Significant(a);
    const QStringView y = Significant(b);
    // Without leading zeros the longer text is the larger number: "007" against "12" compares "7"
    // with "12" and gives -1 from the lengths alone.
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const int dx = Digit(x[i]);
        const int dy = Digit(y[i]);
        if (dx != dy)
            return dx < dy ? -1 : 1;
    }
    return 0;
}

QString TSNNumber::Pad(QStringView text, int len) const {
    // An empty alphabet has no padding digit, so the text comes back unchanged.
    if (FAlphabet.isEmpty() || text.size() >= len)
        return text.toString();
    return QString(len - text.size(), FAlphabet.front()).append(text);
}
