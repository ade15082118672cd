#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TLabelDataTable;
class TLabelPrint;

// What a text file holds: tab-separated text, split literally at every TAB,
// or comma-separated values with double-quoted fields.
enum class TTextFormat { Tab, Csv };

// Which rows a clear command deletes.
enum class TClearKind {
    All,
    NotPrinted, // print_cnt 0 or empty
    Printed,    // print_cnt 1 or more
};

// The outcome of an import. A failed import leaves the table as it was,
// except a workbook import that fails on a row, which keeps the rows before it.
struct TImportResult {
    bool Ok = false;
    bool Cancelled = false; // the sheet choice was cancelled; nothing changed
    int Rows = 0;           // rows added
    // The message for the user; empty on success.
    QString Error;
};

// What the automatic import found on one check.
enum class TAutoImport {
    Off,       // not ticked, no file named, or no label
    Missing,   // the named file does not exist
    Unchanged, // its last-write time is the one imported last
    Imported,
    Failed, // see TAutoImportResult::Error
};

struct TAutoImportResult {
    TAutoImport What = TAutoImport::Off;
    int Rows = 0;
    QString Error;
};

// Returns the 1-based sheet to import from the workbook's sheet names, or 0
// to cancel.
using TSheetChoice = std::function<int(const QStringList& sheetNames)>;

// The data table's commands: imports, exports, clear and locate, the watched
// file's automatic import and the names of the pictures made per row. Each
// acts on the label's active table (its own, or the shared one).
class TDataTableIo {
public:
    // Per-label mode replaces the rows with the file's; shared mode adds them.
    // Honours the label's skip-first-line option.
    static TImportResult ImportText(TLabelPrint& label, const QString& fileName, TTextFormat format);
    // The sheet is chosen before the table is touched; a null choice takes
    // the first sheet.
    static TImportResult ImportWorkbook(TLabelPrint& label, const QString& fileName,
                                        const TSheetChoice& chooseSheet = {});
    // By the file's extension: ".txt" tab text, ".csv" comma text, anything
    // else a workbook.
    static TImportResult ImportFile(TLabelPrint& label, const QString& fileName,
                                    const TSheetChoice& chooseSheet = {});

    // The rows of a file by its extension, into a table of their own, as the
    // imports read them; rows holds what was read even when a workbook row
    // fails.
    static TImportResult ReadRows(const QString& fileName, bool skipFirstLine,
                                  const TSheetChoice& chooseSheet, TLabelDataTable& rows);
    // A table written by the file's extension: ".txt" as tab text, ".csv" as
    // comma text with quotes where a value needs them, else a workbook.
    static bool WriteRows(const TLabelDataTable& table, const QString& fileName, QString* error = nullptr);

    // Every row of the active table as field1..field20 joined by TAB, in the
    // system code page, without a header. An empty table writes no file and
    // deletes one of that name. False with the message in error.
    static bool ExportText(TLabelPrint& label, const QString& fileName, QString* error = nullptr);
    // Sheet "001": the display names of print_cnt, print_time, field1..20,
    // then one row per record. ".xls" writes the legacy format.
    static bool ExportWorkbook(TLabelPrint& label, const QString& fileName, QString* error = nullptr);
    // The active table by the file's extension, as WriteRows.
    static bool ExportFile(TLabelPrint& label, const QString& fileName, QString* error = nullptr);

    // Returns the number of rows deleted.
    static int Clear(TLabelPrint& label, TClearKind kind);
    // Moves to the first row whose print_cnt is 0 or empty, else to the last.
    static void LocateFirstUnprinted(TLabelPrint& label);

    // The automatic import the data window runs every few seconds: when the
    // watched file's last-write time differs from the one imported last, the
    // label's own table is loaded from it again and the time is kept.
    static TAutoImportResult CheckAutoImport(TLabelPrint& label);

    // The picture written for a row: its field1 value reduced to one safe
    // file-name component inside folder, with the extension. Empty when
    // nothing usable is left of the value.
    static QString PictureFileName(const QString& folder, const QString& value, const QString& extension);

    // The last-write time as the label keeps it (days since 1899-12-30,
    // local time), and back.
    static double ToLabelTime(const QDateTime& time);
    static QDateTime FromLabelTime(double value);
};
