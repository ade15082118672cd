/*
 * Builds the edit menu's actions and sorts them into groups that UpdateAvailability enables
 * together. Most layout commands go through Edit, which does nothing without a document and stores
 * one undo step after the change; delete, copy, undo and redo call the document directly.
 * Arranging, level, delete and clear carry the Lock guard.
 */
#include "ui/commands/EditCommands.h"

#include "model/EditAvailability.h"
#include "model/LabelPrint.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"

#include <QKeySequence>

namespace {
// The nudge used by the arrow commands, multiplied by -1, 0 or 1 on each axis.
const Fixed4 Step = Fixed4::FromCount(2500);
} // namespace

TEditCommands::TEditCommands(TFmMainDesign& window) : TCommandSet(window) {
    TFmMainDesign& w = Window();
    // Each arranging command calls one TLabelPrint member through the pointer op and joins
    // FArrange.
    const auto arrange = [this](QStringView key, void (TLabelPrint::*op)()) {
        FArrange << Add(key, TGuard::Lock, [this, op] { Edit([op](TLabelPrint& d) { (d.*op)(); }); });
    };
    arrange(u"ActionAlignLeft", &TLabelPrint::AlignLeft);
    arrange(u"ActionAlignCenterH", &TLabelPrint::AlignCenterH);
    arrange(u"ActionAlignRight", &TLabelPrint::AlignRight);
    arrange(u"ActionAlignTop", &TLabelPrint::AlignTop);
    arrange(u"ActionAlignBottom", &TLabelPrint::AlignBottom);
    arrange(u"ActionAlignCenterV", &TLabelPrint::AlignCenterV);
    arrange(u"ActionSameWidth", &TLabelPrint::SameWidth);
    arrange(u"ActionSameHeight", &TLabelPrint::SameHeight);
    for (const auto& [key, horizontal] :
         {std::pair{u"ActionSpaceH", true}, std::pair{u"ActionSpaceV", false}})
        FArrange << Add(QStringView(key), TGuard::Lock, [this, &w, horizontal = horizontal] {
            w.EngageInputGuard();
            // Asked with the input guard engaged; a cancelled prompt leaves the document and undo
            // history untouched.
            const std::optional<double> space = w.AskSpace();
            w.ReleaseInputGuard();
            if (!space)
                return;
            // The typed space is in millimetres and becomes a Fixed4 before one edit spaces the
            // selection.
            const Fixed4 distance = Fixed4::FromMM(*space);
            Edit([&](TLabelPrint& d) { horizontal ? d.SetSpaceH(distance) : d.SetSpaceV(distance); });
        });
    FSameFont = Add(u"ActionSameFont", TGuard::Lock, [this] { Edit([](TLabelPrint& d) { d.SameFont(); }); });

    // Centring on the label has no guard and acts only on a current item; without one, Edit still
    // stores an undo step.
    FCentre << Add(u"ActionMiddleH", TGuard::None, [this] {
        Edit([](TLabelPrint& d) {
            if (d.CurPrintItem)
                d.AlignCenterH_Label();
        });
    });
    FCentre << Add(u"ActionMiddleV", TGuard::None, [this] {
        Edit([](TLabelPrint& d) {
            if (d.CurPrintItem)
                d.AlignCenterV_Label();
        });
    });
    // Each arrow moves the current item by Step times its direction; ActionLeft, for example,
    // gives Offset(-Step, 0).
    for (const auto& [key, dx, dy] : {std::tuple{u"ActionUp", 0, -1}, std::tuple{u"ActionDown", 0, 1},
                                      std::tuple{u"ActionLeft", -1, 0}, std::tuple{u"ActionRight", 1, 0}})
        FCurrent << Add(QStringView(key), TGuard::None, [this, dx = dx, dy = dy] {
            Edit([&](TLabelPrint& d) {
                if (d.CurPrintItem)
                    d.Offset(Step * dx, Step * dy);
            });
        });
    FCurrent << Add(u"ActionTop", TGuard::Lock, [this] { Edit([](TLabelPrint& d) { d.LevelTop(); }); });
    FCurrent << Add(u"ActionBottom", TGuard::Lock, [this] { Edit([](TLabelPrint& d) { d.LevelBottom(); }); });
    // Deleting and copying keep their own undo snapshots.
    FCurrent << Add(u"ActionDelete", TGuard::Lock, [&w] {
        if (w.Document())
            w.Document()->DelItemCur();
    });
    // Clearing goes through Edit but joins no group, so nothing here ever disables it.
    Add(u"ActionClear", TGuard::Lock, [this] { Edit([](TLabelPrint& d) { d.ClearItems(); }); });
    Add(u"ActionCopy", TGuard::None, [&w] {
        if (TLabelPrint* d = w.Document(); d && d->CurPrintItem)
            d->CopyItem(d->CurPrintItem);
    });
    FUndo = Add(u"ActionUndo", TGuard::None, [&w] {
        if (w.Document())
            w.Document()->UnDo();
    });
    FRedo = Add(u"ActionRedo", TGuard::None, [&w] {
        if (w.Document())
            w.Document()->ReDo();
    });
    Add(u"ActionLarger", TGuard::None, [&w] { w.ZoomIn(); });
    Add(u"ActionSmall", TGuard::None, [&w] { w.ZoomOut(); });
}

void TEditCommands::Edit(const std::function<void(TLabelPrint&)>& change) {
    TLabelPrint* doc = Window().Document();
    if (!doc)
        return;
    change(*doc);
    // Runs even when the change did nothing, so every command makes one step.
    doc->SaveCurState();
}

void TEditCommands::UpdateAvailability() {
    const TLabelPrint* doc = Window().Document();
    // TEditAvailability decides each group from the document, null included; undo and redo stay
    // off without a document.
    const TEditAvailability allowed = TEditAvailability::Of(doc);
    for (QAction* action : std::as_const(FArrange))
        action->setEnabled(allowed.Arrange);
    for (QAction* action : std::as_const(FCurrent))
        action->setEnabled(allowed.Current);
    for (QAction* action : std::as_const(FCentre))
        action->setEnabled(allowed.Centre);
    FSameFont->setEnabled(allowed.SameFont);
    FUndo->setEnabled(doc && doc->CanUnDo());
    FRedo->setEnabled(doc && doc->CanReDo());
}
