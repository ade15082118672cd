/*
 * Builds the text item's panel in one font group: font name and size lists, four length fields,
 * button rows for character direction, horizontal and vertical alignment, bold, italic and
 * underline, and four switches. Most controls call the base's Apply with the refresh flag set.
 * Length fields go through ApplyLengthOrZero, which also updates the rulers, and the font name is
 * written straight to the item, whose box is then refitted by ChangeSizeByFontSize. UpdateShow
 * mirrors the shown text item into the controls, and UpdateState enables the list from
 * EditControls while Editable() holds.
 */
#include "ui/panels/FmTextProp.h"

#include "app/GLang.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"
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

namespace {

// A row of buttons, left-aligned in the form's field column.
QWidget* ButtonRow(QWidget* parent, std::initializer_list<QToolButton*> buttons) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    // Zero margins keep the buttons flush with the field column, and the stretch below takes up
    // the spare width.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QToolButton* button : buttons)
        layout->addWidget(button);
    layout->addStretch(1);
    return row;
}

} // namespace

TFmTextProp::TFmTextProp(QWidget* parent) : TPropertyPanel(QStringLiteral("PropertyText"), parent) {
    setObjectName(QStringLiteral("FmTextProp"));
    GroupFont = new QGroupBox(this);
    GroupFont->setObjectName(QStringLiteral("GroupFont"));
    auto* form = new QFormLayout(GroupFont);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    // Captions are kept in members because UpdateMsg sets each one's text.
    const auto label = [&](const char* name) {
        auto* caption = new QLabel(GroupFont);
        caption->setObjectName(QString::fromLatin1(name));
        return caption;
    };
    const auto field = [this](const char* name) { return TPanelControls::LengthField(GroupFont, name); };
    txtFontName = TPanelControls::List(GroupFont, "txtFontName");
    // The font list spans the whole row, without a caption.
    form->addRow(txtFontName);
    ckFontSize = TPanelControls::List(GroupFont, "ckFontSize");
    form->addRow(FontSize = label("FontSize"), ckFontSize);
    form->addRow(FontHeight = label("FontHeight"), txtFontHeight = field("txtFontHeight"));
    form->addRow(FontWidth = label("FontWidth"), txtFontWidth = field("txtFontWidth"));
    form->addRow(FontGap = label("FontGap"), txtCharSpace = field("txtCharSpace"));
    form->addRow(LineGap = label("LineGap"), txtLineSpace = field("txtLineSpace"));

    // Button i uses TPanelIcons::Face(i) and sends i as CharFace, so the name order must match the
    // face numbering.
    const char* faceNames[] = {"btFontD_up", "btFontD_left", "btFontD_down", "btFontD_right"};
    for (int i = 0; i < 4; ++i)
        btFontD[i] = TPanelControls::StateButton(GroupFont, faceNames[i], TPanelIcons::Face(i));
    form->addRow(Orientation = label("Orientation"),
                 ButtonRow(GroupFont, {btFontD[0], btFontD[1], btFontD[2], btFontD[3]}));
    const char* hNames[] = {"btHAlign_left", "btHAlign_center", "btHAlign_right"};
    const char* vNames[] = {"btVAlign_top", "btVAlign_center", "btVAlign_bottom"};
    for (int i = 0; i < 3; ++i) {
        btHAlign[i] = TPanelControls::StateButton(GroupFont, hNames[i], TPanelIcons::HAlign(i));
        btVAlign[i] = TPanelControls::StateButton(GroupFont, vNames[i], TPanelIcons::VAlign(i));
    }
    form->addRow(AlignH = label("AlignH"), ButtonRow(GroupFont, {btHAlign[0], btHAlign[1], btHAlign[2]}));
    form->addRow(AlignV = label("AlignV"), ButtonRow(GroupFont, {btVAlign[0], btVAlign[1], btVAlign[2]}));
    btBold = TPanelControls::StateButton(GroupFont, "btBold", TPanelIcons::Style(0));
    btItalic = TPanelControls::StateButton(GroupFont, "btItalic", TPanelIcons::Style(1));
    btUnderLine = TPanelControls::StateButton(GroupFont, "btUnderLine", TPanelIcons::Style(2));
    form->addRow(FontStyle = label("FontStyle"), ButtonRow(GroupFont, {btBold, btItalic, btUnderLine}));

    const auto check = [&](const char* name) {
        auto* box = new QCheckBox(GroupFont);
        box->setObjectName(QString::fromLatin1(name));
        form->addRow(box);
        return box;
    };
    ckWordWrap = check("ckWordWrap");
    cbAutoWidth = check("cbAutoWidth");
    cbAutoHeight = check("cbAutoHeight");
    cbAutoSmall = check("cbAutoSmall");
    AddGroup(GroupFont);

    connect(txtFontName, &QComboBox::activated, this, [this] { ApplyFontName(); });
    // The size list's index itself is applied as the font size value.
    connect(ckFontSize, &QComboBox::activated, this,
            [this](int index) { Apply(TItemProperty::FontSize, int32_t(index), true); });
    const std::pair<TVecCurrenceEdit*, TItemProperty> lengths[] = {
        {txtFontHeight, TItemProperty::FontHeight},
        {txtFontWidth, TItemProperty::FontWidth},
        {txtCharSpace, TItemProperty::CharSpace},
        {txtLineSpace, TItemProperty::LineSpace},
    };
    // Each length field applies its value through ApplyLengthOrZero, so an unreadable field still
    // applies a value.
    for (const auto& [edit, property] : lengths)
        connect(edit, &TNumberEdit::Applied, this,
                [this, edit = edit, property = property] { ApplyLengthOrZero(property, *edit); });
    // Each button's index is the value applied for its property, and the whole panel is refreshed
    // after.
    for (int i = 0; i < 4; ++i)
        connect(btFontD[i], &QToolButton::clicked, this,
                [this, i] { Apply(TItemProperty::CharFace, int32_t(i), true); });
    for (int i = 0; i < 3; ++i) {
        connect(btHAlign[i], &QToolButton::clicked, this,
                [this, i] { Apply(TItemProperty::HAlign, int32_t(i), true); });
        connect(btVAlign[i], &QToolButton::clicked, this,
                [this, i] { Apply(TItemProperty::VAlign, int32_t(i), true); });
    }
    connect(btBold, &QToolButton::clicked, this,
            [this] { Toggle(TItemProperty::FontWeight, Shown() && Shown()->FFontWeight == 800); });
    connect(btItalic, &QToolButton::clicked, this,
            [this] { Toggle(TItemProperty::Italic, Shown() && Shown()->FItalic); });
    connect(btUnderLine, &QToolButton::clicked, this,
            [this] { Toggle(TItemProperty::UnderLine, Shown() && Shown()->FUnderLine); });
    const std::pair<QCheckBox*, TItemProperty> checks[] = {
        {ckWordWrap, TItemProperty::WordWrap},
        {cbAutoWidth, TItemProperty::AutoWidth},
        {cbAutoHeight, TItemProperty::AutoHeight},
        {cbAutoSmall, TItemProperty::AutoSmall},
    };
    // Each switch can turn another off and refit the box: all refresh.
    for (const auto& [box, property] : checks)
        connect(box, &QCheckBox::clicked, this,
                [this, property = property](bool on) { Apply(property, on, true); });
    // The calls are qualified, so this class's versions run; the controls get their text and
    // enabled state before the panel is first shown.
    TFmTextProp::UpdateMsg();
    TFmTextProp::UpdateState();
}

