/*
 * Builds the panel shared by picture-like items on top of the base property panel. It fits two
 * proportion buttons into the rows of the position group's third and fourth fields. It then adds a
 * group holding the turning buttons and two check boxes, and a group holding a read-only path
 * field and its chooser button. Most clicks pass straight to Apply with an item property; the
 * proportion buttons instead act on the shown item and then call Changed(). UpdateShow copies the
 * shown picture's flags and path into the controls, and UpdateState enables the lockable controls
 * from Editable().
 */
#include "ui/panels/ImagePropPanel.h"

#include "items/LabelPicture.h"
#include "model/LabelPrint.h"
#include "ui/dialogs/FmParaSelect.h"
#include "ui/panels/PanelForm.h"
#include "ui/panels/PanelPictures.h"
#include "ui/panels/VecCurrenceEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace {

// Puts button to the right of a field of the position group's form.
void BesideField(QWidget* field, QWidget* button) {
    // A field that is not in a form layout, or that the form does not hold, leaves row at -1, and
    // the function then does nothing.
    auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout());
    int row = -1;
    QFormLayout::ItemRole role;
    if (form)
        form->getWidgetPosition(field, &row, &role);
    if (row < 0)
        return;
    // takeRow detaches the row without deleting its widgets, and the caller owns the two
    // QLayoutItem wrappers; the unique_ptrs delete only those wrappers.
    const QFormLayout::TakeRowResult taken = form->takeRow(row);
    // The layout items go; the caption and the field stay.
    const std::unique_ptr<QLayoutItem> caption(taken.labelItem), fieldItem(taken.fieldItem);
    auto* pair = new QHBoxLayout;
    pair->addWidget(field, 1);
    pair->addWidget(button);
    // The row goes back at the same index, so the order of the form's rows is kept; the field
    // takes the stretch of the pair and the button keeps its own width.
    form->insertRow(row, caption ? caption->widget() : nullptr, pair);
}

QToolButton* ProportionsButton(QWidget* parent, const char* name, bool horizontal) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(TPanelPictures::KeepProportions(horizontal));
    button->setAutoRaise(true);
    return button;
}

} // namespace

TImagePropPanel::TImagePropPanel(TItemProperty pathPara, QWidget* parent)
    : TPropertyPanel(QStringLiteral("PropertyImage"), parent), ChoosePara(&TFmParaSelect::Choose),
      FPathPara(pathPara) {
    const QList<QWidget*> position = PositionControls();
    // Each button is created in its field's parent widget before BesideField moves it into the
    // layout beside that field.
    bt1 = ProportionsButton(position[2]->parentWidget(), "bt1", true);
    bt2 = ProportionsButton(position[3]->parentWidget(), "bt2", false);
    BesideField(position[2], bt1);
    BesideField(position[3], bt2);

    // FOtherForm is kept so that a kind can add its own rows through OtherForm() below these four.
    FOtherForm = TPanelForm::Group(GroupOther, this, "GroupOther");
    bt3 = new QPushButton(GroupOther);
    bt3->setObjectName(QStringLiteral("bt3"));
    bt4 = new QPushButton(GroupOther);
    bt4->setObjectName(QStringLiteral("bt4"));
    // One above the other: side by side they would widen the dock in some languages.
    FOtherForm->addRow(bt3);
    FOtherForm->addRow(bt4);
    ckIsBlack = new QCheckBox(GroupOther);
    ckIsBlack->setObjectName(QStringLiteral("ckIsBlack"));
    FOtherForm->addRow(ckIsBlack);
    ckIsJustShow = new QCheckBox(GroupOther);
    ckIsJustShow->setObjectName(QStringLiteral("ckIsJustShow"));
    FOtherForm->addRow(ckIsJustShow);
    AddGroup(GroupOther);

    QFormLayout* pathForm = TPanelForm::Group(GroupBoxPathPara, this, "GroupBoxPathPara");
    txtPathPara = new QLineEdit(GroupBoxPathPara);
    txtPathPara->setObjectName(QStringLiteral("txtPathPara"));
    txtPathPara->setReadOnly(true);
    ButtonSelectPara = new QPushButton(GroupBoxPathPara);
    ButtonSelectPara->setObjectName(QStringLiteral("ButtonSelectPara"));
    auto* path = new QHBoxLayout;
    path->addWidget(txtPathPara, 1);
    path->addWidget(ButtonSelectPara);
    pathForm->addRow(path);
    AddGroup(GroupBoxPathPara);
    // Only these three, plus any control a kind adds with AddLockedControl, follow the lock in
    // UpdateState.
    FLockedControls << bt1 << bt2 << ckIsJustShow;

    // bt1 makes the width follow the height through SyncWidth; bt2 makes the height follow through
    // SyncHeight.
    connect(bt1, &QToolButton::clicked, this, [this] { KeepProportions(true); });
    connect(bt2, &QToolButton::clicked, this, [this] { KeepProportions(false); });
    connect(bt3, &QPushButton::clicked, this, [this] { Apply(TItemProperty::Rotate, true, true); });
    connect(bt4, &QPushButton::clicked, this, [this] { Apply(TItemProperty::Rotate2, true, true); });
    connect(ckIsBlack, &QCheckBox::clicked, this,
            [this](bool checked) { Apply(TItemProperty::IsBlack, checked); });
    connect(ckIsJustShow, &QCheckBox::clicked, this,
            [this](bool checked) { Apply(TItemProperty::IsJustShow, checked); });
    connect(ButtonSelectPara, &QPushButton::clicked, this, &TImagePropPanel::SelectPara);
}

