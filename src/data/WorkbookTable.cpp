/*
 * Moves data table rows between workbooks and TLabelDataTable. Read opens the file through
 * TWorkbook, lets the caller choose a sheet by its 1-based number and copies that sheet's used
 * range, trimmed, into field1..field20. Write fills a TWorkbookWriter with one sheet holding a
 * header row of display names and the rows below it, then saves under the file name. Both turn an
 * EKelvoraError into the result or the error text, so it never escapes.
 */
#include "data/WorkbookTable.h"

#include "app/GLang.h"
#include "data/Workbook.h"
#include "data/WorkbookWriter.h"
#include "model/LabelDataTable.h"
#include "platform/KelvoraError.h"

namespace {

const QString ExportSheetName = QStringLiteral("001");
constexpr double TextColumnWidth = 20;
constexpr double CountColumnWidth = 10;

// The export's columns in order: print_cnt, print_time, field1..field20.
std::vector<int> ExportColumns() {
    std::vector<int> columns{TLabelDataTable::ColPrintCnt, TLabelDataTable::ColPrintTime};
    for (int col = TLabelDataTable::ColField1; col <= TLabelDataTable::ColField20; ++col)
        columns.push_back(col);
    return columns;
}

QString DisplayName(int col) {
    const TGLang& lang = TGLang::Current();
    if (col == TLabelDataTable::ColPrintCnt)
        return lang.Text(u"DmBar", u"PrintCnt");
    if (col == TLabelDataTable::ColPrintTime)
        return lang.Text(u"DmBar", u"PrintTime");
    if (col == TLabelDataTable::ColId)
        return lang.Text(u"DmBar", u"ID");
    // Field columns are named by the Field text followed by their 1-based number, counted from
    // ColField1.
    return lang.Text(u"DmBar", u"Field") + QString::number(col - TLabelDataTable::ColField1 + 1);
}

} // namespace

TImportResult TWorkbookTable::Read(const QString& fileName, const TSheetChoice& chooseSheet,
                                   bool skipFirstRow, TLabelDataTable& rows) {
    TImportResult result;
    try {
        std::unique_ptr<TWorkbook> book = TWorkbook::Open(fileName);
        // A workbook without sheets is a success with no rows added.
        if (book->SheetCount() == 0) {
            result.Ok = true;
            return result;
        }
        // The chooser returns a 1-based number; without one the first sheet is read. Zero or a
        // number past the last sheet is reported as cancelled, not as an error.
        const int sheet = chooseSheet ? chooseSheet(book->SheetNames()) : 1;
        if (sheet <= 0 || sheet > book->SheetCount()) {
            result.Cancelled = true;
            return result;
        }
        const TWorkbookSheet cells = book->ReadSheet(sheet - 1);
        // The column count is capped at the value of ColField20, and used-range column c goes to
        // ColField1 + c.
        const int columns = std::min(cells.ColumnCount(), TLabelDataTable::ColField20);
        for (int r = skipFirstRow ? 1 : 0; r < cells.RowCount(); ++r) {
            // Column 0 here is the used range's first column, not necessarily column A; a row that
            // is blank there after trimming adds no record.
            if (cells.Cell(r, 0).trimmed().isEmpty())
                continue;
            const int row = rows.AppendRecord();
            for (int c = 0; c < columns; ++c) {
                const QString text = cells.Cell(r, c).trimmed();
                if (!text.isEmpty())
                    rows.SetText(row, TLabelDataTable::ColField1 + c, text);
            }
            ++result.Rows;
        }
        result.Ok = true;
    } catch (const EKelvoraError& e) {
        result.Error = e.Message();
    }
    return result;
}

bool TWorkbookTable::Write(const TLabelDataTable& table, const QString& fileName, QString* error) {
    try {
        TWorkbookWriter book;
        const int sheet = book.AddSheet(ExportSheetName);
        const std::vector<int> columns = ExportColumns();
        for (size_t c = 0; c < columns.size(); ++c) {
            const int col = columns[c];
            // Row 0 is the header; IsTextColumn decides between the wide and the narrow column
            // width.
            book.SetText(sheet, 0, int(c), DisplayName(col));
            book.SetColumnWidth(sheet, int(c),
                                TLabelDataTable::IsTextColumn(col) ? TextColumnWidth : CountColumnWidth);
        }
        for (int row = 0; row < table.RecordCount(); ++row)
            for (size_t c = 0; c < columns.size(); ++c) {
                const QString text = table.FieldText(row, columns[c]);
                // Record rows start at row 1, under the header, and empty texts create no cell.
                if (!text.isEmpty())
                    book.SetText(sheet, row + 1, int(c), text);
            }
        book.Save(fileName);
        return true;
    } catch (const EKelvoraError& e) {
        if (error)
            *error = e.Message();
        return false;
    }
}
