/*
 * Adds two size buttons for PDF items to the image panel. Both are placed in the base's other form
 * and registered through AddLockedControl. Each calls the item's ButtonFull or ButtonResetSize and
 * then Changed.
 */
#include "ui/panels/FmPdfProp.h"

#include "items/LabelPdf.h"
#include "ui/canvas/LabelDesign.h"

#include <QFormLayout>
#include <QPushButton>

TFmPdfProp::TFmPdfProp(QWidget* parent) : TImagePropPanel(TItemProperty::PdfPathPara, parent) {
    ButtonFull = new QPushButton(this);
    ButtonFull->setObjectName(QStringLiteral("ButtonFull"));
    ButtonResetSize = new QPushButton(this);
    ButtonResetSize->setObjectName(QStringLiteral("ButtonResetSize"));
    OtherForm()->addRow(ButtonFull);
    OtherForm()->addRow(ButtonResetSize);
    AddLockedControl(ButtonFull);
    AddLockedControl(ButtonResetSize);
    connect(ButtonFull, &QPushButton::clicked, this, [this] { PageSize(true); });
    connect(ButtonResetSize, &QPushButton::clicked, this, [this] { PageSize(false); });
    UpdateMsg();
}

void TFmPdfProp::UpdateMsg() {
    TImagePropPanel::UpdateMsg();
    ButtonFull->setText(Text(u"ButtonFull"));
    ButtonResetSize->setText(Text(u"ButtonResetSize"));
}

TLabelPdf* TFmPdfProp::ShownPdf() const {
    return dynamic_cast<TLabelPdf*>(OwnerObj);
}

void TFmPdfProp::PageSize(bool full) {
    TLabelPdf* pdf = ShownPdf();
    // Nothing happens without a PDF item that has an owner.
    if (!pdf || !pdf->Owner())
        return;
    if (full)
        pdf->ButtonFull();
    else
        pdf->ButtonResetSize();
    // The label's size changed: the canvas follows it.
    if (full && OwnerDesigner)
        OwnerDesigner->UpdateSize();
    Changed();
}
