#include "data/TxtRecordSource.h"

#include "app/GLang.h"
#include "model/LabelPrint.h"
#include "model/LabelTxtData.h"
#include "platform/KelvoraError.h"

#include <algorithm>

TTxtRecordSource::TTxtRecordSource(TLabelPrint& label) : FLabel(label) {
    label.LabelTxtData->OldPos = label.LabelTxtData->CurPos;
}

int TTxtRecordSource::LineCount() const {
    return int(FLabel.listTxtData.size());
}

// A step other than 1 gives no limit. Going on from the current line (BeginPos 1) leaves only the
// lines not yet printed: 10 lines at CurPos 7 give 3, and CurPos 12 gives 0.
std::optional<int64_t> TTxtRecordSource::RecordLimit() {
    const TLabelTxtData& txt = *FLabel.LabelTxtData;
    if (txt.RecStep != 1)
        return std::nullopt;
    if (txt.BeginPos == 1)
        return std::max(int64_t(LineCount()) - txt.CurPos, int64_t(0));
    return LineCount();
}

void TTxtRecordSource::MoveToFirst() {
    if (FLabel.LabelTxtData->BeginPos == 0)
        FLabel.LabelTxtData->CurPos = 0;
}

void TTxtRecordSource::PrepareRun() {
    const TLabelTxtData& txt = *FLabel.LabelTxtData;
    if (txt.RecStep == 1 && txt.BeginPos == 1 && txt.CurPos >= LineCount())
        throw EKelvoraError(TGLang::Current().sMsgTextFilePrintComplete);
}

void TTxtRecordSource::Advance(int count) {
    // With 10 lines, CurPos 8 and count 5, CurPos becomes min(13, 10) = 10; a CurPos already at 12
    // stays 12, because the max never pulls it back.
    TLabelTxtData& txt = *FLabel.LabelTxtData;
    if (count <= 0 || txt.RecStep != 1)
        return;
    // Past the end the tokens read the last line; stopping one past it keeps
    // the position meaningful for the next run from the current line.
    txt.CurPos = int32_t(std::min<int64_t>(int64_t(txt.CurPos) + count, std::max(LineCount(), txt.CurPos)));
}

void TTxtRecordSource::RestorePosition() {
    FLabel.LabelTxtData->CurPos = FLabel.LabelTxtData->OldPos;
}
