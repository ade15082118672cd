#pragma once

#include <memory>

class TLabelDataTable;
class TLabelPrint;
class TTableRecordSource;

// The active data table: the label's own, or the table every label shares.
class TTableStore {
public:
    static TLabelDataTable& ActiveTable(TLabelPrint& label);
    // The data view as a run walks it; never throws for an empty view (the
    // caller tests that once the other sources are open).
    static std::unique_ptr<TTableRecordSource> OpenForRun(TLabelPrint& label);
};