TLabelText* TFmTextProp::Shown() const {
    return dynamic_cast<TLabelText*>(OwnerObj);
}

void TFmTextProp::UpdateMsg() {
    TPropertyPanel::UpdateMsg();
    GroupFont->setTitle(Text(u"GroupFont"));
    FontSize->setText(Text(u"FontSize"));
    FontHeight->setText(Text(u"FontHeight"));
    FontWidth->setText(Text(u"FontWidth"));
    FontGap->setText(Text(u"FontGap"));
    LineGap->setText(Text(u"LineGap"));
    Orientation->setText(Text(u"Orientation"));
    AlignH->setText(Text(u"AlignH"));
    AlignV->setText(Text(u"AlignV"));
    FontStyle->setText(Text(u"FontStyle"));
    ckWordWrap->setText(Text(u"WordWrap"));
    cbAutoWidth->setText(Text(u"cbAutoWidth"));
    cbAutoHeight->setText(Text(u"cbAutoHeight"));
    cbAutoSmall->setText(Text(u"cbAutoSmall"));
    TPanelControls::SetEntries(*ckFontSize, TGLang::Current().List(Section(), u"ckFontSize"));
}

void TFmTextProp::UpdateShow() {
    if (const TLabelText* text = Shown()) {
        TPanelControls::ShowFontName(*txtFontName, text->FFontName);
        // A stored size index past the list's entries clears the selection (-1) rather than
        // selecting another entry.
        ckFontSize->setCurrentIndex(text->FFontSizeIndex < ckFontSize->count() ? text->FFontSizeIndex : -1);
        txtFontHeight->setText(ShowLength(text->FFontHeight));
        txtFontWidth->setText(ShowLength(text->FFontWidth));
        txtCharSpace->setText(ShowLength(text->FCharSpace));
        txtLineSpace->setText(ShowLength(text->FLineSpace));
        ckWordWrap->setChecked(text->FWordWrap);
        cbAutoWidth->setChecked(text->FAutoWidth);
        cbAutoHeight->setChecked(text->FAutoHeight);
        cbAutoSmall->setChecked(text->FAutoSmall);
        // Exactly one face button is checked for faces 0..3, and none for any other value.
        for (int i = 0; i < 4; ++i)
            btFontD[i]->setChecked(text->FCharFace == i);
        // Values outside 0..2 act as 0.
        const int h = text->FHAlign >= 0 && text->FHAlign <= 2 ? text->FHAlign : 0;
        // The vertical alignment is clamped the same way as the horizontal.
        const int v = text->FVAlign >= 0 && text->FVAlign <= 2 ? text->FVAlign : 0;
        for (int i = 0; i < 3; ++i) {
            btHAlign[i]->setChecked(h == i);
            btVAlign[i]->setChecked(v == i);
        }
        // Bold shows as pressed only at weight exactly 800.
        btBold->setChecked(text->FFontWeight == 800);
        btItalic->setChecked(text->FItalic);
        btUnderLine->setChecked(text->FUnderLine);
    }
    // The base's UpdateShow runs after, even when no text item is shown.
    TPropertyPanel::UpdateShow();
}

