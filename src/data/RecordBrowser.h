#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class TLabelPrint;

// One column of the record browser's grid or of an export: the table column
// and the title shown above it.
struct TRecordColumn {
    QString Name;
    QString Title;
};

// The rows of one search of a label's record table, every column as text in
// the table's column order.
struct TRecordSet {
    QStringList Columns;
    std::vector<QStringList> Rows;

    // The position of a column in Columns (any case); -1 when absent.
    int Column(const QString& name) const;
    // The text of a row's column; empty when the result has no such column.
    QString Value(int row, const QString& name) const;
};

// Browsing and exporting the print records of a label.
class TRecordBrowser {
public:
    // Whether the label keeps print records at all: a table name and at least
    // one mapping.
    static bool HasRecords(const TLabelPrint& label);
    // The search dates the browser uses: the end at most six months after the
    // start, and never before it.
    static void ClampDates(QDate& start, QDate& end);
    // The records printed from start to end, both days included, in the
    // order they were written; the dates are clamped first. A table that was
    // never created gives no rows. Throws EKelvoraError with the database's
    // message, or when the table name is not a plain identifier.
    static TRecordSet Search(const TLabelPrint& label, QDate start, QDate end);
    // The grid's columns after its row-position column: the mapped columns in
    // mapping order under their captions, then LABEL_DATE and PRINT_TIME.
    static std::vector<TRecordColumn> GridColumns(const TLabelPrint& label);
    // An export's columns: the mapped columns in mapping order, then
    // USER_NAME and PRINT_TIME, titled by their display names.
    static std::vector<TRecordColumn> ExportColumns(const TLabelPrint& label);
    // Writes the rows with ExportColumns to fileName: tab-separated text for
    // .txt, comma-separated text for .csv, otherwise a workbook (sheet "001",
    // the legacy format for .xls). Text is UTF-8 with a byte-order mark. A
    // title row comes first. Throws EKelvoraError.
    static void Export(const TLabelPrint& label, const TRecordSet& records, const QString& fileName);
};
