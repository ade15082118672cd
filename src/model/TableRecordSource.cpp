/*
 * Walks the data table's view during a print run by moving the table's 1-based RecNo cursor over
 * the view's 0-based rows. The constructor keeps the starting RecNo so RestorePosition can put it
 * back.
 */
#include "model/TableRecordSource.h"

#include "app/GLang.h"
#include "model/LabelDataTable.h"
#include "model/LabelPrint.h"
#include "platform/Clock.h"
#include "platform/KelvoraError.h"

#include <algorithm>

TTableRecordSource::TTableRecordSource(TLabelPrint& label, TLabelDataTable& table, std::vector<int> viewRows,
                                       bool allRows)
    : FLabel(label), FTable(table), FViewRows(std::move(viewRows)), FAllRows(allRows),
      FSavedRecNo(table.RecNo()) {}

int TTableRecordSource::ViewCount() const {
    return FAllRows ? FTable.RecordCount() : int(FViewRows.size());
}

int TTableRecordSource::ViewRow(int pos) const {
    return FAllRows ? pos : FViewRows[size_t(pos)];
}

int TTableRecordSource::ViewPos() const {
    const int row = FTable.RecNo() - 1;
    // RecNo 0 gives row -1, clamped to position 0.
    if (FAllRows)
        return std::max(row, 0);
    // For view rows {2,5,9} and current row 6, this gives 2 (row 9); a row past 9 gives 3, which
    // equals ViewCount.
    return int(std::lower_bound(FViewRows.begin(), FViewRows.end(), row) - FViewRows.begin());
}

std::optional<int64_t> TTableRecordSource::RecordLimit() {
    // A run that stays on one row has no limit.
    if (FLabel.dataMoveStep1 != 1)
        return std::nullopt;
    // A run from the current record has only the rows from it to the end;
    // more records would print the last row again.
    if (FLabel.dataPrintPos1 == 1)
        return std::max(ViewCount() - ViewPos(), 0);
    return ViewCount();
}

void TTableRecordSource::MoveToFirst() {
    if (ViewCount() == 0)
        return;
    // A position past the view's end restarts at its first row.
    if (FLabel.dataPrintPos1 == 0 || ViewPos() >= ViewCount())
        FTable.SetRecNo(ViewRow(0) + 1);
    else
        FTable.SetRecNo(ViewRow(ViewPos()) + 1);
}

void TTableRecordSource::CheckRecord() {
    if (FLabel.dataPrintOnce1 != 1)
        return;
    const int row = FTable.RecNo() - 1;
    // A count above 0 means the row was already printed; the exception stops the run.
    if (FTable.IntValue(row, TLabelDataTable::ColPrintCnt) > 0)
        throw EKelvoraError(TGLang::Current().sMsgRecPrinted);
}

void TTableRecordSource::RecordPrinted() {
    const int row = FTable.RecNo() - 1;
    if (row < 0 || row >= FTable.RecordCount())
        return;
    FTable.SetInt(row, TLabelDataTable::ColPrintCnt, FTable.IntValue(row, TLabelDataTable::ColPrintCnt) + 1);
    FTable.SetText(row, TLabelDataTable::ColPrintTime,
                   TClock::Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    RowMarked(row);
}

void TTableRecordSource::Advance(int count) {
    if (count <= 0 || FLabel.dataMoveStep1 != 1 || ViewCount() == 0)
        return;
    // Past the last record of the view the cursor stays on it.
    const int64_t next = std::min<int64_t>(int64_t(ViewPos()) + count, ViewCount() - 1);
    // For view {2,5,9} at row 5, Advance(3) gives min(4,2)=2, row 9, RecNo 10.
    FTable.SetRecNo(ViewRow(int(next)) + 1);
}

void TTableRecordSource::RestorePosition() {
    FTable.SetRecNo(FSavedRecNo);
}
