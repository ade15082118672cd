#pragma once

#include <QString>

class TXmlNode;

// A named rule that the evaluated content of a label must satisfy before it
// may print.
class TLabelCheck {
public:
    QString Name;
    QString CheckAction;
    QString ParaA;
    // Bounds; empty means no bound.
    QString MinV;
    QString MaxV;
    // The argument as last evaluated.
    QString ParaA_Value;

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);
};
