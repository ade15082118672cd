// The design canvas's side of the property panels: which panel and caption
// the current item shows, and the canvas's own texts.
#include "model/LabelPrint.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/texts/UiTexts.h"

#include "ui/panels/PropertyPanel.h"

#include <QDockWidget>
#include <QStackedWidget>
#include <QStringView>

namespace {

struct TPanelCaption {
    QStringView Kind;
    QStringView Key;
};

// The caption key of each item kind's panel; the label's own panel without
// a current item.
constexpr TPanelCaption Captions[] = {
    {u"TLabelLine", u"PropLine"},     {u"TLabelRect", u"PropShape"},      {u"TLabelText", u"PropText"},
    {u"TLabelBar1D", u"PropBarcode"}, {u"TLabelBar2D", u"Prop2D"},        {u"TLabelPic", u"PropImage"},
    {u"TLabelPdf", u"PropPdf"},       {u"TLabelConvert", u"PropReverse"}, {u"TLabelGrid", u"PropGrid"},
};

} // namespace

QString TLabelDesign::PanelCaption(const TLabelItem* item) {
    QStringView key = u"PropPaper";
    if (item) {
        const QString kind = item->KindName();
        for (const TPanelCaption& caption : Captions)
            if (caption.Kind == kind)
                key = caption.Key;
    }
    return TUiTexts::Text(u"PropertyHolder", key);
}

void TLabelDesign::SetPanels(QStackedWidget* stack, QWidget* labelPage,
                             std::map<QString, TPropertyPanel*> panels) {
    FStack = stack;
    FLabelPage = labelPage;
    FPanels = std::move(panels);
    for (auto& [kind, panel] : FPanels)
        panel->OwnerDesigner = this;
}

TPropertyPanel* TLabelDesign::Panel(const QString& kind) const {
    const auto found = FPanels.find(kind);
    return found == FPanels.end() ? nullptr : found->second;
}

void TLabelDesign::UpdateEditor() {
    TLabelItem* current = FLabelPrint ? FLabelPrint->CurPrintItem : nullptr;
    if (FHolder)
        FHolder->setWindowTitle(PanelCaption(current));
    // The panel of the current item's kind comes to the front, showing it;
    // the others let go of what they showed.
    TPropertyPanel* shown = current ? Panel(current->KindName()) : nullptr;
    for (auto& [kind, panel] : FPanels)
        if (panel != shown)
            panel->OwnerObj = nullptr;
    if (shown) {
        shown->OwnerObj = current;
        shown->UpdateShow();
    }
    if (FStack) {
        if (shown)
            FStack->setCurrentWidget(shown);
        else if (FLabelPage)
            FStack->setCurrentWidget(FLabelPage);
    }
    emit SelectionChanged();
}

void TLabelDesign::UpdateMsg() {
    UpdateEditor();
}
