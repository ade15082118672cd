#pragma once

#include "data/DataTableIo.h"

class TLabelDataTable;

// Data table rows read from and written to workbooks (.xls, .xlsx).
class TWorkbookTable {
public:
    // Reads the sheet the choice names (the first without a choice): rows of
    // the sheet's used range, skipping the first when asked and those whose
    // first cell is blank; cells trimmed into field1..field20. A failing row
    // stops the read with its message; the rows before it stay in rows.
    static TImportResult Read(const QString& fileName, const TSheetChoice& chooseSheet, bool skipFirstRow,
                              TLabelDataTable& rows);
    // Sheet "001" with a header row of the display names of print_cnt,
    // print_time and field1..field20, then every row. A name ending in "xls"
    // is written in the legacy format.
    static bool Write(const TLabelDataTable& table, const QString& fileName, QString* error = nullptr);
};
