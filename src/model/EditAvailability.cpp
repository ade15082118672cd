/*
 * Derives which editing commands are enabled from a label's selection count and its current item;
 * a null label leaves every flag false.
 */
#include "model/EditAvailability.h"

#include "model/LabelPrint.h"

TEditAvailability TEditAvailability::Of(const TLabelPrint* label) {
    TEditAvailability allowed;
    if (!label)
        return allowed;
    const int selected = label->GetSelectCnt();
    allowed.Arrange = selected > 1;
    allowed.SameFont =
        selected > 1 && label->CurPrintItem && label->CurPrintItem->KindName() == u"TLabelText";
    allowed.Current = label->CurPrintItem != nullptr;
    allowed.Centre = selected > 0;
    return allowed;
}
