#pragma once

#include <QString>
#include <cstdint>

class TXmlNode;

// Search-and-print settings: where a scanned key is looked up and the serial
// scanner.
class TLabelSearchSet {
public:
    // 0 the label data table, 1 the SQL result.
    int32_t TableIndex = 0;
    QString FieldName;
    int32_t EnableCom = 0;
    int32_t ComPort = 0;
    int32_t ComBaud = 0;
    int32_t RepeatCnt = 1;

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);
};
