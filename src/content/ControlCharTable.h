#pragma once

#include <QString>
#include <vector>

// The control characters a user can pick when inserting a character that
// cannot be typed into a text: the C0 set and DEL.
class TControlCharTable {
public:
    struct TControlCharRow {
        int VALUE_DEC;
        QString VALUE_HEX;
        QString NAME;
    };

    static const std::vector<TControlCharRow>& Rows();
    // The control-character token of the code.
    static QString InsertText(int decimal);
};
