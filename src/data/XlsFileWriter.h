#pragma once

#include <QString>

class TWorkbookWriter;

// Saves a workbook in the legacy binary format (BIFF8 in a compound
// document): sheets of text cells, column widths and bold cells.
class TXlsFileWriter {
public:
    static constexpr int KMaxRows = 65536;
    static constexpr int KMaxColumns = 256;
    // A cell's text must fit one record.
    static constexpr int KMaxCellText = 4000;

    // Throws EKelvoraError when a sheet does not fit the format or the file
    // cannot be written.
    static void Write(const TWorkbookWriter& workbook, const QString& path);
};
