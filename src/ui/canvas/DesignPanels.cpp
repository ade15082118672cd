// The design canvas's side of the property panels: which panel and caption
// the current item shows, and the canvas's own texts.
#include "model/LabelPrint.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/texts/UiTexts.h"

#include <QDockWidget>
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

void TLabelDesign::UpdateEditor() {
    if (FHolder)
        FHolder->setWindowTitle(PanelCaption(FLabelPrint ? FLabelPrint->CurPrintItem : nullptr));
    emit SelectionChanged();
}

void TLabelDesign::UpdateMsg() {
    UpdateEditor();
}
