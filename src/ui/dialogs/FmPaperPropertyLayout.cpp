// The label properties dialog's controls, their places and their texts.
#include "ui/dialogs/FmPaperProperty.h"

#include "ui/dialogs/FmPaperName.h"
#include "ui/dialogs/NamedControl.h"
#include "ui/dialogs/OkCancelButtons.h"
#include "ui/dialogs/PaperPreview.h"
#include "ui/dialogs/PrinterChoice.h"
#include "ui/panels/VecCurrenceEdit.h"
#include "ui/panels/VecIntegerEdit.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// UpdateMsg looks up every caption under this section. For groups, labels, buttons and checks the
// key is the control's object name, so changing an object name changes the text it shows.
constexpr QStringView Section = u"FmPaperProperty";

} // namespace

// Builds the widgets and layouts of both tabs and connects their signals, but sets no text.
// UpdateMsg, which also builds the paper list, uses every control created here and so must run
// after this.
void TFmPaperProperty::CreateControls() {
    PageControl = NewNamed<QTabWidget>(this, "PageControl");
    TabSheet_Paper = NewNamed<QWidget>(PageControl, "TabSheet_Paper");
    TabSheet_Other = NewNamed<QWidget>(PageControl, "TabSheet_Other");
    // Both tabs start with empty titles. UpdateMsg sets them by index, 0 for paper and 1 for
    // other, so the order of these two calls matters.
    PageControl->addTab(TabSheet_Paper, QString());
    PageControl->addTab(TabSheet_Other, QString());

    // The printer and its resolution.
    Group_Printer = NewNamed<QGroupBox>(TabSheet_Paper, "Group_Printer");
    Label_Printer = NewNamed<QLabel>(Group_Printer, "Label_Printer");
    ComboPrinter = NewNamed<QComboBox>(Group_Printer, "ComboPrinter");
    // UpdateMsg later replaces the text of item 0 with the default-printer text, so that entry has
    // to come first in this list.
    ComboPrinter->addItems(TPrinterChoice::Entries());
    ComboPrinter->setMinimumWidth(220);
    Label_DPI = NewNamed<QLabel>(Group_Printer, "Label_DPI");
    Edit_DPI = NewNamed<TVecIntegerEdit>(Group_Printer, "Edit_DPI");
    Edit_DPI->setMaximumWidth(90);
    btSyncDPI = NewNamed<QPushButton>(Group_Printer, "btSyncDPI");
    btSyncDPI->setAutoDefault(false);
    Action_PrinterProperty = NewNamed<QPushButton>(Group_Printer, "Action_PrinterProperty");
    Action_PrinterProperty->setAutoDefault(false);
    auto* printer = new QGridLayout(Group_Printer);
    printer->addWidget(Label_Printer, 0, 0);
    printer->addWidget(Label_DPI, 1, 0);
    printer->addWidget(Edit_DPI, 1, 1);
    printer->addWidget(btSyncDPI, 1, 2, Qt::AlignLeft);
    // Column 3 takes up all extra width, so the DPI field and the sync button keep their natural
    // size. The printer combo and the properties button span columns 1 to 3.
    printer->addWidget(Action_PrinterProperty, 2, 1, 1, 3);
    printer->setColumnStretch(3, 1);
    printer->addWidget(ComboPrinter, 0, 1, 1, 3);

    // The paper library, the templates and the sizes.
    Group_Paper = NewNamed<QGroupBox>(TabSheet_Paper, "Group_Paper");
    Label_Papers = NewNamed<QLabel>(Group_Paper, "Label_Papers");
    ComboPaper = NewNamed<QComboBox>(Group_Paper, "ComboPaper");
    ComboPaper->setMinimumWidth(200);
    ActionAddPaper = NewNamed<QPushButton>(Group_Paper, "ActionAddPaper");
    ActionDeletePaper = NewNamed<QPushButton>(Group_Paper, "ActionDeletePaper");
    ActionAddPaper->setAutoDefault(false);
    ActionDeletePaper->setAutoDefault(false);
    Label_Templates = NewNamed<QLabel>(Group_Paper, "Label_Templates");
    Edit_TemplateFilter = NewNamed<QLineEdit>(Group_Paper, "Edit_TemplateFilter");
    Edit_TemplateFilter->setClearButtonEnabled(true);
    ComboTemplate = NewNamed<QComboBox>(Group_Paper, "ComboTemplate");
    // The combo is sized for 30 characters rather than for its longest entry, so a long template
    // name does not widen the dialog.
    ComboTemplate->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboTemplate->setMinimumContentsLength(30);
    ComboTemplate->setMaxVisibleItems(20);
    auto* paper = new QGridLayout(Group_Paper);
    auto* papers = new QHBoxLayout;
    papers->addWidget(ComboPaper, 1);
    papers->addWidget(ActionAddPaper);
    papers->addWidget(ActionDeletePaper);
    paper->addWidget(Label_Papers, 0, 0);
    // The row spans five columns to line up with the length rows below. Those rows use six
    // columns: caption, field and unit, twice.
    paper->addLayout(papers, 0, 1, 1, 5);
    paper->addWidget(Label_Templates, 1, 0);
    paper->addWidget(Edit_TemplateFilter, 1, 1, 1, 5);
    paper->addWidget(ComboTemplate, 2, 1, 1, 5);
    // The three template controls are shown only when TSheetTemplates::InstalledFolder is not
    // empty. When hidden they still exist, so code that uses them needs no check.
    const bool templates = !TSheetTemplates::InstalledFolder().isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(Label_Templates), static_cast<QWidget*>(Edit_TemplateFilter),
                       static_cast<QWidget*>(ComboTemplate)})
        w->setVisible(templates);

    // A length field with its caption before and its unit after.
    const auto length = [this](QGridLayout* grid, int row, int column, const char* labelName, QLabel*& label,
                               const char* editName, QWidget* parent) {
        // The caption is returned through the reference parameter and the field as the return
        // value. The unit label has no name and is kept in FUnits, where UpdateMsg gives it the mm
        // text. Each call fills three grid columns starting at the given column; for example,
        // column 3 puts the caption at 3, the field at 4 and the unit at 5.
        label = NewNamed<QLabel>(parent, labelName);
        auto* edit = NewNamed<TVecCurrenceEdit>(parent, editName);
        edit->setMaximumWidth(90);
        auto* unit = new QLabel(parent);
        FUnits << unit;
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        grid->addWidget(unit, row, column + 2);
        // Each length the user applies redraws the preview.
        connect(edit, &TNumberEdit::Applied, this, &TFmPaperProperty::UpdatePreview);
        return edit;
    };
    // Rows 3 to 5 pair paper width with paper height, label width with label height, and left with
    // top; the second item of each pair starts at column 3.
    Edit_PaperWidth =
        length(paper, 3, 0, "Label_PaperWidth", Label_PaperWidth, "Edit_PaperWidth", Group_Paper);
    Edit_PaperHeight =
        length(paper, 3, 3, "Label_PaperHeight", Label_PaperHeight, "Edit_PaperHeight", Group_Paper);
    Edit_Width = length(paper, 4, 0, "Label_LabelWidth", Label_LabelWidth, "Edit_Width", Group_Paper);
    Edit_Height = length(paper, 4, 3, "Label_LabelHeight", Label_LabelHeight, "Edit_Height", Group_Paper);
    Edit_Left = length(paper, 5, 0, "Label_Left", Label_Left, "Edit_Left", Group_Paper);
    Edit_Top = length(paper, 5, 3, "Label_Top", Label_Top, "Edit_Top", Group_Paper);

    // Rows, columns and gaps.
    Group_Layout = NewNamed<QGroupBox>(TabSheet_Paper, "Group_Layout");
    auto* layout = new QGridLayout(Group_Layout);
    Label_ColumnCount = NewNamed<QLabel>(Group_Layout, "Label_ColumnCount");
    Edit_ColumnCount = NewNamed<TVecIntegerEdit>(Group_Layout, "Edit_ColumnCount");
    Label_RowCount = NewNamed<QLabel>(Group_Layout, "Label_RowCount");
    Edit_RowCount = NewNamed<TVecIntegerEdit>(Group_Layout, "Edit_RowCount");
    // The two count fields get the same width and the same preview refresh as the lengths, but
    // they have no unit label.
    for (TVecIntegerEdit* count : {Edit_ColumnCount, Edit_RowCount}) {
        count->setMaximumWidth(90);
        connect(count, &TNumberEdit::Applied, this, &TFmPaperProperty::UpdatePreview);
    }
    layout->addWidget(Label_ColumnCount, 0, 0);
    layout->addWidget(Edit_ColumnCount, 0, 1);
    layout->addWidget(Label_RowCount, 0, 3);
    layout->addWidget(Edit_RowCount, 0, 4);
    // The gaps use the same helper in the layout grid, so their unit labels also go into FUnits.
    Edit_ColumnMargin =
        length(layout, 1, 0, "Label_ColumnMargin", Label_ColumnMargin, "Edit_ColumnMargin", Group_Layout);
    Edit_RowMargin = length(layout, 1, 3, "Label_RowMargin", Label_RowMargin, "Edit_RowMargin", Group_Layout);

    // The preview and the two size lines.
    GroupPreview = NewNamed<QGroupBox>(TabSheet_Paper, "GroupPreview");
    Image1 = NewNamed<TPaperPreview>(GroupPreview, "Image1");
    Label_PaperSize = NewNamed<QLabel>(GroupPreview, "Label_PaperSize");
    Label_LabelSize = NewNamed<QLabel>(GroupPreview, "Label_LabelSize");
    Edit_PaperSize = NewNamed<QLabel>(GroupPreview, "Edit_PaperSize");
    Edit_LabelSize = NewNamed<QLabel>(GroupPreview, "Edit_LabelSize");
    auto* preview = new QGridLayout(GroupPreview);
    preview->addWidget(Image1, 0, 0, 1, 2);
    preview->addWidget(Label_PaperSize, 1, 0);
    preview->addWidget(Edit_PaperSize, 1, 1);
    preview->addWidget(Label_LabelSize, 2, 0);
    preview->addWidget(Edit_LabelSize, 2, 1);
    // The preview image gets all extra height, and the column holding the size texts gets all
    // extra width.
    preview->setRowStretch(0, 1);
    preview->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(Group_Printer);
    left->addWidget(Group_Paper);
    left->addWidget(Group_Layout);
    left->addStretch(1);
    auto* paperTab = new QHBoxLayout(TabSheet_Paper);
    paperTab->addLayout(left);
    // The preview group takes any extra width of the tab. The stretch in the left column keeps the
    // three groups packed at the top.
    paperTab->addWidget(GroupPreview, 1);

    // The other tab: rotation and switches.
    Group_Orientation = NewNamed<QGroupBox>(TabSheet_Other, "Group_Orientation");
    auto* orientation = new QHBoxLayout(Group_Orientation);
    // The index counts quarter turns: index 2 is captioned "180°" and named Radio_RotateAngle2.
    // These captions are set only here, because UpdateMsg does not touch them.
    for (int angle = 0; angle < 4; ++angle) {
        Radio_RotateAngle[angle] = new QRadioButton(QStringLiteral("%1°").arg(angle * 90), Group_Orientation);
        Radio_RotateAngle[angle]->setObjectName(QStringLiteral("Radio_RotateAngle%1").arg(angle));
        orientation->addWidget(Radio_RotateAngle[angle]);
    }
    orientation->addStretch(1);
    // Checking 0° means one angle is selected before any label has filled the fields.
    Radio_RotateAngle[0]->setChecked(true);
    Group_Other = NewNamed<QGroupBox>(TabSheet_Other, "Group_Other");
    auto* other = new QVBoxLayout(Group_Other);
    Check_PrintRect = NewNamed<QCheckBox>(Group_Other, "Check_PrintRect");
    Check_IsLock = NewNamed<QCheckBox>(Group_Other, "Check_IsLock");
    Check_AutoWidth = NewNamed<QCheckBox>(Group_Other, "Check_AutoWidth");
    Check_AutoHeight = NewNamed<QCheckBox>(Group_Other, "Check_AutoHeight");
    for (QCheckBox* check : {Check_PrintRect, Check_IsLock, Check_AutoWidth, Check_AutoHeight})
        other->addWidget(check);
    auto* otherTab = new QVBoxLayout(TabSheet_Other);
    otherTab->addWidget(Group_Orientation);
    otherTab->addWidget(Group_Other);
    otherTab->addStretch(1);

    // The tab widget is placed in a layout that TOkCancelButtons::Create completes with OK and
    // Cancel. The buttons it returns are kept so UpdateMsg can set their texts.
    auto* content = new QVBoxLayout;
    content->addWidget(PageControl);
    const auto buttons =
        TOkCancelButtons::Create(this, content, QStringLiteral("ActionOK"), QStringLiteral("ActionCancel"));
    ActionOK = buttons.OK;
    ActionCancel = buttons.Cancel;

    // Using activated rather than currentIndexChanged means only a choice by the user runs the
    // handler; setting the index from code does not.
    connect(ComboPrinter, &QComboBox::activated, this, &TFmPaperProperty::ChoosePrinter);
    connect(btSyncDPI, &QPushButton::clicked, this, &TFmPaperProperty::SyncDPI);
    connect(Action_PrinterProperty, &QPushButton::clicked, this,
            [this] { TPrinterChoice::ShowProperties(this, ChosenPrinter()); });
    connect(ComboPaper, &QComboBox::activated, this, &TFmPaperProperty::ChoosePaper);
    connect(ActionAddPaper, &QPushButton::clicked, this, [this] {
        // Ask returns no name when cancelled, and then nothing is added.
        if (const auto name = TFmPaperName::Ask(this))
            AddUserPaper(*name);
    });
    connect(ActionDeletePaper, &QPushButton::clicked, this, &TFmPaperProperty::DeleteUserPaper);
    // The list is filtered again on every change of the text, including changes made from code.
    connect(Edit_TemplateFilter, &QLineEdit::textChanged, this, &TFmPaperProperty::FilterTemplates);
    connect(ComboTemplate, &QComboBox::activated, this, &TFmPaperProperty::ChooseTemplate);
    // Toggling auto width redraws the preview; the other three switches do not.
    connect(Check_AutoWidth, &QCheckBox::toggled, this, &TFmPaperProperty::UpdatePreview);
}

