#pragma once

#include "data/SqlWriteBack.h"
#include "model/DataSources.h"

class TLabelPrint;
class TSqlSourceState;

// The SQL result as a run walks it: the rows left or all rows, the start row,
// the write-back after each printed record and the stepping.
class TSqlRecordSource : public TRecordSource {
public:
    TSqlRecordSource(TLabelPrint& label, TSqlSourceState& state);

    std::optional<int64_t> RecordLimit() override;
    void MoveToFirst() override;
    // Prepares the write-back; a parameter that is no column fails the run.
    void PrepareRun() override;
    void RecordPrinted() override;
    void Advance(int count) override;
    // Reads the result again, keeping the row.
    void EndRun() override;
    void RestorePosition() override;

private:
    TLabelPrint& FLabel;
    TSqlSourceState& FState;
    int FSavedRecNo;
    bool FWriting = false;
    TSqlWriteBack FWriteBack;
};
