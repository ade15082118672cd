/*
 * Builds and runs the label's own panel: a scroll area of form rows, orientation radios, four
 * switches and a properties button, bound to a TLabelDesign through SetOwnerDesigner. Each edit
 * parses its text, writes the value into the designer's TLabelPrint through a member pointer, and
 * calls Changed, which saves an undo state, tells the designer and asks for a zoom store or a fit.
 * The designer's SelectionChanged and Modified signals call UpdateShow, which refills every
 * control from the label, and FFilling stops that refill from nesting. The paper list depends on
 * whether the chosen printer is a marking printer, and it is rebuilt when that changes or when the
 * language changes.
 */
#include "ui/panels/FmPaperProp.h"

#include "app/BuiltInPapers.h"
#include "app/KelvoraApp.h"
#include "model/LabelPrint.h"
#include "platform/FileLimits.h"
#include "platform/NumberFormat.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/NamedControl.h"
#include "ui/dialogs/PrinterChoice.h"
#include "ui/panels/PanelControls.h"
#include "ui/panels/VecCurrenceEdit.h"
#include "ui/panels/VecIntegerEdit.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Language section for every label, group, switch and button text on this panel.
constexpr QStringView Section = u"PropertyPaper";

} // namespace

TFmPaperProp::TFmPaperProp(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("PropertyPaper"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // With the vertical bar always shown, the content width stays the same whether or not the form
    // overflows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(this);
    auto* body = new QVBoxLayout(content);
    setWidget(content);

    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    body->addLayout(form);
    // Creates a label named labelName, stores it in the member passed by reference and adds it
    // with the field as one form row; UpdateMsg later finds its text by that object name.
    const auto row = [&](const char* labelName, QLabel*& label, QWidget* field) {
        label = NewNamed<QLabel>(content, labelName);
        form->addRow(label, field);
    };
    ComboPrinter = TPanelControls::List(content, "ComboPrinter");
    // Entry 0 of the printer list stands for the default printer; ChoosePrinter and UpdateMsg both
    // rely on that position.
    ComboPrinter->addItems(TPrinterChoice::Entries());
    row("Label_Printer", Label_Printer, ComboPrinter);
    Edit_DPI = NewNamed<TVecIntegerEdit>(content, "Edit_DPI");
    row("Label_DPI", Label_DPI, Edit_DPI);
    ComboPaper = TPanelControls::List(content, "ComboPaper");
    row("Label_Papers", Label_Papers, ComboPaper);
    // Makes a length field, adds it as a row with its label and returns it for storing in a
    // member.
    const auto length = [&](const char* labelName, QLabel*& label, const char* editName) {
        auto* edit = TPanelControls::LengthField(content, editName);
        row(labelName, label, edit);
        return edit;
    };
    Edit_PaperWidth = length("Label_PaperWidth", Label_PaperWidth, "Edit_PaperWidth");
    Edit_PaperHeight = length("Label_PaperHeight", Label_PaperHeight, "Edit_PaperHeight");
    Edit_Width = length("Label_LabelWidth", Label_LabelWidth, "Edit_Width");
    Edit_Height = length("Label_LabelHeight", Label_LabelHeight, "Edit_Height");
    Edit_Left = length("Label_Left", Label_Left, "Edit_Left");
    Edit_Top = length("Label_Top", Label_Top, "Edit_Top");
    Edit_ColumnCount = NewNamed<TVecIntegerEdit>(content, "Edit_ColumnCount");
    row("Label_ColumnCount", Label_ColumnCount, Edit_ColumnCount);
    Edit_RowCount = NewNamed<TVecIntegerEdit>(content, "Edit_RowCount");
    row("Label_RowCount", Label_RowCount, Edit_RowCount);
    Edit_ColumnMargin = length("Label_ColumnMargin", Label_ColumnMargin, "Edit_ColumnMargin");
    Edit_RowMargin = length("Label_RowMargin", Label_RowMargin, "Edit_RowMargin");

    Group_Orientation = NewNamed<QGroupBox>(content, "Group_Orientation");
    auto* orientation = new QHBoxLayout(Group_Orientation);
    // Four radios for 0°, 90°, 180° and 270°. The loop index itself is stored in FRotateAngle, so
    // angle 2 means 180°.
    for (int angle = 0; angle < 4; ++angle) {
        Radio_RotateAngle[angle] = new QRadioButton(QStringLiteral("%1°").arg(angle * 90), Group_Orientation);
        Radio_RotateAngle[angle]->setObjectName(QStringLiteral("Radio_RotateAngle%1").arg(angle));
        orientation->addWidget(Radio_RotateAngle[angle]);
        connect(Radio_RotateAngle[angle], &QRadioButton::clicked, this, [this, angle] {
            // Only a real change records an undo step; Changed(false) leaves the zoom alone.
            if (TLabelPrint* doc = Label(); doc && doc->FRotateAngle != angle) {
                doc->FRotateAngle = angle;
                Changed(false);
            }
        });
    }
    body->addWidget(Group_Orientation);
    Group_Other = NewNamed<QGroupBox>(content, "Group_Other");
    auto* other = new QVBoxLayout(Group_Other);
    Check_PrintRect = NewNamed<QCheckBox>(Group_Other, "Check_PrintRect");
    Check_IsLock = NewNamed<QCheckBox>(Group_Other, "Check_IsLock");
    Check_AutoWidth = NewNamed<QCheckBox>(Group_Other, "Check_AutoWidth");
    Check_AutoHeight = NewNamed<QCheckBox>(Group_Other, "Check_AutoHeight");
    // Each switch is paired with the bool member it writes, so one lambda body serves all four.
    const std::pair<QCheckBox*, bool TLabelPrint::*> switches[] = {
        {Check_PrintRect, &TLabelPrint::FIsPrintRect},
        {Check_IsLock, &TLabelPrint::FIsLock},
        {Check_AutoWidth, &TLabelPrint::FAutoWidth},
        {Check_AutoHeight, &TLabelPrint::FAutoHeight},
    };
    for (const auto& [check, field] : switches) {
        other->addWidget(check);
        // The init-capture copies the member pointer out of the structured binding for the lambda
        // to keep.
        connect(check, &QCheckBox::clicked, this, [this, field = field](bool on) {
            if (TLabelPrint* doc = Label()) {
                doc->*field = on;
                // Switch changes pass zoom, so the canvas keeps its zoom and takes any new size.
                Changed(true);
            }
        });
    }
    body->addWidget(Group_Other);
    ButtonProperty = NewNamed<QPushButton>(content, "ButtonProperty");
    body->addWidget(ButtonProperty);
    body->addStretch(1);

    connect(ComboPrinter, &QComboBox::activated, this, &TFmPaperProp::ChoosePrinter);
    connect(ComboPaper, &QComboBox::activated, this, &TFmPaperProp::ChoosePaper);
    connect(Edit_DPI, &TNumberEdit::Applied, this, &TFmPaperProp::ApplyDpi);
    // Each length edit with the label member it sets and the zoom flag passed to Changed: true for
    // the label's width, height, left and top, false for the paper size and margins.
    const std::tuple<TVecCurrenceEdit*, Fixed4 TLabelPrint::*, bool> lengths[] = {
        {Edit_PaperWidth, &TLabelPrint::FPaperWidth, false},
        {Edit_PaperHeight, &TLabelPrint::FPaperHeight, false},
        {Edit_Width, &TLabelPrint::FWidth, true},
        {Edit_Height, &TLabelPrint::FHeight, true},
        {Edit_Left, &TLabelPrint::FLeft, true},
        {Edit_Top, &TLabelPrint::FTop, true},
        {Edit_ColumnMargin, &TLabelPrint::FColumnMargin, false},
        {Edit_RowMargin, &TLabelPrint::FRowMargin, false},
    };
    for (const auto& [edit, field, zoom] : lengths)
        connect(edit, &TNumberEdit::Applied, this,
                [this, edit = edit, field = field, zoom = zoom] { ApplyLength(edit, field, zoom); });
    connect(Edit_ColumnCount, &TNumberEdit::Applied, this,
            [this] { ApplyCount(Edit_ColumnCount, &TLabelPrint::FColumnCount); });
    connect(Edit_RowCount, &TNumberEdit::Applied, this,
            [this] { ApplyCount(Edit_RowCount, &TLabelPrint::FRowCount); });
    connect(ButtonProperty, &QPushButton::clicked, this, &TFmPaperProp::PropertiesRequested);
    // Registers UpdateMsg with TUiTexts::Follow so the panel is relabelled when the texts change.
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmPaperProp::SetOwnerDesigner(TLabelDesign* designer) {
    // UpdateShow runs once at the end, so the fields show the new canvas's label at once.
    FDesigner = designer;
    // The label may change under the panel: another label, a dialog, auto
    // width after a repaint.
    connect(designer, &TLabelDesign::SelectionChanged, this, &TFmPaperProp::UpdateShow);
    connect(designer, &TLabelDesign::Modified, this, &TFmPaperProp::UpdateShow);
    UpdateShow();
}

TLabelPrint* TFmPaperProp::Label() const {
    // Every handler starts here and does nothing while no designer is set.
    return FDesigner ? FDesigner->LabelPrint() : nullptr;
}

void TFmPaperProp::BuildPaperList() {
    // Rebuilds the paper list for the current printer type and keeps the selected row if it still
    // exists: with row 5 chosen and 3 papers offered, row 2 is selected, and with no papers
    // nothing is selected. The blocker silences the list's signals while it is refilled.
    FPapers = TBuiltInPapers::Offered(TKelvoraApp::GPaper(), FMarking);
    const QSignalBlocker quiet(ComboPaper);
    const int index = ComboPaper->currentIndex();
    ComboPaper->clear();
    for (const TPaperItem& paper : FPapers)
        ComboPaper->addItem(paper.Name);
    ComboPaper->setCurrentIndex(std::min(index, ComboPaper->count() - 1));
}

void TFmPaperProp::UpdateShow() {
    const TLabelPrint* doc = Label();
    setEnabled(doc != nullptr);
    // The panel is disabled without a label. A call made while the controls are being filled
    // returns at once.
    if (!doc || FFilling)
        return;
    FFilling = true;
    // Selects the label's printer entry, then asks whether that printer is a marking printer,
    // which decides which papers are offered.
    const int printer = TPrinterChoice::Select(*ComboPrinter, doc->FIsDefPrinter, doc->FPrinterName);
    const bool marking =
        TBuiltInPapers::IsMarkingPrinter(TPrinterChoice::PrinterName(printer, ComboPrinter->currentText()));
    // The list is rebuilt only when the printer type flips or the list is still empty, so repeated
    // refreshes keep the same entries.
    if (marking != FMarking || ComboPaper->count() == 0) {
        FMarking = marking;
        BuildPaperList();
    }
    // A stored paper index past the list's end selects the last paper, and a negative one selects
    // the first.
    ComboPaper->setCurrentIndex(std::clamp(doc->FPaperIndex, 0, ComboPaper->count() - 1));
    Edit_DPI->setText(QString::number(doc->FDPI));
    const auto show = [](TVecCurrenceEdit* edit, Fixed4 value) {
        edit->setText(TNumberFormat::FormatFixed4(value));
    };
    show(Edit_PaperWidth, doc->FPaperWidth);
    show(Edit_PaperHeight, doc->FPaperHeight);
    show(Edit_Width, doc->FWidth);
    show(Edit_Height, doc->FHeight);
    show(Edit_Left, doc->FLeft);
    show(Edit_Top, doc->FTop);
    show(Edit_ColumnMargin, doc->FColumnMargin);
    show(Edit_RowMargin, doc->FRowMargin);
    Edit_ColumnCount->setText(QString::number(doc->FColumnCount));
    Edit_RowCount->setText(QString::number(doc->FRowCount));
    // An angle outside 0..3 shows as the nearest end: 5 checks 270° and -1 checks 0°.
    Radio_RotateAngle[std::clamp(doc->FRotateAngle, 0, 3)]->setChecked(true);
    Check_PrintRect->setChecked(doc->FIsPrintRect);
    Check_IsLock->setChecked(doc->FIsLock);
    Check_AutoWidth->setChecked(doc->FAutoWidth);
    Check_AutoHeight->setChecked(doc->FAutoHeight);
    FFilling = false;
}

void TFmPaperProp::UpdateMsg() {
    // Each caption's text is looked up in the section by the widget's object name, so the names
    // given in the constructor double as text keys.
    for (QLabel* label : {Label_Printer, Label_DPI, Label_Papers, Label_PaperWidth, Label_PaperHeight,
                          Label_LabelWidth, Label_LabelHeight, Label_Left, Label_Top, Label_ColumnCount,
                          Label_RowCount, Label_ColumnMargin, Label_RowMargin})
        label->setText(TUiTexts::Text(Section, label->objectName()));
    for (QGroupBox* group : {Group_Orientation, Group_Other})
        group->setTitle(TUiTexts::Text(Section, group->objectName()));
    for (QCheckBox* check : {Check_PrintRect, Check_IsLock, Check_AutoWidth, Check_AutoHeight})
        check->setText(TUiTexts::Text(Section, check->objectName()));
    ButtonProperty->setText(TUiTexts::Text(Section, u"ButtonProperty"));
    // Entry 0 is the default printer and takes its text from the GLang section; the other entries
    // are printer names and are left as they are.
    ComboPrinter->setItemText(0, TUiTexts::Text(u"GLang", u"sMsgDefaultPrinter"));
    // The paper list is rebuilt as well, with its selected row kept.
    BuildPaperList();
}

void TFmPaperProp::Changed(bool zoom, bool fit) {
    TLabelPrint* doc = Label();
    if (!doc || !FDesigner)
        return;
    // The undo state is saved first, then the designer redraws and is told of the change. A fit
    // takes precedence over a zoom store when both flags are set.
    doc->SaveCurState();
    FDesigner->DocumentChanged();
    emit FDesigner->Modified();
    if (fit)
        emit FDesigner->ZoomFitRequested();
    else if (zoom)
        emit FDesigner->ZoomStoreRequested();
}

void TFmPaperProp::ApplyLength(TVecCurrenceEdit* edit, Fixed4 TLabelPrint::*field, bool zoom) {
    TLabelPrint* doc = Label();
    if (!doc)
        return;
    // A length that is not a number changes nothing; the field shows the
    // label's value again.
    const auto value = TNumberFormat::ParseFixed4Either(edit->text().trimmed());
    // An equal value is no change, so no undo step is made; the refresh also rewrites the field in
    // the label's own format.
    if (!value || *value == doc->*field) {
        UpdateShow();
        return;
    }
    doc->*field = *value;
    Changed(zoom);
}

void TFmPaperProp::ApplyCount(TVecIntegerEdit* edit, int32_t TLabelPrint::*field) {
    TLabelPrint* doc = Label();
    if (!doc)
        return;
    // A sheet has at least one row and one column of labels.
    const auto value = TNumberFormat::ParseInt32(edit->text().trimmed());
    // An unreadable count becomes 1, and the result is held to at most TFileLimits::LabelsAcross:
    // "0" gives 1, and a count past the limit gives the limit.
    const int32_t count = std::clamp(value.value_or(1), 1, TFileLimits::LabelsAcross);
    if (count == doc->*field) {
        UpdateShow();
        return;
    }
    doc->*field = count;
    Changed(false);
}

void TFmPaperProp::ApplyDpi() {
    TLabelPrint* doc = Label();
    if (!doc)
        return;
    const auto value = TNumberFormat::ParseInt32(Edit_DPI->text().trimmed());
    // Unreadable text or a value below 1 falls back to 200 dpi, and anything above
    // TFileLimits::Dpi is cut to that limit.
    const int32_t dpi = value && *value >= 1 ? std::min(*value, TFileLimits::Dpi) : 200;
    if (dpi == doc->FDPI) {
        UpdateShow();
        return;
    }
    doc->FDPI = dpi;
    // Picture bits are rebuilt for the new resolution before the canvas is redrawn with the zoom
    // kept.
    doc->UpdatePicBits();
    Changed(true);
}

void TFmPaperProp::ChoosePrinter(int index) {
    TLabelPrint* doc = Label();
    if (!doc || index < 0)
        return;
    // The list is set explicitly, so the shown entry matches the stored printer even when this is
    // called directly rather than from the list.
    ComboPrinter->setCurrentIndex(index);
    // Entry 0 is stored as the default-printer flag with an empty name; any other entry stores its
    // text.
    doc->FIsDefPrinter = index == 0;
    doc->FPrinterName = index == 0 ? QString() : ComboPrinter->itemText(index);
    // If the resolution lookup throws, an error is shown and the old DPI stays. The printer choice
    // still stands, and Changed still runs with a fit.
    try {
        doc->FDPI = TPrinterChoice::Dpi(TPrinterChoice::PrinterName(index, ComboPrinter->itemText(index)));
        doc->UpdatePicBits();
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
    Changed(false, true);
}

void TFmPaperProp::ChoosePaper(int index) {
    TLabelPrint* doc = Label();
    // The index is checked against FPapers, since the paper data is read from there rather than
    // from the list widget.
    if (!doc || index < 0 || index >= int(FPapers.size()))
        return;
    const TPaperItem& paper = FPapers[size_t(index)];
    doc->FPaperIndex = index;
    doc->FPaperWidth = paper.PaperWidth;
    doc->FPaperHeight = paper.PaperHeight;
    doc->FWidth = paper.Width;
    doc->FHeight = paper.Height;
    doc->FLeft = paper.Left;
    doc->FTop = paper.Top;
    // A paper with zero or negative counts still gives the label one column and one row.
    doc->FColumnCount = std::max(paper.ColumnCount, 1);
    doc->FRowCount = std::max(paper.RowCount, 1);
    doc->FColumnMargin = paper.ColumnMargin;
    doc->FRowMargin = paper.RowMargin;
    doc->FAutoWidth = paper.AutoWidth;
    doc->FAutoHeight = paper.AutoHeight;
    // A paper changes the label's size, so the canvas keeps its zoom and takes the new size.
    Changed(true);
}
