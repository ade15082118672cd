#pragma once

#include <QString>

class TLabelDataTable;

// Writes every row of a data table as tab-separated text in the system code
// page: field1..field20 per line, no header, line breaks inside values
// removed so each row stays one line.
class TTextTableWriter {
public:
    // The file is deleted first; a table without rows writes none. False
    // with the message in error.
    static bool Write(const TLabelDataTable& table, const QString& fileName, QString* error = nullptr);
};
