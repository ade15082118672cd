#pragma once

#include <QString>

// A short name for a label file, as print-service requests name it. The
// service resolves a short name by an exact, case-sensitive comparison.
struct TPathItem {
    QString Name; // caption "文件名简称"
    QString Path; // caption "文件名": full path of a ".mpt" file

    friend bool operator==(const TPathItem&, const TPathItem&) = default;
};
