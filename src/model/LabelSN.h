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
};
