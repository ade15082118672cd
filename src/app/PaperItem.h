#pragma once

#include "platform/Fixed4.h"

#include <QString>

class TXmlNode;

// A named preset of the label layout in the user paper list. The fields mean
// the same as the document properties of the same names.
class TPaperItem {
public:
    // Missing values take the defaults below; a value that is present but
    // does not parse as a number gives 0.
    void Load4Node(const TXmlNode& node);
    void Save2Node(TXmlNode& node) const;

    QString Name;
    Fixed4 PaperWidth = 60_mm;
    Fixed4 PaperHeight = 40_mm;
    Fixed4 Width = 60_mm;
    Fixed4 Height = 40_mm;
    int RowCount = 1;
    int ColumnCount = 1;
    Fixed4 Top = 2_mm;
    Fixed4 Left = 4_mm;
    Fixed4 ColumnMargin = 2_mm;
    Fixed4 RowMargin = 2_mm;
    bool AutoWidth = false;
    bool AutoHeight = false;
};
