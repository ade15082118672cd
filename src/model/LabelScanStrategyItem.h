#pragma once

#include <QString>
#include <cstdint>

class TXmlNode;

// One piece of a scan strategy: its number, its length and the parameter
// that receives it.
class TLabelScanStrategyItem {
public:
    // 1-based piece number.
    int32_t Idx = 0;
    int32_t Len = 0;
    QString ParaName;

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);
};