// Sets every caption from the Section texts. A control added to one of these lists needs a text
// entry keyed by its object name.
void TFmPaperProperty::UpdateMsg() {
    const auto text = [](QStringView key) { return TUiTexts::Text(Section, key); };
    setWindowTitle(text(u"Caption"));
    PageControl->setTabText(0, text(u"TabSheet_Paper"));
    PageControl->setTabText(1, text(u"TabSheet_Other"));
    for (QGroupBox* group :
         {Group_Printer, Group_Paper, Group_Layout, GroupPreview, Group_Orientation, Group_Other})
        group->setTitle(text(group->objectName()));
    for (QLabel* label :
         {Label_Printer, Label_DPI, Label_Papers, Label_Templates, Label_PaperWidth, Label_PaperHeight,
          Label_LabelWidth, Label_LabelHeight, Label_Left, Label_Top, Label_ColumnCount, Label_RowCount,
          Label_ColumnMargin, Label_RowMargin, Label_PaperSize, Label_LabelSize})
        label->setText(text(label->objectName()));
    // Every unit label shows the same millimetre text.
    for (QLabel* unit : FUnits)
        unit->setText(text(u"Msg_mm"));
    for (QPushButton* button :
         {btSyncDPI, Action_PrinterProperty, ActionAddPaper, ActionDeletePaper, ActionOK, ActionCancel})
        button->setText(text(button->objectName()));
    for (QCheckBox* check : {Check_PrintRect, Check_IsLock, Check_AutoWidth, Check_AutoHeight})
        check->setText(text(check->objectName()));
    Edit_TemplateFilter->setPlaceholderText(text(u"sMsgTemplateFilter"));
    // This text comes from the GLang section, not from this dialog's section.
    ComboPrinter->setItemText(0, TUiTexts::Text(u"GLang", u"sMsgDefaultPrinter"));
    // The built-in papers are named in the interface's language.
    BuildPaperList(ComboPaper->currentIndex());
}
