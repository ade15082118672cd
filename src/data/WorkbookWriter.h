#pragma once

#include <QString>
#include <vector>

// Which file a workbook is saved as. A name ending in "xls" is written in the
// legacy binary format, any other as XLSX: an .xlsx is never written under an
// .xls name.
enum class TWorkbookFormat { Xls, Xlsx };

// A new workbook built in memory and saved whole: named sheets of text cells,
// column widths and bold cells.
class TWorkbookWriter {
public:
    static TWorkbookFormat FormatForFileName(const QString& path);

    // Returns the sheet's 0-based index. Throws EKelvoraError for a name a
    // spreadsheet refuses (empty, over 31 characters, one of []:*?/\, twice).
    int AddSheet(const QString& name);
    void SetText(int sheet, int row, int column, const QString& text);
    void SetBold(int sheet, int row, int column, bool bold = true);
    // Width in characters of the default font.
    void SetColumnWidth(int sheet, int column, double characters);

    // Throws EKelvoraError when the file cannot be written, or when the sheet
    // does not fit the legacy format's 65,536 rows and 256 columns.
    void Save(const QString& path) const;
    void Save(const QString& path, TWorkbookFormat format) const;

    struct TCellText {
        int Column = 0;
        QString Text;
        bool Bold = false;
    };
    struct TSheetContent {
        QString Name;
        // Rows[r] holds row r's cells by ascending column.
        std::vector<std::vector<TCellText>> Rows;
        std::vector<std::pair<int, double>> Widths;
        int ColumnCount = 0; // one past the rightmost cell
    };
    const std::vector<TSheetContent>& Sheets() const { return FSheets; }

private:
    TCellText& CellAt(int sheet, int row, int column);

    std::vector<TSheetContent> FSheets;
};