QList<QWidget*> TFmTextProp::EditControls() const {
    // Lists all 23 input controls: the 13 named here, four face buttons and three buttons for each
    // alignment. A control missing from this list does not follow the lock.
    QList<QWidget*> controls{txtFontName,  ckFontSize, txtFontHeight, txtFontWidth, txtCharSpace,
                             txtLineSpace, ckWordWrap, cbAutoWidth,   cbAutoHeight, cbAutoSmall,
                             btBold,       btItalic,   btUnderLine};
    for (QToolButton* button : btFontD)
        controls << button;
    for (int i = 0; i < 3; ++i)
        controls << btHAlign[i] << btVAlign[i];
    return controls;
}

void TFmTextProp::UpdateState() {
    TPropertyPanel::UpdateState();
    const bool open = Editable();
    // Controls are enabled one by one rather than through the group, so the captions and the group
    // box itself stay enabled.
    for (QWidget* control : EditControls())
        control->setEnabled(open);
}

void TFmTextProp::ApplyLengthOrZero(TItemProperty property, const TVecCurrenceEdit& field) {
    // The box follows the font: the position fields and rulers show its new size.
    Apply(property, Length(field).value_or(Fixed4()), true);
    // The rulers are updated only while a designer is set.
    if (OwnerDesigner)
        OwnerDesigner->UpdateRuler();
}

void TFmTextProp::ApplyFontName() {
    TLabelText* text = Shown();
    // Skipped with no text item, no owner or a locked panel. This path writes the field itself
    // rather than going through Apply.
    if (!text || !text->Owner() || !Editable())
        return;
    text->FFontName = txtFontName->currentText();
    // The box is refitted to the new font before Changed records and redraws it.
    text->ChangeSizeByFontSize();
    Changed();
}

void TFmTextProp::Toggle(TItemProperty property, bool shownHas) {
    // Sends the opposite of the shown state, with the whole panel refreshed.
    Apply(property, !shownHas, true);
}
