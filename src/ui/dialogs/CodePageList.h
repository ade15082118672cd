#pragma once

#include <QString>
#include <vector>

// The Windows code page identifiers a 2D symbol's text can be converted to,
// each with its encoding name and its display name, in number order.
class TCodePageList {
public:
    struct TRow {
        int CodePage = 0;
        QString ShortName;
        QString FullName;
    };

    static const std::vector<TRow>& Rows();
};
