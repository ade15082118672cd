#pragma once

#include <QString>
#include <cstdint>

class TXmlNode;

// Settings of the batch generator that fills a data-table column with codes
// around a counter. ValueFirst is the next counter value, so each batch
// continues where the previous one ended.
class TLabelBatchGenNoRepeat {
public:
    // The target column is field1 + FieldIndex.
    int32_t FieldIndex = 0;
    QString Prefix1, Prefix2, Prefix3;
    QString Suffix1, Suffix2, Suffix3;
    // 1 when Prefix2 (Suffix2) is a date part.
    int32_t IsDate1 = 0, IsDate2 = 0;
    int32_t DateFmt1 = 0, DateFmt2 = 0;
    int32_t SNLen = 5;
    QString ValueFirst = QStringLiteral("1");
    int32_t ValueStep = 1;
    int32_t Count = 100;
    // 0 decimal, 1 hexadecimal, 2 base 36, 3 base 34 without I and O, 4 custom.
    int32_t Style = 0;
    QString CharsUsed;

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);
};
