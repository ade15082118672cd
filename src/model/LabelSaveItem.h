#pragma once

#include <QString>

class TXmlNode;

// One column of the print record written per printed label: the target
// column, its caption and the content that fills it.
class TLabelSaveItem {
public:
    QString FieldName;
    QString Caption;
    QString Text;
    // Text evaluated for the current record; never written to files.
    QString Value;

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);
};
