/*
 * Builds the rectangle item's panel on a TPropertyPanel: width and corner radius fields, picture
 * lists for the dash pattern and the shape, and a fill switch, all in one group. Each control
 * hands its value to the base's ApplyLengthField or Apply under its item property. UpdateShow
 * copies the shown rectangle back into the controls, UpdateMsg sets the language text and
 * UpdateState follows Editable().
 */
#include "ui/panels/FmRectProp.h"

#include "items/LabelRect.h"
#include "ui/panels/PanelForm.h"
#include "ui/panels/PanelPictures.h"
#include "ui/panels/VecCurrenceEdit.h"

#include <QCheckBox>
#include <QComboBox>

TFmRectProp::TFmRectProp(QWidget* parent) : TPropertyPanel(QStringLiteral("PropertyShape"), parent) {
    QFormLayout* form = TPanelForm::Group(GroupOther, this, "GroupOther");
    txtLineWidth =
        TPanelForm::Row(*form, LineWidth, "LineWidth", new TVecCurrenceEdit(GroupOther), "txtLineWidth");
    cmbPenStyle = TPanelForm::Row(*form, LineStyle, "LineStyle", new QComboBox(GroupOther), "cmbPenStyle");
    TPanelPictures::FillPictures(*cmbPenStyle, TPanelPictures::PenStyleCount, &TPanelPictures::PenStyle,
                                 TPanelPictures::PenStyleSize);
    cmbShape = TPanelForm::Row(*form, ShapeLabel, "Shape", new QComboBox(GroupOther), "cmbShape");
    TPanelPictures::FillPictures(*cmbShape, TPanelPictures::ShapeCount, &TPanelPictures::Shape,
                                 TPanelPictures::ShapeSize);
    txtRadius = TPanelForm::Row(*form, Radius, "Radius", new TVecCurrenceEdit(GroupOther), "txtRadius");
    cbIsFill = new QCheckBox(GroupOther);
    cbIsFill->setObjectName(QStringLiteral("cbIsFill"));
    form->addRow(cbIsFill);
    AddGroup(GroupOther);

    // Each length field acts only when the shown item is a rectangle, and passes the base the
    // field together with the rectangle's current member.
    connect(txtLineWidth, &TNumberEdit::Applied, this, [this] {
        if (TLabelRect* rect = Shown())
            ApplyLengthField(TItemProperty::LineWidth, *txtLineWidth, rect->FLineWidth);
    });
    connect(txtRadius, &TNumberEdit::Applied, this, [this] {
        if (TLabelRect* rect = Shown())
            ApplyLengthField(TItemProperty::Radius, *txtRadius, rect->FRadius);
    });
    // Both lists pass the chosen index as the property's value, in the order the pictures were
    // filled.
    connect(cmbPenStyle, &QComboBox::activated, this,
            [this](int index) { Apply(TItemProperty::PenStyle, index); });
    connect(cmbShape, &QComboBox::activated, this,
            [this](int index) { Apply(TItemProperty::RectShape, index); });
    // The switch's new checked state is the fill value applied.
    connect(cbIsFill, &QCheckBox::clicked, this,
            [this](bool checked) { Apply(TItemProperty::IsFill, checked); });
    UpdateMsg();
}

TLabelRect* TFmRectProp::Shown() const {
    return dynamic_cast<TLabelRect*>(OwnerObj);
}

void TFmRectProp::UpdateMsg() {
    TPropertyPanel::UpdateMsg();
    GroupOther->setTitle(Text(u"GroupOther"));
    LineWidth->setText(Text(u"LineWidth"));
    LineStyle->setText(Text(u"LineStyle"));
    ShapeLabel->setText(Text(u"Shape"));
    Radius->setText(Text(u"Radius"));
    cbIsFill->setText(Text(u"IsFill"));
}

void TFmRectProp::UpdateShow() {
    if (const TLabelRect* rect = Shown()) {
        txtLineWidth->setText(ShowLength(rect->FLineWidth));
        cmbPenStyle->setCurrentIndex(rect->FPenStyle);
        // Other values draw a rectangle.
        cmbShape->setCurrentIndex(
            rect->FRectShape >= 0 && rect->FRectShape < TPanelPictures::ShapeCount ? rect->FRectShape : 0);
        txtRadius->setText(ShowLength(rect->FRadius));
        cbIsFill->setChecked(rect->FIsFill);
    }
    // The base's UpdateShow runs after the rectangle's values, even when no rectangle is shown.
    TPropertyPanel::UpdateShow();
}

void TFmRectProp::UpdateState() {
    TPropertyPanel::UpdateState();
    // The whole group follows Editable(), so every control in it is locked together.
    GroupOther->setEnabled(Editable());
}
