#pragma once

#include "model/DataSources.h"

class TLabelPrint;

// The lines of the label's text file as a run walks them: the current line
// is the label's CurPos, kept in the label file so the next run can go on
// from it.
class TTxtRecordSource : public TRecordSource {
public:
    // Remembers the current line, so a preview can put it back.
    explicit TTxtRecordSource(TLabelPrint& label);

    std::optional<int64_t> RecordLimit() override;
    void MoveToFirst() override;
    // A run from the current line with no line left fails with the
    // "printed completely" message rather than printing nothing.
    void PrepareRun() override;
    void Advance(int count) override;
    void RestorePosition() override;

private:
    int LineCount() const;

    TLabelPrint& FLabel;
};
