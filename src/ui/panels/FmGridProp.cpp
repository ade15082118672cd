/*
 * Builds the property panel for a table item. One group holds the frame and inner line widths, row
 * and column counts with step buttons, row-height and column-width texts, four frame-side boxes
 * and two equalise buttons. Each control sends its value to Apply or ApplyLengthField with a
 * TItemProperty, and UpdateShow copies the shown TLabelGrid back into the fields. A count taken
 * from a field never goes below one, and the step buttons never decrement below one either.
 * UpdateState disables the whole group under a lock but then reopens the four step buttons
 * whenever an item is shown.
 */
#include "ui/panels/FmGridProp.h"

#include "items/LabelGrid.h"
#include "ui/panels/PanelForm.h"
#include "ui/panels/VecCurrenceEdit.h"
#include "ui/panels/VecIntegerEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// A text button with an object name; its caption is a literal sign that is never translated.
QToolButton* StepButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QToolButton(parent);
    button->setText(QString::fromLatin1(caption));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A count field under its caption, with its "+" and "-" buttons beside it.
TVecIntegerEdit* CountRow(QFormLayout& form, QLabel*& label, const char* labelName, const char* fieldName,
                          QToolButton*& inc, const char* incName, QToolButton*& dec, const char* decName) {
    QWidget* group = form.parentWidget();
    auto* field = new TVecIntegerEdit(group);
    field->setObjectName(QString::fromLatin1(fieldName));
    // A count needs few digits; the buttons beside it keep the dock narrow.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 10);
    inc = StepButton(group, incName, "+");
    dec = StepButton(group, decName, "-");
    label = new QLabel(group);
    label->setObjectName(QString::fromLatin1(labelName));
    // The buddy ties the caption to the field for keyboard focus.
    label->setBuddy(field);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    // Stretch 1 gives the field the spare width while the buttons keep their size.
    row->addWidget(field, 1);
    row->addWidget(inc);
    row->addWidget(dec);
    form.addRow(label, row);
    return field;
}

} // namespace

TFmGridProp::TFmGridProp(QWidget* parent) : TPropertyPanel(QStringLiteral("PropertyGrid"), parent) {
    SetSizeRefreshes(true);
    QFormLayout* form = TPanelForm::Group(GroupOther, this, "GroupOther");
    txtLineWidthBorder = TPanelForm::Row(*form, FrameWidth, "FrameWidth", new TVecCurrenceEdit(GroupOther),
                                         "txtLineWidthBorder");
    txtLineWidthInner =
        TPanelForm::Row(*form, LineWidth, "LineWidth", new TVecCurrenceEdit(GroupOther), "txtLineWidthInner");

    // Each call fills the caption, the field and both step buttons through its reference
    // parameters.
    txtRowCnt = CountRow(*form, Rows, "Rows", "txtRowCnt", btRowInc, "btRowInc", btRowDec, "btRowDec");
    txtColumnCnt = CountRow(*form, Cols, "Cols", "txtColumnCnt", btColInc, "btColInc", btColDec, "btColDec");

    txtRowHeights =
        TPanelForm::Row(*form, RowHeights, "RowHeights", new QLineEdit(GroupOther), "txtRowHeights");
    txtColumnWidths =
        TPanelForm::Row(*form, ColWidths, "ColWidths", new QLineEdit(GroupOther), "txtColumnWidths");

    // One box a row: side by side they would widen the dock in some languages.
    const auto frame = [&](const char* name) {
        auto* box = new QCheckBox(GroupOther);
        box->setObjectName(QString::fromLatin1(name));
        form->addRow(box);
        return box;
    };
    ckHasTop = frame("ckHasTop");
    ckHasBottom = frame("ckHasBottom");
    ckHasLeft = frame("ckHasLeft");
    ckHasRight = frame("ckHasRight");
    btRowEqual = new QPushButton(GroupOther);
    btRowEqual->setObjectName(QStringLiteral("btRowEqual"));
    form->addRow(btRowEqual);
    btColumnEqual = new QPushButton(GroupOther);
    btColumnEqual->setObjectName(QStringLiteral("btColumnEqual"));
    form->addRow(btColumnEqual);
    AddGroup(GroupOther);

    connect(txtLineWidthBorder, &TNumberEdit::Applied, this, [this] {
        // Only a shown table takes the width; the field and the item's current width go together
        // to ApplyLengthField.
        if (TLabelGrid* grid = Shown())
            ApplyLengthField(TItemProperty::LineWidthBorder, *txtLineWidthBorder, grid->FLineWidthBorder);
    });
    connect(txtLineWidthInner, &TNumberEdit::Applied, this, [this] {
        if (TLabelGrid* grid = Shown())
            ApplyLengthField(TItemProperty::LineWidthInner, *txtLineWidthInner, grid->FLineWidthInner);
    });
    connect(txtRowCnt, &TNumberEdit::Applied, this,
            [this] { Apply(TItemProperty::RowCnt, Count(*txtRowCnt), true); });
    connect(txtColumnCnt, &TNumberEdit::Applied, this,
            [this] { Apply(TItemProperty::ColumnCnt, Count(*txtColumnCnt), true); });
    // Rows take true and columns false; +1 and -1 are the only steps.
    connect(btRowInc, &QToolButton::clicked, this, [this] { Step(true, 1); });
    connect(btRowDec, &QToolButton::clicked, this, [this] { Step(true, -1); });
    connect(btColInc, &QToolButton::clicked, this, [this] { Step(false, 1); });
    connect(btColDec, &QToolButton::clicked, this, [this] { Step(false, -1); });
    connect(txtRowHeights, &QLineEdit::editingFinished, this,
            [this] { Apply(TItemProperty::RowHeights, txtRowHeights->text(), true); });
    connect(txtColumnWidths, &QLineEdit::editingFinished, this,
            [this] { Apply(TItemProperty::ColumnWidths, txtColumnWidths->text()); });
    const auto check = [this](QCheckBox* box, TItemProperty property) {
        // Each box applies its checked state to its own frame side. clicked fires only on the
        // user's click, not on setChecked in UpdateShow.
        connect(box, &QCheckBox::clicked, this, [this, property](bool checked) { Apply(property, checked); });
    };
    check(ckHasTop, TItemProperty::HasTopLine);
    check(ckHasBottom, TItemProperty::HasBottomLine);
    check(ckHasLeft, TItemProperty::HasLeftLine);
    check(ckHasRight, TItemProperty::HasRightLine);
    // The buttons send true on every click; there is no off state to send.
    connect(btRowEqual, &QPushButton::clicked, this, [this] { Apply(TItemProperty::EqualRows, true, true); });
    connect(btColumnEqual, &QPushButton::clicked, this,
            [this] { Apply(TItemProperty::EqualCols, true, true); });
    // Sets the captions before any table is shown.
    UpdateMsg();
}

