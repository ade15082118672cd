/*
 * Builds the property panel for a linear barcode item. The constructor lays out a symbology group
 * and a text group and wires each control to Apply with a TItemProperty. UpdateShow copies the
 * shown TLabelBar1D back into the controls and refreshes the module-width readout. UpdateMsg
 * refills captions and the font-size list when the language changes, and UpdateState enables the
 * edit controls only while Editable() holds. The module width comes from MeasureModules, which
 * encodes the item's value to count its modules, and from ModuleWidthText, which turns that count
 * into millimetres and mils at the label's dpi.
 */
#include "ui/panels/FmBar1DProp.h"

#include "app/GLang.h"
#include "items/LabelBar1D.h"
#include "model/LabelPrint.h"
#include "symbols/BarcodeType.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/panels/PanelControls.h"
#include "ui/panels/PanelIcons.h"
#include "ui/panels/VecCurrenceEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <cmath>
#include <exception>

namespace {

// The symbologies by their stored numbers.
const QStringList& TypeNames() {
    // Each name's position is the symbology's stored number. cb1's index goes straight to
    // BarcodeType on activation and comes back from it in UpdateShow, so reordering these entries
    // would change which symbology a stored item shows.
    static const QStringList names{
        QStringLiteral("Interleaved 25"),
        QStringLiteral("Industrial 25"),
        QStringLiteral("Matrix 25"),
        QStringLiteral("Code39"),
        QStringLiteral("Full ASCII Code39"),
        QStringLiteral("Code128"),
        QStringLiteral("Code128A"),
        QStringLiteral("Code128B"),
        QStringLiteral("Code128C"),
        QStringLiteral("Code93"),
        QStringLiteral("Code93 Extended"),
        QStringLiteral("MSI"),
        QStringLiteral("PostNet"),
        QStringLiteral("Codabar"),
        QStringLiteral("EAN8"),
        QStringLiteral("EAN13"),
        QStringLiteral("UPC_A"),
        QStringLiteral("UPC_E0"),
        QStringLiteral("UPC_E1"),
        QStringLiteral("UPC_Supp2"),
        QStringLiteral("UPC_Supp5"),
        QStringLiteral("GS1 128"),
        QStringLiteral("GS1 128A"),
        QStringLiteral("GS1 128B"),
        QStringLiteral("GS1 128C"),
    };
    // Catches the list and the type count drifting apart in debug builds.
    Q_ASSERT(names.size() == BarcodeTypeCount);
    return names;
}

// Outside Chinese the size names mean nothing: the point size after the name.
QStringList PointSizes(const QStringList& named) {
    QStringList sizes;
    for (const QString& entry : named)
        sizes << entry.trimmed().section(QLatin1Char(' '), -1).trimmed();
    return sizes;
}

} // namespace

