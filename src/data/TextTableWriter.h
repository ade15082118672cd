#pragma once

#include "data/DataTableIo.h"

#include <QString>

class TLabelDataTable;

// Writes every row of a data table as text in the system code page:
// field1..field20 per line, no header. Tab text removes line breaks inside
// values so each row stays one line; CSV quotes the values that need it
// and keeps them whole. A table the code page cannot hold is written as
// UTF-8 with its byte-order mark instead, so no character turns into '?'.
class TTextTableWriter {
public:
    // The file is deleted first; a table without rows writes none. False
    // with the message in error.
    static bool Write(const TLabelDataTable& table, const QString& fileName,
                      TTextFormat format = TTextFormat::Tab, QString* error = nullptr);
};
