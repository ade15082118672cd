/*
 * Builds the property panel for a 2D barcode item. A shared group holds the symbology and rotation
 * lists, and a stacked widget holds one options page each for PDF417, Data Matrix and QR Code, in
 * the order of the symbology list. Control signals go to Apply with a TItemProperty, while the two
 * code-page buttons open a chooser dialog and apply its answer. UpdateShow copies the shown
 * TLabelBar2D into every list, whichever page is visible. UpdateState switches the stack to the
 * page matching cb1's current selection, and UpdateMsg refills the captions and the
 * language-dependent lists.
 */
#include "ui/panels/FmBar2DProp.h"

#include "app/GLang.h"
#include "items/LabelBar2D.h"
#include "symbols/DataMatrixEncoder.h"
#include "ui/dialogs/FmCodePageSelect.h"
#include "ui/panels/PanelControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// The Data Matrix sizes after "automatic", rows by columns.
QStringList SymbolSizes(const QString& automatic) {
    // Index 0 is automatic and index k is the k-th size, so the list index is the
    // DatamatrixSymbolSize value stored in the item.
    QStringList sizes{automatic};
    for (int k = 1; k <= TDataMatrixEncoder::SizeCount; ++k) {
        const TDataMatrixSize& size = TDataMatrixEncoder::SizeInfo(DatamatrixSymbolSize(k));
        // Each entry reads rows by columns; 12 rows and 36 columns give "12x36".
        sizes << QStringLiteral("%1x%2").arg(size.Rows).arg(size.Columns);
    }
    return sizes;
}

void ShowIndex(QComboBox* list, int index) {
    // Values outside the list clear the selection (-1) instead of selecting a wrong entry.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

} // namespace

