/*
 * Lets a print run walk a fetched SQL result: it reports how many records the run may print,
 * places the start row, writes back after each printed record when the label enables it, and
 * refreshes the result at the end while keeping the row.
 */
#include "data/SqlRecordSource.h"

#include "app/GLang.h"
#include "data/SqlConnection.h"
#include "data/SqlSourceState.h"
#include "model/LabelPrint.h"
#include "model/LabelSql.h"
#include "platform/KelvoraError.h"

// The row at construction is the one RestorePosition returns to.
TSqlRecordSource::TSqlRecordSource(TLabelPrint& label, TSqlSourceState& state)
    : FLabel(label), FState(state), FSavedRecNo(state.Result().RecNo()) {}

std::optional<int64_t> TSqlRecordSource::RecordLimit() {
    const TLabelSql& sql = *FLabel.LabelSql;
    // With a step other than 1 the rows never move, so there is no limit.
    if (sql.RecStep != 1)
        return std::nullopt;
    const TSqlResult& result = FState.Result();
    if (sql.BeginPos == 1)
        return result.RowCount() - result.RecNo() + 1;
    return result.RowCount();
}

void TSqlRecordSource::MoveToFirst() {
    if (FLabel.LabelSql->BeginPos == 0)
        FState.Result().First();
}

void TSqlRecordSource::PrepareRun() {
    FWriting = FLabel.LabelSql->EnableWrite == 1;
    if (!FWriting)
        return;
    const TGLang& lang = TGLang::Current();
    FWriteBack.Prepare(FState.Connection()->Database(), FLabel.LabelSql->SqlWrite, FState.Result(),
                       [&lang](const QString& name) { return lang.sMsgField + name + lang.sMsgNotExist; });
}

void TSqlRecordSource::RecordPrinted() {
    if (FWriting)
        FWriteBack.Execute(FState.Result(), false);
}

void TSqlRecordSource::Advance(int count) {
    if (FLabel.LabelSql->RecStep != 1)
        return;
    for (int i = 0; i < count; ++i)
        FState.Result().Next();
}

void TSqlRecordSource::EndRun() {
    // The row reached is saved to the label before the refresh.
    FLabel.LabelSql->RecNo = FState.Result().RecNo();
    try {
        FState.Refresh(TGLang::Current().sMsgConnectToSqlError, false);
    } catch (const EKelvoraError&) {
        // The printed labels stand; the next run or refresh reads again.
        FState.Close();
    }
}

void TSqlRecordSource::RestorePosition() {
    // If the saved row is gone after a refresh, the first row is taken; a closed source is left
    // alone.
    if (FState.IsOpen() && !FState.Result().Goto(FSavedRecNo))
        FState.Result().First();
}
