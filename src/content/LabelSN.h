#pragma once

#include <QString>
#include <cstdint>
#include <utility>

class TXmlNode;

// A named counter in a chosen number system that item texts insert with
// serial-number tokens and that printing advances once per label. The label
// file keeps the current value, so printing continues where it stopped.
class TLabelSN {
public:
    explicit TLabelSN(QString name = QString()) : Name(std::move(name)) {}

    // The current value saved before a run that may have to be undone; never
    // written to files.
    QString ValueCur_o;
    QString Name;
    QString Prefix;
    QString Suffix;
    // Minimum number of digits; shorter values are padded on the left.
    int32_t SNLen = 5;
    QString ValueFirst = QStringLiteral("1");
    int32_t ValueStep = 1;
    QString ValueLast = QStringLiteral("999");
    QString ValueCur = QStringLiteral("1");
    // 0 stops printing at the end value, 1 starts again at the first value.
    int32_t ActionEnd = 0;
    bool LastJump4 = false;
    // 0 decimal, 1 hexadecimal, 2 base 36, 3 base 34 without I and O, 4 custom.
    int32_t Style = 0;
    QString CharsUsed;

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);

    // The digits of a style, in the order of their values; empty for the
    // custom style, whose digits are CharsUsed.
    static QString StyleAlphabet(int32_t style);
    // A custom alphabet as it is kept: repeats removed, sorted by code.
    static QString NormalizeChars(const QString& chars);
    // The digits of this serial number's values.
    QString Alphabet() const;
    // ValueCur padded on the left with the alphabet's first digit to SNLen.
    QString PaddedValue() const;

    // Moves ValueCur by nCnt steps: back to ValueFirst when the end value is
    // reached or would be passed and ActionEnd is 1; otherwise by
    // nCnt × ValueStep, once more when LastJump4 is set and the value then
    // ends in "4". False, with ValueCur unchanged, when the move would leave
    // the values 0 .. 2^64 - 1; the serial number then counts as ended.
    // Throws EKelvoraError for a value with a character outside the alphabet.
    bool NextValue(int64_t nCnt);
    // Whether ValueCur lies beyond ValueLast in the counting direction (only
    // when ActionEnd is 0), or a move from it has failed. The end value itself
    // has not ended: it is still printed.
    bool IsEnd();
    // Whether sCur is fit to become ValueCur: not empty, of alphabet digits,
    // between ValueFirst and ValueLast and at most SNLen long.
    bool CheckSNValue(const QString& sCur) const;
    // How many more labels the digits of SNLen leave room for; the largest
    // count when the number starts again at its end.
    int64_t LeftCount();
    void SaveCur() { ValueCur_o = ValueCur; }
    void LoadCur() { ValueCur = ValueCur_o; }

private:
    // The fixed styles keep their alphabet in CharsUsed, so the file shows
    // the digits a value was counted in.
    void UseStyleAlphabet();
    bool Restart();
    // Whether a comparison of a with b (TSNNumber::Compare) puts a beyond b
    // in the counting direction: up for a positive step, down otherwise.
    bool IsBeyond(int compare) const { return ValueStep > 0 ? compare > 0 : compare < 0; }

    // A failed move leaves ValueCur as it was and marks it ended until the
    // value or the step changes.
    bool FStuck = false;
    QString FStuckAt;
    int32_t FStuckStep = 0;
};
