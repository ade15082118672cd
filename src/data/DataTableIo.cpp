/*
 * Moves rows between files and a label's data table, and keeps the table up: clearing by print
 * count, finding the first unprinted record, automatic import and converting label times. The file
 * suffix picks the code: TXT and CSV go to the text reader and writer, anything else to the
 * workbook code. Imports read into a separate table and reach the table store only through Put, so
 * a failed read leaves the active table as it was unless some rows came through.
 */
#include "data/DataTableIo.h"

#include "app/GLang.h"
#include "data/TableStore.h"
#include "data/TextTableReader.h"
#include "data/TextTableWriter.h"
#include "data/WorkbookTable.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

// Label times count days from this date, the time of day as the fraction.
const QDate LabelTimeEpoch(1899, 12, 30);
// Label times count days, so one day is this many milliseconds.
constexpr double MsecsPerDay = 86400000.0;
// Longer names risk the file system's limit of 255 bytes once in UTF-8.
constexpr qsizetype MaxPictureNameChars = 120;

bool IsTextFile(const QString& fileName, TTextFormat* format) {
    // Case is ignored, so "a.csv" and "A.CSV" both count as CSV; any other suffix is left to the
    // workbook code.
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    if (suffix == u"TXT")
        *format = TTextFormat::Tab;
    else if (suffix == u"CSV")
        *format = TTextFormat::Csv;
    else
        return false;
    return true;
}

TImportResult Failed(QString error) {
    TImportResult result;
    result.Error = std::move(error);
    return result;
}

TImportResult Put(TLabelPrint& label, TLabelDataTable&& rows) {
    TImportResult result;
    // Counted before the move empties the rows.
    result.Rows = rows.RecordCount();
    // A store failure comes back as a failed result with its message rather than as an exception.
    try {
        TTableStore::PutRows(label, std::move(rows));
    } catch (const EKelvoraError& e) {
        return Failed(e.Message());
    }
    result.Ok = true;
    return result;
}

// What a read gave goes in: all of it, or the rows before a failing row.
// A cancelled or empty failed read changes nothing.
TImportResult PutRead(TLabelPrint& label, TImportResult read, TLabelDataTable&& rows) {
    // A workbook read that fails after 10 rows stores those 10 and returns Ok false with the
    // read's error and Rows 10.
    if (read.Cancelled || (!read.Ok && rows.RecordCount() == 0))
        return read;
    TImportResult put = Put(label, std::move(rows));
    if (!put.Ok)
        return put;
    // The store succeeded, so success and error are the read's.
    put.Ok = read.Ok;
    put.Error = read.Error;
    return put;
}

} // namespace

TImportResult TDataTableIo::ImportText(TLabelPrint& label, const QString& fileName, TTextFormat format) {
    TLabelDataTable rows;
    QString error;
    // Text import is all or nothing: a failed read stores no rows.
    if (!TTextTableReader::ReadFile(fileName, rows, format, label.dataIgnoreFirsLine1, &error))
        return Failed(error);
    return Put(label, std::move(rows));
}

TImportResult TDataTableIo::ImportWorkbook(TLabelPrint& label, const QString& fileName,
                                           const TSheetChoice& chooseSheet) {
    TLabelDataTable rows;
    // Unlike text import, the rows read before a workbook failure are kept.
    return PutRead(label, TWorkbookTable::Read(fileName, chooseSheet, label.dataIgnoreFirsLine1, rows),
                   std::move(rows));
}

TImportResult TDataTableIo::ImportFile(TLabelPrint& label, const QString& fileName,
                                       const TSheetChoice& chooseSheet) {
    TLabelDataTable rows;
    return PutRead(label, ReadRows(fileName, label.dataIgnoreFirsLine1, chooseSheet, rows), std::move(rows));
}

TImportResult TDataTableIo::ReadRows(const QString& fileName, bool skipFirstLine,
                                     const TSheetChoice& chooseSheet, TLabelDataTable& rows) {
    TTextFormat format;
    // Anything not TXT or CSV is read as a workbook, with that reader's rule for partial reads.
    if (!IsTextFile(fileName, &format))
        return TWorkbookTable::Read(fileName, chooseSheet, skipFirstLine, rows);
    TImportResult result;
    result.Ok = TTextTableReader::ReadFile(fileName, rows, format, skipFirstLine, &result.Error);
    // A text file read halfway is no part of it worth keeping.
    if (!result.Ok)
        rows.Clear();
    // After a failed text read this is 0, because of the clear above.
    result.Rows = rows.RecordCount();
    return result;
}

bool TDataTableIo::WriteRows(const TLabelDataTable& table, const QString& fileName, QString* error) {
    TTextFormat format;
    // Same suffix choice as ReadRows.
    if (IsTextFile(fileName, &format))
        return TTextTableWriter::Write(table, fileName, format, error);
    return TWorkbookTable::Write(table, fileName, error);
}

bool TDataTableIo::ExportText(TLabelPrint& label, const QString& fileName, QString* error) {
    return TTextTableWriter::Write(TTableStore::ActiveTable(label), fileName, TTextFormat::Tab, error);
}

