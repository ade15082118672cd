/*
 * Builds the line item's property panel on a TPropertyPanel base, with one width field and four
 * lists grouped together. Editing the width or choosing a list entry hands the value to the base's
 * ApplyLengthField or Apply under the matching item property. UpdateShow copies the shown line's
 * values back into the controls, UpdateMsg relabels them in the current language, and UpdateState
 * enables the group only while Editable() holds.
 */
#include "ui/panels/FmLineProp.h"

#include "app/GLang.h"
#include "items/LabelLine.h"
#include "ui/panels/PanelForm.h"
#include "ui/panels/PanelPictures.h"
#include "ui/panels/VecCurrenceEdit.h"

#include <QComboBox>

namespace {

// Entry counts for the cap lists: each end-cap list gets nine blank entries and the dash-cap list
// three, and UpdateMsg later fills in their text.
constexpr int EndCapCount = 9;
constexpr int DashCapCount = 3;

// A list's entries in the language; a language list shorter than the
// control leaves the built-in entries for the rest.
void Relabel(QComboBox& list, const QStringList& entries) {
    // Stops at the shorter of the two lists: with 9 entries and a 7-item language list, entries 7
    // and 8 keep the text they already have.
    for (int i = 0; i < list.count() && i < entries.size(); ++i)
        list.setItemText(i, entries[i]);
}

} // namespace

TFmLineProp::TFmLineProp(QWidget* parent) : TPropertyPanel(QStringLiteral("PropertyLine"), parent) {
    QFormLayout* form = TPanelForm::Group(GroupOther, this, "GroupOther");
    // Makes a list of count blank entries, so the indexes exist before any language text arrives
    // and UpdateShow can select them.
    const auto list = [&](int count) {
        auto* combo = new QComboBox(GroupOther);
        for (int i = 0; i < count; ++i)
            combo->addItem(QString());
        return combo;
    };
    txtLineWidth = TPanelForm::Row(*form, Label_LineWidth, "Label_LineWidth",
                                   new TVecCurrenceEdit(GroupOther), "txtLineWidth");
    cmbPenStyle =
        TPanelForm::Row(*form, Label_LineStyle, "Label_LineStyle", new QComboBox(GroupOther), "cmbPenStyle");
    TPanelPictures::FillPictures(*cmbPenStyle, TPanelPictures::PenStyleCount, &TPanelPictures::PenStyle,
                                 TPanelPictures::PenStyleSize);
    cmbCapStart =
        TPanelForm::Row(*form, Label_StartLineCap, "Label_StartLineCap", list(EndCapCount), "cmbCapStart");
    cmbCapEnd =
        TPanelForm::Row(*form, Label_StopLineCap, "Label_StopLineCap", list(EndCapCount), "cmbCapEnd");
    cmbCapDash =
        TPanelForm::Row(*form, Label_DotLineCap, "Label_DotLineCap", list(DashCapCount), "cmbCapDash");
    AddGroup(GroupOther);

    connect(txtLineWidth, &TNumberEdit::Applied, this, [this] {
        if (TLabelLine* line = Shown())
            ApplyLengthField(TItemProperty::LineWidth, *txtLineWidth, line->FLineWidth);
    });
    // The chosen index is passed on unchanged as the property's value, and UpdateShow selects by
    // the item's stored number, so list order and the item's numbering must agree.
    const auto apply = [this](QComboBox* combo, TItemProperty property) {
        connect(combo, &QComboBox::activated, this, [this, property](int index) { Apply(property, index); });
    };
    apply(cmbPenStyle, TItemProperty::PenStyle);
    apply(cmbCapStart, TItemProperty::CapStart);
    apply(cmbCapEnd, TItemProperty::CapEnd);
    apply(cmbCapDash, TItemProperty::CapDash);
    // Called once here so the controls carry text before the panel is first shown.
    UpdateMsg();
}

TLabelLine* TFmLineProp::Shown() const {
    return dynamic_cast<TLabelLine*>(OwnerObj);
}

void TFmLineProp::UpdateMsg() {
    TPropertyPanel::UpdateMsg();
    GroupOther->setTitle(Text(u"GroupOther"));
    Label_LineWidth->setText(Text(u"Label_LineWidth"));
    Label_LineStyle->setText(Text(u"Label_LineStyle"));
    Label_StartLineCap->setText(Text(u"Label_StartLineCap"));
    Label_StopLineCap->setText(Text(u"Label_StopLineCap"));
    Label_DotLineCap->setText(Text(u"Label_DotLineCap"));
    // Both end-cap lists take the same language list; the dash list has its own.
    const QStringList caps = TGLang::Current().List(Section(), u"CapStartItem");
    Relabel(*cmbCapStart, caps);
    Relabel(*cmbCapEnd, caps);
    Relabel(*cmbCapDash, TGLang::Current().List(Section(), u"CapDashItem"));
}

void TFmLineProp::UpdateShow() {
    // Without a line item no control is refreshed, but the base's UpdateShow still runs after.
    if (const TLabelLine* line = Shown()) {
        txtLineWidth->setText(ShowLength(line->FLineWidth));
        cmbPenStyle->setCurrentIndex(line->FPenStyle);
        cmbCapStart->setCurrentIndex(line->FCapStart);
        cmbCapEnd->setCurrentIndex(line->FCapEnd);
        cmbCapDash->setCurrentIndex(line->fCapDash);
    }
    TPropertyPanel::UpdateShow();
}

void TFmLineProp::UpdateState() {
    TPropertyPanel::UpdateState();
    GroupOther->setEnabled(Editable());
}
