#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <utility>

// Serial-number values written in an alphabet of digits: the first character
// stands for 0, the next for 1 and so on (a repeated character counts at its
// first place), and the radix is the alphabet's length. Values are unsigned
// 64-bit numbers; 0 is written as the empty text, which prints as padding only.
class TSNNumber {
public:
    explicit TSNNumber(QString alphabet) : FAlphabet(std::move(alphabet)) {}

    const QString& Alphabet() const { return FAlphabet; }
    int Radix() const { return int(FAlphabet.size()); }
    // The digit value of a character; -1 for one outside the alphabet.
    int Digit(QChar c) const { return int(FAlphabet.indexOf(c)); }
    // Whether every character of the text is a digit of the alphabet.
    bool IsValid(QStringView text) const;

    // Throws EKelvoraError "GetSNValue, 非法字符" for a character outside the
    // alphabet; nothing when the value does not fit in 64 bits.
    std::optional<uint64_t> Read(QStringView text) const;
    // An alphabet of fewer than two characters writes only 0 (the empty text).
    QString Write(uint64_t value) const;
    // The text's value plus amount × times, written; nothing when the value or
    // the result leaves 0 .. 2^64 - 1, which callers treat as the end of the
    // counter rather than letting it wrap. Throws like Read.
    std::optional<QString> Add(QStringView text, int64_t amount, int64_t times = 1) const;
    // The order of two values as numbers of any length: negative, 0 or
    // positive. Leading zero digits do not count. Throws like Read.
    int Compare(QStringView a, QStringView b) const;
    // The text with the alphabet's first character added on the left up to
    // len characters; a longer text is kept whole.
    QString Pad(QStringView text, int len) const;

private:
    // The text without its leading zero digits; throws for a foreign character.
    QStringView Significant(QStringView text) const;

    QString FAlphabet;
};
