/*
 * Builds a workbook in memory for TXlsFileWriter or TXlsxFileWriter to write out. AddSheet comes
 * first, and its index is what every later call takes. SetText and SetBold go through CellAt,
 * which grows the sheet's rows on demand and keeps each row sorted by column, while SetColumnWidth
 * keeps one width per column. Save chooses the format from the file name unless one is given and
 * passes the whole builder to that writer.
 */
#include "data/WorkbookWriter.h"
#include "data/WorkbookSheet.h"
#include "data/XlsFileWriter.h"
#include "data/XlsxFileWriter.h"
#include "platform/KelvoraError.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

[[noreturn]] void Refuse(const QString& why) {
    throw EKelvoraError(why, TErrorKind::File, QStringLiteral("EWorkbookError"));
}

} // namespace

// Only the ending is checked, ignoring case: "a.XLS" and even "dataxls" give Xls, while "a.xlsx"
// gives Xlsx.
TWorkbookFormat TWorkbookWriter::FormatForFileName(const QString& path) {
    return path.endsWith(QStringLiteral("xls"), Qt::CaseInsensitive) ? TWorkbookFormat::Xls
                                                                     : TWorkbookFormat::Xlsx;
}

int TWorkbookWriter::AddSheet(const QString& name) {
    if (name.trimmed().isEmpty() || name.size() > 31 ||
        name.contains(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]"))))
        Refuse(
            QStringLiteral("\"%1\" cannot name a sheet: it must have 1 to 31 characters and none of []:*?/\\")
                .arg(name));
    // Names are compared ignoring case, so "Data" is refused once "DATA" exists.
    for (const TSheetContent& sheet : FSheets)
        if (sheet.Name.compare(name, Qt::CaseInsensitive) == 0)
            Refuse(QStringLiteral("The workbook already has a sheet named \"%1\"").arg(name));
    FSheets.push_back({name, {}, {}, 0});
    return int(FSheets.size()) - 1;
}

TWorkbookWriter::TCellText& TWorkbookWriter::CellAt(int sheet, int row, int column) {
    if (sheet < 0 || sheet >= int(FSheets.size()) || row < 0 || row >= TWorkbookSheet::KMaxRows ||
        column < 0 || column >= TWorkbookSheet::KMaxColumns)
        Refuse(QStringLiteral("No cell at row %1, column %2 of sheet %3")
                   .arg(row + 1)
                   .arg(column + 1)
                   .arg(sheet + 1));
    TSheetContent& content = FSheets[std::size_t(sheet)];
    // Rows are created up to the one addressed, so writing row 5 first leaves rows 0 to 4 empty.
    // ColumnCount follows every column touched, even by SetBold alone.
    if (std::size_t(row) >= content.Rows.size())
        content.Rows.resize(std::size_t(row) + 1);
    content.ColumnCount = std::max(content.ColumnCount, column + 1);
    std::vector<TCellText>& cells = content.Rows[std::size_t(row)];
    // Rows are mostly filled left to right: the end is the common place.
    if (cells.empty() || cells.back().Column < column)
        return cells.emplace_back(TCellText{column, {}, false});
    // Otherwise the column falls inside the row: an existing cell is returned for reuse, or a new
    // one is inserted at its sorted place, so a row never holds a column twice.
    auto it = std::lower_bound(cells.begin(), cells.end(), column,
                               [](const TCellText& cell, int c) { return cell.Column < c; });
    if (it != cells.end() && it->Column == column)
        return *it;
    return *cells.insert(it, TCellText{column, {}, false});
}

void TWorkbookWriter::SetText(int sheet, int row, int column, const QString& text) {
    CellAt(sheet, row, column).Text = text;
}

void TWorkbookWriter::SetBold(int sheet, int row, int column, bool bold) {
    CellAt(sheet, row, column).Bold = bold;
}

void TWorkbookWriter::SetColumnWidth(int sheet, int column, double characters) {
    if (sheet < 0 || sheet >= int(FSheets.size()) || column < 0 || column >= TWorkbookSheet::KMaxColumns)
        Refuse(QStringLiteral("No column %1 in sheet %2").arg(column + 1).arg(sheet + 1));
    auto& widths = FSheets[std::size_t(sheet)].Widths;
    // Setting a column again replaces its earlier width. Widths are clamped to 0 to 255
    // characters, and the list stays in the order the widths were last set.
    std::erase_if(widths, [column](const auto& width) { return width.first == column; });
    widths.emplace_back(column, std::clamp(characters, 0.0, 255.0));
}

void TWorkbookWriter::Save(const QString& path) const {
    Save(path, FormatForFileName(path));
}

void TWorkbookWriter::Save(const QString& path, TWorkbookFormat format) const {
    if (format == TWorkbookFormat::Xls)
        TXlsFileWriter::Write(*this, path);
    else
        TXlsxFileWriter::Write(*this, path);
}
