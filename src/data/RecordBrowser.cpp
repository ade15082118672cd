/*
 * Searches a label's print records for the record browser and writes them to text or a workbook.
 * Search clamps the dates and hands them to TRecordStore::Rows. Rows fills a TRecordSet, which
 * GridColumns and ExportColumns then read by column name. Export chooses by the file's suffix: the
 * tab or comma text writer, or a TWorkbookWriter sheet, each with a title row first.
 */
#include "data/RecordBrowser.h"

#include "app/GLang.h"
#include "data/PrintRecords.h"
#include "data/RecordStore.h"
#include "data/WorkbookWriter.h"
#include "model/DataSources.h"
#include "model/LabelPrint.h"
#include "model/LabelSaveItem.h"
#include "platform/KelvoraError.h"

#include <QFileInfo>
#include <QSaveFile>

// A linear search, so when two names differ only in case the first one wins.
int TRecordSet::Column(const QString& name) const {
    for (int i = 0; i < Columns.size(); ++i)
        if (Columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TRecordSet::Value(int row, const QString& name) const {
    const int col = Column(name);
    // Covers a negative or too-large row and also a row shorter than Columns, so any gap reads as
    // empty text.
    if (col < 0 || row < 0 || size_t(row) >= Rows.size() || col >= Rows[size_t(row)].size())
        return {};
    return Rows[size_t(row)][col];
}

bool TRecordBrowser::HasRecords(const TLabelPrint& label) {
    return TDataSources::UsesPrintRecords(label);
}

void TRecordBrowser::ClampDates(QDate& start, QDate& end) {
    if (!start.isValid() || !end.isValid())
        return;
    // For example, a start in January caps the end at the same day in July; addMonths lands on the
    // month's last day when that day does not exist.
    if (end > start.addMonths(6))
        end = start.addMonths(6);
    // Runs after the cap, so a reversed range ends up as the single start day.
    if (start > end)
        end = start;
}

TRecordSet TRecordBrowser::Search(const TLabelPrint& label, QDate start, QDate end) {
    ClampDates(start, end);
    return TRecordStore().Rows(label.FSaveTableName, start, end);
}

std::vector<TRecordColumn> TRecordBrowser::GridColumns(const TLabelPrint& label) {
    std::vector<TRecordColumn> columns;
    for (const auto& item : label.FSaveItems)
        columns.push_back({item->FieldName, item->Caption});
    // LABEL_DATE has no translated display name and is shown under its column name.
    columns.push_back({QStringLiteral("LABEL_DATE"), QStringLiteral("LABEL_DATE")});
    columns.push_back({QStringLiteral("PRINT_TIME"), TGLang::Current().Text(u"FmDataBrow", u"PrintTime")});
    return columns;
}

std::vector<TRecordColumn> TRecordBrowser::ExportColumns(const TLabelPrint& label) {
    std::vector<TRecordColumn> columns;
    for (const auto& item : label.FSaveItems)
        columns.push_back({item->FieldName, item->FieldName});
    const TGLang& lang = TGLang::Current();
    columns.push_back({QStringLiteral("USER_NAME"), lang.Text(u"FmDataBrow", u"UserName")});
    columns.push_back({QStringLiteral("PRINT_TIME"), lang.Text(u"FmDataBrow", u"PrintTime")});
    return columns;
}

namespace {

// A comma-separated field, quoted when it holds a separator, a quote or a
// line break, so the data table's import reads it back whole.
QString CsvField(const QString& text) {
    // A field with none of these characters is written as it is; "a\"b" becomes "\"a\"\"b\"", with
    // the inner quote doubled.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A tab-separated field keeps each row on one line.
QString TabField(const QString& text) {
    QString field = text;
    // Carriage returns are removed; line feeds and tabs become spaces, so the columns stay
    // aligned.
    field.remove(u'\r').replace(u'\n', u' ').replace(u'\t', u' ');
    return field;
}

void ExportText(const std::vector<TRecordColumn>& columns, const TRecordSet& records, const QString& fileName,
                bool tabs) {
    QString text;
    // Every line, the title row included, ends in CRLF.
    const auto line = [&](const QStringList& fields) {
        QStringList out;
        for (const QString& field : fields)
            out << (tabs ? TabField(field) : CsvField(field));
        text += out.join(tabs ? u'\t' : u',') + QStringLiteral("\r\n");
    };
    QStringList titles;
    for (const auto& column : columns)
        titles << column.Title;
    line(titles);
    for (int row = 0; row < int(records.Rows.size()); ++row) {
        QStringList fields;
        for (const auto& column : columns)
            fields << records.Value(row, column.Name);
        line(fields);
    }
    // QSaveFile writes to a temporary file and replaces fileName only on commit, so a failed write
    // leaves any earlier file untouched.
    QSaveFile file(fileName);
    // UTF-8 with its mark: captions and values may hold any script, which a
    // legacy code page would turn into question marks; the mark tells the
    // table's import and spreadsheets the encoding.
    const QByteArray bytes = "\xEF\xBB\xBF" + text.toUtf8();
    // A short write counts as a failure just like a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EKelvoraError(file.errorString() + QStringLiteral(": ") + fileName);
}

} // namespace

void TRecordBrowser::Export(const TLabelPrint& label, const TRecordSet& records, const QString& fileName) {
    const std::vector<TRecordColumn> columns = ExportColumns(label);
    // The suffix is lowercased, so ".TXT" and ".Csv" pick text as well.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"txt" || suffix == u"csv") {
        ExportText(columns, records, fileName, suffix == u"txt");
        return;
    }
    // Row 0 holds the bold titles and record n goes to row n + 1.
    TWorkbookWriter book;
    const int sheet = book.AddSheet(QStringLiteral("001"));
    for (int col = 0; col < int(columns.size()); ++col) {
        book.SetText(sheet, 0, col, columns[size_t(col)].Title);
        book.SetBold(sheet, 0, col);
    }
    // Empty values stay empty cells rather than cells of no text.
    for (int row = 0; row < int(records.Rows.size()); ++row)
        for (int col = 0; col < int(columns.size()); ++col)
            if (const QString value = records.Value(row, columns[size_t(col)].Name); !value.isEmpty())
                book.SetText(sheet, row + 1, col, value);
    book.Save(fileName);
}