bool TDataTableIo::ExportWorkbook(TLabelPrint& label, const QString& fileName, QString* error) {
    return TWorkbookTable::Write(TTableStore::ActiveTable(label), fileName, error);
}

bool TDataTableIo::ExportFile(TLabelPrint& label, const QString& fileName, QString* error) {
    return WriteRows(TTableStore::ActiveTable(label), fileName, error);
}

int TDataTableIo::Clear(TLabelPrint& label, TClearKind kind) {
    const TLabelDataTable& table = TTableStore::ActiveTable(label);
    // Rows are chosen by print count: NotPrinted takes count 0 and Printed any count of 1 or more,
    // so a negative count matches only All.
    return TTableStore::DeleteRows(label, [&table, kind](int row) {
        const int32_t count = table.IntValue(row, TLabelDataTable::ColPrintCnt);
        switch (kind) {
        case TClearKind::All:
            return true;
        case TClearKind::NotPrinted:
            return count == 0;
        case TClearKind::Printed:
            return count >= 1;
        }
        return false;
    });
}

void TDataTableIo::LocateFirstUnprinted(TLabelPrint& label) {
    TLabelDataTable& table = TTableStore::ActiveTable(label);
    // SetRecNo counts from 1, so row index 2 becomes record 3; with no unprinted row the last
    // record is chosen, and an empty table gets 0.
    for (int row = 0; row < table.RecordCount(); ++row) {
        if (table.IntValue(row, TLabelDataTable::ColPrintCnt) == 0) {
            table.SetRecNo(row + 1);
            return;
        }
    }
    table.SetRecNo(table.RecordCount());
}

TAutoImportResult TDataTableIo::CheckAutoImport(TLabelPrint& label) {
    TAutoImportResult result;
    const QString fileName = label.dataImportFile1.trimmed();
    // With the option off or no file named, the default result comes back.
    if (!label.dataAutoImport1 || fileName.isEmpty())
        return result;
    const QFileInfo info(fileName);
    if (!info.isFile()) {
        result.What = TAutoImport::Missing;
        return result;
    }
    const double modified = ToLabelTime(info.lastModified());
    // The time comes back from the label file as text; a millisecond apart
    // is the same time.
    if (std::abs(modified - label.dataLastModiDate1) < 1.0 / MsecsPerDay) {
        result.What = TAutoImport::Unchanged;
        return result;
    }
    // Kept first, so a file that fails is not read again until it changes.
    label.dataLastModiDate1 = modified;
    // Marks the label as changed so the new time is saved with it.
    label.SettingChanged = true;

    // The automatic import fills the label's own table, never the shared one.
    TLabelDataTable rows;
    const TImportResult imported = ReadRows(fileName, label.dataIgnoreFirsLine1, {}, rows);
    // A failed read with no rows keeps the old table, and Rows then reports that old table's
    // count.
    if (imported.Ok || rows.RecordCount() > 0) {
        label.DataTable = std::move(rows);
        label.DataTable.SetRecNo(1);
    }
    result.Rows = label.DataTable.RecordCount();
    result.What = imported.Ok ? TAutoImport::Imported : TAutoImport::Failed;
    result.Error = imported.Error;
    return result;
}

QString TDataTableIo::PictureFileName(const QString& folder, const QString& value, const QString& extension) {
    QString name;
    name.reserve(value.size());
    for (QChar c : value) {
        // Separators, the characters other systems refuse in names, and
        // control characters all become '_'.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|").contains(c))
            name += u'_';
        else
            name += c;
    }
    name = name.trimmed();
    // Names of dots only mean this folder or the one above; trailing dots vanish elsewhere.
    while (name.endsWith(u'.'))
        name.chop(1);
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // Trimmed again, since the cut can leave a trailing space.
    name = name.left(MaxPictureNameChars).trimmed();
    if (name.isEmpty())
        return {};
    // The extension is added after the length limit, so it is never cut off.
    return QDir(folder).filePath(name + extension);
}

double TDataTableIo::ToLabelTime(const QDateTime& time) {
    // Uses local date and time: 1900-01-01 12:00 local gives 2 days plus 0.5, that is 2.5.
    const QDateTime local = time.toLocalTime();
    return double(LabelTimeEpoch.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / MsecsPerDay;
}

QDateTime TDataTableIo::FromLabelTime(double value) {
    // Floor keeps the fraction positive for negative values: -0.25 is day -1 plus 0.75, that is
    // 1899-12-29 18:00.
    const double days = std::floor(value);
    // Rounded to whole milliseconds, the grain CheckAutoImport uses to compare times.
    const auto msecs = qint64(std::llround((value - days) * MsecsPerDay));
    // Adding milliseconds to midnight, rather than building a QTime, lets a fraction that rounds
    // to a full day roll over to the next date.
    return QDateTime(LabelTimeEpoch.addDays(qint64(days)), QTime(0, 0)).addMSecs(msecs);
}