TFmBar1DProp::TFmBar1DProp(QWidget* parent) : TPropertyPanel(QStringLiteral("PropertyBarcode"), parent) {
    setObjectName(QStringLiteral("FmBar1DProp"));
    // Each caption gets only an object name here; its text is set in UpdateMsg.
    const auto label = [](QWidget* group, const char* name) {
        auto* caption = new QLabel(group);
        caption->setObjectName(QString::fromLatin1(name));
        return caption;
    };

    GroupBarcode = new QGroupBox(this);
    GroupBarcode->setObjectName(QStringLiteral("GroupBarcode"));
    auto* barcode = new QFormLayout(GroupBarcode);
    // In a narrow dock a long row puts its field under its caption instead of widening the panel.
    barcode->setRowWrapPolicy(QFormLayout::WrapLongRows);
    cb1 = TPanelControls::List(GroupBarcode, "cb1");
    cb1->addItems(TypeNames());
    barcode->addRow(cb1);
    cbRotate = TPanelControls::List(GroupBarcode, "cbRotate");
    cbRotate->addItems(
        {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    barcode->addRow(Rotate = label(GroupBarcode, "Rotate"), cbRotate);
    ckPrintBetter = new QCheckBox(GroupBarcode);
    ckPrintBetter->setObjectName(QStringLiteral("ckPrintBetter"));
    barcode->addRow(ckPrintBetter);
    ckShowText = new QCheckBox(GroupBarcode);
    ckShowText->setObjectName(QStringLiteral("ckShowText"));
    barcode->addRow(ckShowText);
    // A read-only line for the module width. UpdateShow fills it, and it is left out of
    // EditControls.
    Label_mil = label(GroupBarcode, "Label_mil");
    barcode->addRow(Label_mil);
    AddGroup(GroupBarcode);

    GroupText = new QGroupBox(this);
    GroupText->setObjectName(QStringLiteral("GroupText"));
    auto* text = new QFormLayout(GroupText);
    text->setRowWrapPolicy(QFormLayout::WrapLongRows);
    const auto field = [this](const char* name) { return TPanelControls::LengthField(GroupText, name); };
    txtFontName = TPanelControls::List(GroupText, "txtFontName");
    text->addRow(txtFontName);
    ckFontSize = TPanelControls::List(GroupText, "ckFontSize");
    text->addRow(FontSize = label(GroupText, "FontSize"), ckFontSize);
    text->addRow(FontHeight = label(GroupText, "FontHeight"), txtFontHeight = field("txtFontHeight"));
    text->addRow(FontWidth = label(GroupText, "FontWidth"), txtFontWidth = field("txtFontWidth"));
    text->addRow(FontGap = label(GroupText, "FontGap"), txtCharSpace = field("txtCharSpace"));
    auto* buttons = new QWidget(GroupText);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const char* alignNames[] = {"btHAlign_left", "btHAlign_center", "btHAlign_right"};
    for (int i = 0; i < 3; ++i) {
        // The button at index i stands for alignment value i, from 0 to 2, both when sent to
        // HAlign and when checked in UpdateShow.
        btHAlign[i] = TPanelControls::StateButton(buttons, alignNames[i], TPanelIcons::HAlign(i));
        row->addWidget(btHAlign[i]);
    }
    row->addStretch(1);
    text->addRow(AlignStyle = label(GroupText, "AlignStyle"), buttons);
    btBold = TPanelControls::StateButton(GroupText, "btBold", TPanelIcons::Style(0));
    text->addRow(FontStyle = label(GroupText, "FontStyle"), btBold);
    AddGroup(GroupText);

    // activated fires only on a user's choice, unlike currentIndexChanged, so setting the lists in
    // UpdateShow never writes back to the item.
    connect(cb1, &QComboBox::activated, this,
            [this](int index) { Apply(TItemProperty::BarcodeType, int32_t(index), true); });
    // A quarter turn swaps width and height.
    connect(cbRotate, &QComboBox::activated, this,
            [this](int index) { Apply(TItemProperty::Rotation, int32_t(index), true); });
    // clicked, not toggled, so setChecked in UpdateShow applies nothing back.
    connect(ckPrintBetter, &QCheckBox::clicked, this,
            [this](bool on) { Apply(TItemProperty::PrintBetter, on, true); });
    connect(ckShowText, &QCheckBox::clicked, this, [this](bool on) { Apply(TItemProperty::ShowText, on); });
    connect(txtFontName, &QComboBox::activated, this,
            [this] { Apply(TItemProperty::FontName, txtFontName->currentText()); });
    connect(ckFontSize, &QComboBox::activated, this,
            [this](int index) { Apply(TItemProperty::FontSize, int32_t(index), true); });
    const std::pair<TVecCurrenceEdit*, TItemProperty> lengths[] = {
        {txtFontHeight, TItemProperty::FontHeight},
        {txtFontWidth, TItemProperty::FontWidth},
        {txtCharSpace, TItemProperty::CharSpace},
    };
    for (const auto& [edit, property] : lengths)
        connect(edit, &TNumberEdit::Applied, this, [this, edit = edit, property = property] {
            // An entry that Length cannot read applies a default-constructed Fixed4 instead of
            // being ignored.
            Apply(property, Length(*edit).value_or(Fixed4()), true);
        });
    for (int i = 0; i < 3; ++i)
        connect(btHAlign[i], &QToolButton::clicked, this,
                [this, i] { Apply(TItemProperty::HAlign, int32_t(i), true); });
    connect(btBold, &QToolButton::clicked, this, [this] {
        const TLabelBar1D* shown = Shown();
        // Toggles bold from the item's state, not the button's: weight 800 sends false, and any
        // other weight, or no item at all, sends true.
        Apply(TItemProperty::FontWeight, !(shown && shown->FFontWeight == 800), true);
    });
    // The qualified calls run this class's versions to fill the texts and set the enabled state
    // before any item is shown.
    TFmBar1DProp::UpdateMsg();
    TFmBar1DProp::UpdateState();
}

void TFmBar1DProp::MeasureModules(TLabelBar1D& bar) {
    // The canvas counts the modules when it next paints, after the panel has
    // shown them; a new type or text would show the old count until then.
    if (!bar.CheckContent())
        return;
    try {
        // EncodeValue's result is taken as the module count only when it is positive; zero or a
        // negative result keeps the previous BarWidth.
        if (const int modules = bar.EncodeValue(bar.FRotation); modules > 0)
            bar.BarWidth = modules;
    } catch (const std::exception&) {
        // No symbol: the count of the last one drawn stays, as on the canvas.
    }
}

TLabelBar1D* TFmBar1DProp::Shown() const {
    return dynamic_cast<TLabelBar1D*>(OwnerObj);
}

// Width in mm times dpi over 25.4 gives device dots, and dividing by the module count gives dots
// per module. Example: 50 mm at 203 dpi with 100 modules gives n = 3.996. Without optimisation
// that shows X: 0.500mm 19.7mil; with it n becomes 3 and the text reads X: 0.375mm 14.8mil.
QString TFmBar1DProp::ModuleWidthText(Fixed4 width, int dpi, int modules, bool printBetter) {
    // Zero modules, as before any measurement, or an unknown dpi gives an empty text rather than a
    // division by zero.
    if (modules <= 0 || dpi <= 0)
        return {};
    double n = width.ToMM() * dpi / 25.4 / modules;
    // Print optimisation gives each module whole device pixels, at least one.
    if (printBetter)
        n = std::max(1.0, std::trunc(n));
    const double mm = n * 25.4 / dpi;
    // A mil is 0.0254 mm, a thousandth of an inch.
    return QString::asprintf("X: %.3fmm %.1fmil", mm, mm / 0.0254);
}

void TFmBar1DProp::UpdateMsg() {
    TPropertyPanel::UpdateMsg();
    GroupBarcode->setTitle(Text(u"GroupBarcode"));
    GroupText->setTitle(Text(u"GroupText"));
    Rotate->setText(Text(u"Rotate"));
    ckPrintBetter->setText(Text(u"PrintBetter"));
    ckShowText->setText(Text(u"ShowText"));
    FontSize->setText(Text(u"FontSize"));
    FontHeight->setText(Text(u"FontHeight"));
    FontWidth->setText(Text(u"FontWidth"));
    FontGap->setText(Text(u"FontGap"));
    AlignStyle->setText(Text(u"AlignStyle"));
    FontStyle->setText(Text(u"FontStyle"));
    const QStringList named = TGLang::Current().List(Section(), u"ckFontSize");
    TPanelControls::SetEntries(*ckFontSize, TPanelControls::ChineseLanguage() ? named : PointSizes(named));
}

void TFmBar1DProp::UpdateShow() {
    if (TLabelBar1D* bar = Shown()) {
        // A stored number outside the list clears the selection (-1) rather than showing a wrong
        // entry.
        cb1->setCurrentIndex(bar->BarcodeType() < cb1->count() ? bar->BarcodeType() : -1);
        cbRotate->setCurrentIndex(bar->FRotation >= 0 && bar->FRotation < 4 ? bar->FRotation : -1);
        ckPrintBetter->setChecked(bar->FPrintBetter);
        ckShowText->setChecked(bar->FShowText);
        TPanelControls::ShowFontName(*txtFontName, bar->FFontName);
        ckFontSize->setCurrentIndex(bar->FFontSizeIndex < ckFontSize->count() ? bar->FFontSizeIndex : -1);
        txtFontHeight->setText(ShowLength(bar->FFontHeight));
        txtFontWidth->setText(ShowLength(bar->FFontWidth));
        txtCharSpace->setText(ShowLength(bar->FCharSpace));
        for (int i = 0; i < 3; ++i)
            btHAlign[i]->setChecked(bar->FHAlign == i);
        btBold->setChecked(bar->FFontWeight == 800);
        // An item with no owning label gives dpi 0, which makes the module-width text empty.
        const int dpi = bar->Owner() ? bar->Owner()->FDPI : 0;
        // Must run before BarWidth is read on the next line.
        MeasureModules(*bar);
        Label_mil->setText(ModuleWidthText(bar->Width(), dpi, bar->BarWidth, bar->FPrintBetter));
    }
    TPropertyPanel::UpdateShow();
}

// Every control that can change the item; the captions and the module-width line stay enabled.
QList<QWidget*> TFmBar1DProp::EditControls() const {
    return {cb1,          cbRotate,     ckPrintBetter, ckShowText,  txtFontName, ckFontSize, txtFontHeight,
            txtFontWidth, txtCharSpace, btHAlign[0],   btHAlign[1], btHAlign[2], btBold};
}

void TFmBar1DProp::UpdateState() {
    TPropertyPanel::UpdateState();
    const bool open = Editable();
    for (QWidget* control : EditControls())
        control->setEnabled(open);
}
