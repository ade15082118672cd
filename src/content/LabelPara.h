#pragma once

#include <QString>
#include <cstdint>

class TXmlNode;

// A named value of the label that item texts insert with parameter tokens;
// filled by the user, a scan, a search or a print request.
class TLabelPara {
public:
    QString Name;
    QString Value;
    // Position in the parameter dialog's list, 1-based.
    int32_t Idx = 0;

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);
};