TLabelGrid* TFmGridProp::Shown() const {
    return dynamic_cast<TLabelGrid*>(OwnerObj);
}

// toInt gives 0 for empty or non-numeric text, so "", "abc", "0" and "-3" all apply 1, while " 7 "
// applies 7.
int32_t TFmGridProp::Count(const TVecIntegerEdit& field) {
    return std::max(field.text().trimmed().toInt(), 1);
}

// Steps from the item's count rather than the field's text. Example: 3 rows and "+" apply 4, while
// 1 row and "-" applies nothing.
void TFmGridProp::Step(bool rows, int step) {
    const TLabelGrid* grid = Shown();
    if (!grid)
        return;
    const int32_t shown = rows ? grid->RowCnt() : grid->ColumnCnt();
    // Decrementing stops at one row or column; incrementing has no upper limit here.
    if (step < 0 && shown <= 1)
        return;
    Apply(rows ? TItemProperty::RowCnt : TItemProperty::ColumnCnt, shown + step, true);
}

void TFmGridProp::UpdateMsg() {
    TPropertyPanel::UpdateMsg();
    GroupOther->setTitle(Text(u"GroupOther"));
    FrameWidth->setText(Text(u"FrameWidth"));
    LineWidth->setText(Text(u"LineWidth"));
    Rows->setText(Text(u"Rows"));
    Cols->setText(Text(u"Cols"));
    RowHeights->setText(Text(u"RowHeights"));
    ColWidths->setText(Text(u"ColWidths"));
    ckHasTop->setText(Text(u"FrameTop"));
    ckHasBottom->setText(Text(u"FrameBottom"));
    ckHasLeft->setText(Text(u"FrameLeft"));
    ckHasRight->setText(Text(u"FrameRight"));
    btRowEqual->setText(Text(u"RowEqual"));
    btColumnEqual->setText(Text(u"ColEqual"));
}

void TFmGridProp::UpdateShow() {
    if (const TLabelGrid* grid = Shown()) {
        txtLineWidthBorder->setText(ShowLength(grid->FLineWidthBorder));
        txtLineWidthInner->setText(ShowLength(grid->FLineWidthInner));
        txtRowCnt->setText(QString::number(grid->RowCnt()));
        txtColumnCnt->setText(QString::number(grid->ColumnCnt()));
        // Heights and widths show in the item's own text form.
        txtRowHeights->setText(grid->RowHeights());
        txtColumnWidths->setText(grid->ColumnWidths());
        ckHasTop->setChecked(grid->FHasTopLine);
        ckHasBottom->setChecked(grid->FHasBottomLine);
        ckHasLeft->setChecked(grid->FHasLeftLine);
        ckHasRight->setChecked(grid->FHasRightLine);
    }
    TPropertyPanel::UpdateShow();
}

void TFmGridProp::UpdateState() {
    TPropertyPanel::UpdateState();
    // The steps stay open under a lock: they still reach the other selected
    // tables that are not locked.
    const bool open = Editable();
    // Disables or enables every widget in the group, captions and step buttons included.
    for (QWidget* control : GroupOther->findChildren<QWidget*>())
        control->setEnabled(open);
    // Order matters: this loop runs after the group loop and overrides it for the four buttons,
    // which close only when no table is shown.
    for (QWidget* step : {btRowInc, btRowDec, btColInc, btColDec})
        step->setEnabled(OwnerObj != nullptr);
}
