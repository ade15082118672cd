#pragma once

#include "model/LabelScanStrategyItem.h"

#include <cstdint>
#include <memory>
#include <vector>

class TXmlNode;

// How one scanned string could be divided among several parameters: at a
// separator, or into pieces of given lengths.
class TLabelScanStrategy {
public:
    bool Enable = false;
    int32_t DivideCnt = 1;
    // 0 at a separator, 1 by lengths.
    int32_t DivideStyle = 0;
    // 0 comma, 1 TAB, 2 semicolon.
    int32_t DivideSeparator = 0;
    std::vector<std::unique_ptr<TLabelScanStrategyItem>> StrategyItems;

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);
};
