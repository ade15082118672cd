#pragma once

#include <functional>
#include <memory>
#include <vector>

class TLabelDataTable;
class TLabelPrint;
class TTableRecordSource;

// The active data table: the label's own, or the table every label shares
// (the setting ShareData). Changes to the shared table are written through to
// its database.
class TTableStore {
public:
    static bool IsShared();
    static TLabelDataTable& ActiveTable(TLabelPrint& label);
    // The data view as a run walks it; never throws for an empty view (the
    // caller tests that once the other sources are open).
    static std::unique_ptr<TTableRecordSource> OpenForRun(TLabelPrint& label);
    // The rows of the data view: those the label's filter lets through.
    static std::vector<int> ViewRows(TLabelPrint& label);

    // Takes imported rows: the label's own table is replaced by them, the
    // shared table gets them added. Throws EKelvoraError, leaving the table
    // as it was.
    static void PutRows(TLabelPrint& label, TLabelDataTable&& rows);
    // Adds rows after the active table's own (the batch generator's codes);
    // the shared table writes them in one transaction. Throws EKelvoraError,
    // leaving the table as it was.
    static void AppendRows(TLabelPrint& label, const TLabelDataTable& rows);
    // Deletes the rows picked in one pass; returns how many. Throws EKelvoraError.
    static int DeleteRows(TLabelPrint& label, const std::function<bool(int row)>& pick);
    // Reopens the active table: the shared one is read again from its database.
    static void Reopen(TLabelPrint& label);
};
