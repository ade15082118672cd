#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TLabelDataTable;
class TLabelPrint;

// One source of records that a print run walks: the data table, an SQL
// result or a text file. A run calls, for each source it uses:
// RecordLimit, MoveToFirst, PrepareRun, then per record CheckRecord before
// its first label, RecordPrinted after its last copy and Advance(1); EndRun
// once at the end, whatever way the run ends. A preview calls
// RestorePosition when it is done, so previewing never moves a cursor.
class TRecordSource {
public:
    virtual ~TRecordSource() = default;

    // Records the source can still supply from where the run will start;
    // nothing when the source stays on its record.
    virtual std::optional<int64_t> RecordLimit() = 0;
    // Puts the cursor where a run starts: the first record, or where it stands.
    virtual void MoveToFirst() = 0;
    // Once per job, after the start position is set. Throws EKelvoraError.
    virtual void PrepareRun() {}
    // Before each record of a job; refuses a record that must not print
    // again. Throws EKelvoraError.
    virtual void CheckRecord() {}
    // After the last copy of each record of a job: marks it printed, writes
    // back. Throws EKelvoraError.
    virtual void RecordPrinted() {}
    // Moves count records on (a source that stays on its record ignores it).
    virtual void Advance(int count) = 0;
    // When the job ends, normally or by an error.
    virtual void EndRun() {}
    // Puts the cursor back where it stood when the source was loaded.
    virtual void RestorePosition() = 0;
};

// The sources one run uses, in the order their records are marked: the data
// table, then the SQL source, then the text file.
struct TRunSources {
    bool IsData = false;
    bool IsSqlData = false;
    bool IsTxtData = false;
    std::vector<std::unique_ptr<TRecordSource>> Sources;
};

// What the data layer keeps for one document between runs, such as an open
// SQL result and its connection; released with the document.
class TDataSourceState {
public:
    virtual ~TDataSourceState() = default;
};

// How the document, the tokens and the print engine reach the data sources.
// The data layer installs its implementation at start-up; until then a label
// has its own data table only, and its SQL, text-file and print-record
// settings supply and record nothing.
class TDataSources {
public:
    virtual ~TDataSources() = default;

    static TDataSources& Current();
    // Null puts the built-in label-table-only sources back.
    static void Install(std::unique_ptr<TDataSources> sources);

    // The table the label prints from and its tokens read: the label's own,
    // or the table all labels share.
    virtual TLabelDataTable& ActiveTable(TLabelPrint& label);
    // Decides which sources a run uses and prepares them; throws
    // EKelvoraError with the system's message when a used source has
    // nothing to print or cannot be opened.
    virtual TRunSources LoadForRun(TLabelPrint& label);

    // Token values. None of them throws: a source that cannot be read gives
    // the empty text.
    virtual QString SqlFieldValue(TLabelPrint& label, const QString& FieldName);
    virtual QString TxtFieldValue(TLabelPrint& label, int index);

    // Print records: whether the label keeps them, the table made ready at
    // the start of a job, and one record per printed label. Throw
    // EKelvoraError.
    static bool UsesPrintRecords(const TLabelPrint& label);
    virtual void EnsurePrintRecordTable(TLabelPrint& label);
    virtual void WritePrintRecord(TLabelPrint& label, int nTriggerCnt, const QDateTime& label_date);
};
