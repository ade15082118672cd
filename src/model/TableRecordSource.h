#pragma once

#include "model/DataSources.h"

#include <vector>

class TLabelDataTable;
class TLabelPrint;

// The data table as a run walks it: the rows of the data view (all rows, or
// the rows a filter lets through, in table order), the start position, the
// print-once guard and the print marks.
class TTableRecordSource : public TRecordSource {
public:
    // viewRows: the table rows of the view from 0, ascending; empty with
    // allRows for a view without filter.
    TTableRecordSource(TLabelPrint& label, TLabelDataTable& table, std::vector<int> viewRows, bool allRows);

    int ViewCount() const;

    std::optional<int64_t> RecordLimit() override;
    void MoveToFirst() override;
    void CheckRecord() override;
    void RecordPrinted() override;
    void Advance(int count) override;
    void RestorePosition() override;

protected:
    // Called after a record's marks changed, for a table kept elsewhere too.
    virtual void RowMarked(int /*row*/) {}
    TLabelDataTable& Table() { return FTable; }

private:
    // The view position (from 0) of the current record, or of the first view
    // row after it when the current record is outside the view.
    int ViewPos() const;
    int ViewRow(int pos) const;

    TLabelPrint& FLabel;
    TLabelDataTable& FTable;
    std::vector<int> FViewRows;
    bool FAllRows;
    int FSavedRecNo;
};