TLabelPicture* TImagePropPanel::Shown() const {
    return dynamic_cast<TLabelPicture*>(OwnerObj);
}

void TImagePropPanel::UpdateMsg() {
    TPropertyPanel::UpdateMsg();
    GroupOther->setTitle(Text(u"GroupOther"));
    bt3->setText(Text(u"RotateRight"));
    bt4->setText(Text(u"RotateLeft"));
    ckIsBlack->setText(Text(u"Convert"));
    ckIsJustShow->setText(Text(u"JustShow"));
    GroupBoxPathPara->setTitle(Text(u"GroupBoxPathPara"));
    ButtonSelectPara->setText(Text(u"ButtonSelectPara"));
}

void TImagePropPanel::UpdateShow() {
    // With no picture shown, the three controls keep what they last showed; the base UpdateShow
    // still runs afterwards.
    if (const TLabelPicture* picture = Shown()) {
        ckIsBlack->setChecked(picture->FIsBlack);
        ckIsJustShow->setChecked(picture->FIsJustShow);
        txtPathPara->setText(picture->FPathPara);
    }
    TPropertyPanel::UpdateShow();
}

void TImagePropPanel::UpdateState() {
    TPropertyPanel::UpdateState();
    // Turning, the black box and the parameter stay open under a lock: they
    // still reach the other selected items that are not locked.
    const bool open = Editable();
    // This loop runs after the base UpdateState, so Editable() decides the final enabled state of
    // these controls.
    for (QWidget* control : FLockedControls)
        control->setEnabled(open);
}

void TImagePropPanel::KeepProportions(bool width) {
    TLabelPicture* picture = Shown();
    // A click needs both a shown picture and its owner; if either is missing, the click does
    // nothing.
    if (!picture || !picture->Owner())
        return;
    if (width)
        picture->SyncWidth();
    else
        picture->SyncHeight();
    // The picture's bits are rebuilt after the size changes, and Changed() then reports the edit.
    // Only the shown item is resized, not the other selected ones.
    picture->UpdatePicBits();
    Changed();
}

void TImagePropPanel::SelectPara() {
    // If ChoosePara is empty, or the item has no owning document, the path stays as it is.
    if (!OwnerObj || !OwnerObj->Owner() || !ChoosePara)
        return;
    const std::optional<QString> name = ChoosePara(*OwnerObj->Owner(), this);
    // A cancelled choice gives no value, so neither the field nor the items change.
    if (!name)
        return;
    // The field shows the name at once; Apply then passes the name with FPathPara, the property
    // the kind gave the constructor.
    txtPathPara->setText(*name);
    Apply(FPathPara, *name);
}
