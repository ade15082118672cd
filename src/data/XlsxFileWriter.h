#pragma once

#include <QString>

class TWorkbookWriter;

// Saves a workbook as XLSX through libxlsxwriter.
class TXlsxFileWriter {
public:
    // Throws EKelvoraError when the file cannot be written.
    static void Write(const TWorkbookWriter& workbook, const QString& path);
};