TFmBar2DProp::TFmBar2DProp(QWidget* parent) : TPropertyPanel(QStringLiteral("Property2D"), parent) {
    setObjectName(QStringLiteral("FmBar2DProp"));
    SetSizeRefreshes(true);
    const auto label = [](QWidget* group, const char* name) {
        auto* caption = new QLabel(group);
        caption->setObjectName(QString::fromLatin1(name));
        return caption;
    };
    const auto page = [](const char* name, QFormLayout*& form) {
        // Created without a parent; Pages takes ownership when the group is added to it below.
        auto* group = new QGroupBox;
        group->setObjectName(QString::fromLatin1(name));
        // Rows that never wrap: a stack sizes itself by the tallest page's
        // height for its width, whichever page shows.
        form = new QFormLayout(group);
        return group;
    };
    // A read-only number with the button that opens the chooser.
    const auto codePage = [](QWidget* group, const char* edit, const char* button, QLineEdit*& field,
                             QPushButton*& open) {
        auto* row = new QWidget(group);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        field = new QLineEdit(row);
        field->setObjectName(QString::fromLatin1(edit));
        // Read-only: a code page changes only through the chooser behind the button.
        field->setReadOnly(true);
        open = new QPushButton(QStringLiteral("..."), row);
        open->setObjectName(QString::fromLatin1(button));
        // Sizes the button to its three dots plus 16 pixels, so the number field takes the rest of
        // the row.
        open->setFixedWidth(open->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
        layout->addWidget(field, 1);
        layout->addWidget(open);
        return row;
    };

    GroupBarcode = new QGroupBox(this);
    GroupBarcode->setObjectName(QStringLiteral("GroupBarcode"));
    auto* barcode = new QFormLayout(GroupBarcode);
    barcode->setRowWrapPolicy(QFormLayout::WrapLongRows);
    cb1 = TPanelControls::List(GroupBarcode, "cb1");
    // Three types whose order is both the page order in Pages and the stored BarcodeType2D value.
    cb1->addItems({QStringLiteral("PDF417"), QStringLiteral("DataMatrix"), QStringLiteral("QRCode")});
    barcode->addRow(cb1);
    cbRotate = TPanelControls::List(GroupBarcode, "cbRotate");
    cbRotate->addItems(
        {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    barcode->addRow(Rotate = label(GroupBarcode, "Rotate"), cbRotate);
    AddGroup(GroupBarcode);

    QFormLayout* form = nullptr;
    PDF417Prop = page("PDF417Prop", form);
    cmbPDFErrorCorrection = TPanelControls::List(PDF417Prop, "cmbPDFErrorCorrection");
    form->addRow(PDF417ErrorLevel = label(PDF417Prop, "PDF417ErrorLevel"), cmbPDFErrorCorrection);
    cmbPDFCompactionMode = TPanelControls::List(PDF417Prop, "cmbPDFCompactionMode");
    form->addRow(PDF417ZipMode = label(PDF417Prop, "PDF417ZipMode"), cmbPDFCompactionMode);
    form->addRow(PDF417CodePage = label(PDF417Prop, "PDF417CodePage"),
                 codePage(PDF417Prop, "txtPDFCodePage", "bt1", txtPDFCodePage, bt1));

    DataMatrixProp = page("DataMatrixProp", form);
    cmbDMSymbolSize = TPanelControls::List(DataMatrixProp, "cmbDMSymbolSize");
    form->addRow(DataMatrixLevel = label(DataMatrixProp, "DataMatrixLevel"), cmbDMSymbolSize);
    cmbDMEncoding = TPanelControls::List(DataMatrixProp, "cmbDMEncoding");
    form->addRow(DataMatrixCoding = label(DataMatrixProp, "DataMatrixCoding"), cmbDMEncoding);
    form->addRow(DataMatrixCodePage = label(DataMatrixProp, "DataMatrixCodePage"),
                 codePage(DataMatrixProp, "txtDMCodePage", "bt2", txtDMCodePage, bt2));

    QRProp = page("QRProp", form);
    cmbQREncoding = TPanelControls::List(QRProp, "cmbQREncoding");
    form->addRow(QRCoding = label(QRProp, "QRCoding"), cmbQREncoding);
    cmbQRErrorLevels = TPanelControls::List(QRProp, "cmbQRErrorLevels");
    // The error levels are fixed text that is never translated, so they are filled once here
    // rather than in UpdateMsg.
    cmbQRErrorLevels->addItems({QStringLiteral("L (7%)"), QStringLiteral("M (15%)"),
                                QStringLiteral("Q (25%)"), QStringLiteral("H (30%)")});
    form->addRow(QRErrorLevel = label(QRProp, "QRErrorLevel"), cmbQRErrorLevels);

    // The pages in the order of the type list; no tabs, the type chooses.
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    for (QGroupBox* group : {PDF417Prop, DataMatrixProp, QRProp})
        Pages->addWidget(group);
    AddGroup(Pages);

    // Every symbol change refits the width to the symbol's aspect: all refresh.
    connect(cb1, &QComboBox::activated, this,
            [this](int index) { Apply(TItemProperty::BarcodeType2D, int32_t(index), true); });
    connect(cbRotate, &QComboBox::activated, this,
            [this](int index) { Apply(TItemProperty::Rotation2D, int32_t(index)); });
    const std::pair<QComboBox*, TItemProperty> lists[] = {
        {cmbPDFErrorCorrection, TItemProperty::PDFErrorCorrection},
        {cmbPDFCompactionMode, TItemProperty::PDFCompactionMode},
        {cmbDMSymbolSize, TItemProperty::DMSymbolSize},
        {cmbDMEncoding, TItemProperty::DMEncoding},
        {cmbQREncoding, TItemProperty::QREncoding},
        {cmbQRErrorLevels, TItemProperty::QRErrorLevels},
    };
    // Every options list sends its index as the property value. activated fires only on a user's
    // choice, so filling the lists in UpdateShow applies nothing.
    for (const auto& [list, property] : lists)
        connect(list, &QComboBox::activated, this,
                [this, property = property](int index) { Apply(property, int32_t(index), true); });
    connect(bt1, &QPushButton::clicked, this, [this] {
        // With no 2D barcode shown the buttons do nothing; otherwise the chooser starts at the
        // item's current code page.
        if (const TLabelBar2D* bar = Shown())
            ChooseCodePage(TItemProperty::PDFCodePage, bar->FPDFCodePage);
    });
    connect(bt2, &QPushButton::clicked, this, [this] {
        if (const TLabelBar2D* bar = Shown())
            ChooseCodePage(TItemProperty::DMCodePage, bar->FDMCodePage);
    });
    // The qualified calls run this class's versions. Because adding items to the empty cb1
    // selected its first entry, UpdateState shows the PDF417 page before any item is shown.
    TFmBar2DProp::UpdateMsg();
    TFmBar2DProp::UpdateState();
}

TLabelBar2D* TFmBar2DProp::Shown() const {
    return dynamic_cast<TLabelBar2D*>(OwnerObj);
}

void TFmBar2DProp::UpdateMsg() {
    TPropertyPanel::UpdateMsg();
    GroupBarcode->setTitle(Text(u"GroupBarcode"));
    Rotate->setText(Text(u"Rotate"));
    PDF417Prop->setTitle(Text(u"PDF417Prop"));
    DataMatrixProp->setTitle(Text(u"DataMatrixProp"));
    QRProp->setTitle(Text(u"QRProp"));
    PDF417ErrorLevel->setText(Text(u"PDF417ErrorLevel"));
    PDF417ZipMode->setText(Text(u"PDF417ZipMode"));
    PDF417CodePage->setText(Text(u"PDF417CodePage"));
    DataMatrixLevel->setText(Text(u"DataMatrixLevel"));
    DataMatrixCoding->setText(Text(u"DataMatrixCoding"));
    DataMatrixCodePage->setText(Text(u"DataMatrixCodePage"));
    QRCoding->setText(Text(u"QRCoding"));
    QRErrorLevel->setText(Text(u"QRErrorLevel"));
    const TGLang& lang = TGLang::Current();
    // One translated word heads both Data Matrix lists.
    const QString automatic = Text(u"sMsgAuto");
    TPanelControls::SetEntries(*cmbPDFErrorCorrection, lang.List(Section(), u"cmbPDFErrorCorrection"));
    TPanelControls::SetEntries(*cmbPDFCompactionMode, lang.List(Section(), u"cmbPDFCompactionMode"));
    TPanelControls::SetEntries(*cmbQREncoding, lang.List(Section(), u"cmbQREncoding"));
    // Rebuilt here, not in the constructor, because its first entry is the translated word for
    // automatic.
    TPanelControls::SetEntries(*cmbDMSymbolSize, SymbolSizes(automatic));
    // The encodation names stay literal; only the automatic entry at index 0 is translated.
    TPanelControls::SetEntries(*cmbDMEncoding, {automatic, QStringLiteral("Ascii"), QStringLiteral("C40"),
                                                QStringLiteral("Txt"), QStringLiteral("Base256"),
                                                QStringLiteral("X12"), QStringLiteral("Edifact")});
}

void TFmBar2DProp::UpdateShow() {
    if (const TLabelBar2D* bar = Shown()) {
        // Every page's lists are filled, not only the visible one, so switching type shows current
        // values at once.
        ShowIndex(cb1, bar->FBarcodeType);
        ShowIndex(cbRotate, bar->FRotation);
        ShowIndex(cmbPDFErrorCorrection, bar->FPDFErrorCorrection);
        ShowIndex(cmbPDFCompactionMode, bar->FPDFCompactionMode);
        ShowIndex(cmbDMSymbolSize, bar->FDMSymbolSize);
        ShowIndex(cmbDMEncoding, bar->FDMEncoding);
        ShowIndex(cmbQREncoding, bar->FQREncoding);
        ShowIndex(cmbQRErrorLevels, bar->FQRErrorLevels);
        // Code pages show as plain numbers in the read-only fields.
        txtPDFCodePage->setText(QString::number(bar->FPDFCodePage));
        txtDMCodePage->setText(QString::number(bar->FDMCodePage));
    }
    TPropertyPanel::UpdateShow();
}

void TFmBar2DProp::UpdateState() {
    TPropertyPanel::UpdateState();
    // The lock holds the symbol's place, kind and turn; its options stay open
    // and still reach the other selected, unlocked symbols.
    const bool open = Editable();
    cb1->setEnabled(open);
    cbRotate->setEnabled(open);
    // The page follows cb1's current selection, whether the user or UpdateShow set it.
    const int type = cb1->currentIndex();
    // No selection, or a type past the last page, leaves the stack as it was.
    if (type < 0 || type >= Pages->count())
        return;
    // Example: DataMatrix at index 1 shows page 1 and gives pages 0 and 2 the Ignored vertical
    // policy.
    Pages->setCurrentIndex(type);
    // The stack is as tall as the page shown, not as its tallest page.
    for (int i = 0; i < Pages->count(); ++i)
        Pages->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                        i == type ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // Hidden pages tell no layout of their change.
    Pages->updateGeometry();
}

void TFmBar2DProp::ChooseCodePage(TItemProperty property, int current) {
    // An empty optional, as on cancel, applies nothing; a chosen page is applied with the true
    // flag, as the lists do.
    if (const std::optional<int> chosen = TFmCodePageSelect::Choose(current, this))
        Apply(property, int32_t(*chosen), true);
}
