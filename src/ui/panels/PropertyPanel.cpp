/*
 * Builds the position group that every item property panel shares, and sends its edits to the
 * shown item's document. The constructor creates the four length fields and the lock box. It
 * connects each field's Applied signal to ApplyLength and the box to Apply, and it relabels
 * everything through UpdateMsg on each language change. A change reaches the document in one of
 * two ways: Apply sets a property on the selected items, and Changed records a change already
 * made. Both save an undo state, tell OwnerDesigner, and can refill the panel through UpdateShow.
 * OwnerObj may be null: UpdateShow then leaves the texts as they are, while UpdateState still sets
 * the fields' enabled state.
 */
#include "ui/panels/PropertyPanel.h"

#include "model/LabelPrint.h"
#include "platform/NumberFormat.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/panels/VecCurrenceEdit.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TPropertyPanel::TPropertyPanel(const QString& section, QWidget* parent)
    : QScrollArea(parent), FSection(section) {
    setObjectName(section);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(this);
    // FBody is the one column that holds the position group, every group a kind adds and the final
    // stretch.
    FBody = new QVBoxLayout(content);
    setWidget(content);

    GroupPositon = new QGroupBox(content);
    GroupPositon->setObjectName(QStringLiteral("GroupPositon"));
    auto* form = new QFormLayout(GroupPositon);
    // Each call adds one labelled row to the position form and hands the label back through the
    // reference, so UpdateMsg can set its text later. The label's object name matches the key
    // UpdateMsg looks up.
    const auto field = [&](const char* name, QLabel*& label, const char* labelName) {
        auto* edit = new TVecCurrenceEdit(GroupPositon);
        edit->setObjectName(QString::fromLatin1(name));
        label = new QLabel(GroupPositon);
        label->setObjectName(QString::fromLatin1(labelName));
        form->addRow(label, edit);
        return edit;
    };
    txtLeft = field("txtLeft", MarginLeft, "MarginLeft");
    txtTop = field("txtTop", MarginTop, "MarginTop");
    txtWidth = field("txtWidth", WidthLabel, "Width");
    txtHeight = field("txtHeight", HeightLabel, "Height");
    Check_IsLock = new QCheckBox(GroupPositon);
    Check_IsLock->setObjectName(QStringLiteral("Check_IsLock"));
    form->addRow(Check_IsLock);
    FBody->addWidget(GroupPositon);
    // The stretch goes in last and must stay last, because AddGroup inserts in front of it, which
    // keeps the groups packed at the top.
    FBody->addStretch(1);

    // Each handler passes the property and the field itself, so ApplyLength can parse the field's
    // text and compare it with the item's value.
    connect(txtLeft, &TNumberEdit::Applied, this, [this] { ApplyLength(TItemProperty::Left, *txtLeft); });
    connect(txtTop, &TNumberEdit::Applied, this, [this] { ApplyLength(TItemProperty::Top, *txtTop); });
    connect(txtWidth, &TNumberEdit::Applied, this, [this] { ApplyLength(TItemProperty::Width, *txtWidth); });
    connect(txtHeight, &TNumberEdit::Applied, this,
            [this] { ApplyLength(TItemProperty::Height, *txtHeight); });
    // The lock is applied with refresh on, so UpdateShow and then UpdateState open or close the
    // position fields at once.
    connect(Check_IsLock, &QCheckBox::clicked, this,
            [this](bool checked) { Apply(TItemProperty::IsLock, checked, true); });
    // Follow calls UpdateMsg right away, so the labels have texts before the panel is first shown.
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

TPropertyPanel::~TPropertyPanel() {
    // A field that loses the focus while the controls go would apply its
    // value through a panel that is no more.
    for (QObject* control : findChildren<QObject*>())
        QObject::disconnect(control, nullptr, this, nullptr);
}

// Looks the key up in this panel's own section, the one given to the constructor.
QString TPropertyPanel::Text(QStringView key) const {
    return TUiTexts::Text(FSection, key);
}

void TPropertyPanel::UpdateMsg() {
    GroupPositon->setTitle(Text(u"GroupPositon"));
    MarginLeft->setText(Text(u"MarginLeft"));
    MarginTop->setText(Text(u"MarginTop"));
    WidthLabel->setText(Text(u"Width"));
    HeightLabel->setText(Text(u"Height"));
    Check_IsLock->setText(Text(u"Check_IsLock"));
}

QString TPropertyPanel::ShowLength(Fixed4 value) {
    QString text = TNumberFormat::FormatFixed4(value);
    return text;
}

// Blanks around the text are trimmed before parsing, and a text that does not parse gives no
// value.
std::optional<Fixed4> TPropertyPanel::Length(const TVecCurrenceEdit& field) {
    return TNumberFormat::ParseFixed4Either(field.text().trimmed());
}

void TPropertyPanel::UpdateShow() {
    if (OwnerObj) {
        txtLeft->setText(ShowLength(OwnerObj->Left()));
        txtTop->setText(ShowLength(OwnerObj->Top()));
        txtWidth->setText(ShowLength(OwnerObj->Width()));
        txtHeight->setText(ShowLength(OwnerObj->Height()));
        Check_IsLock->setChecked(OwnerObj->IsLock());
    }
    UpdateState();
}

bool TPropertyPanel::Editable() const {
    // Both the item and its document must exist, and either lock (the item's, or the document's
    // FIsLock) closes the fields.
    return OwnerObj && OwnerObj->Owner() && !OwnerObj->IsLock() && !OwnerObj->Owner()->FIsLock;
}

QList<QWidget*> TPropertyPanel::PositionControls() const {
    return {txtLeft, txtTop, txtWidth, txtHeight};
}

// count() - 1 is the index of the stretch; with only the position group and the stretch, a first
// added group goes in at index 1.
void TPropertyPanel::AddGroup(QWidget* group) {
    // The stretch stays last.
    FBody->insertWidget(FBody->count() - 1, group);
}

void TPropertyPanel::UpdateState() {
    const bool open = Editable();
    for (QWidget* edit : PositionControls())
        edit->setEnabled(open);
    // The lock box only needs a shown item, so a locked item can still be unlocked.
    Check_IsLock->setEnabled(OwnerObj != nullptr);
}

void TPropertyPanel::ApplyLength(TItemProperty property, const TVecCurrenceEdit& field) {
    // A position or size that is not a number changes nothing; leaving the
    // field of the one selected item unchanged is no change either.
    const std::optional<Fixed4> value = Length(field);
    if (!value || !OwnerObj) {
        if (OwnerObj)
            UpdateShow();
        return;
    }
    // The value the field showed is read back from the shown item; any property other than Left,
    // Top or Width is taken to be Height.
    const Fixed4 shown = property == TItemProperty::Left    ? OwnerObj->Left()
                         : property == TItemProperty::Top   ? OwnerObj->Top()
                         : property == TItemProperty::Width ? OwnerObj->Width()
                                                            : OwnerObj->Height();
    // With several items selected, an equal value is still applied, because the setter gives it to
    // every selected item and the others may differ.
    if (*value == shown && OwnerObj->Owner() && OwnerObj->Owner()->GetSelectCnt() <= 1)
        return;
    // Only width and height refresh the panel, and only after the subclass turned FSizeRefreshes
    // on; every applied length updates the ruler.
    const bool size = property == TItemProperty::Width || property == TItemProperty::Height;
    Apply(property, *value, size && FSizeRefreshes);
    if (OwnerDesigner)
        OwnerDesigner->UpdateRuler();
}

void TPropertyPanel::ApplyLengthField(TItemProperty property, const TVecCurrenceEdit& field, Fixed4 shown) {
    // The field applies numbers only.
    const std::optional<Fixed4> value = Length(field);
    // Unlike ApplyLength, a text that is not a number stays in the field instead of being replaced
    // with the item's value.
    if (!value || !OwnerObj)
        return;
    // An unchanged value on a single selection refills the panel, which restores the field's
    // formatted text.
    if (*value == shown && OwnerObj->Owner() && OwnerObj->Owner()->GetSelectCnt() <= 1) {
        UpdateShow();
        return;
    }
    Apply(property, *value);
}

void TPropertyPanel::Apply(TItemProperty property, const TPropertyValue& value, bool refresh) {
    if (!OwnerObj || !OwnerObj->Owner())
        return;
    TLabelPrint& doc = *OwnerObj->Owner();
    // The property is set first, then SaveCurState runs, so each applied edit is one saved state.
    doc.SetSelectedItem(property, value);
    doc.SaveCurState();
    if (OwnerDesigner) {
        OwnerDesigner->DocumentChanged();
        emit OwnerDesigner->Modified();
    }
    if (refresh)
        UpdateShow();
}

// Unlike Apply, this sets nothing, since the caller has already changed the item; it saves the
// state, updates the ruler and by default refills the panel.
void TPropertyPanel::Changed(bool refresh) {
    if (!OwnerObj || !OwnerObj->Owner())
        return;
    OwnerObj->Owner()->SaveCurState();
    if (OwnerDesigner) {
        OwnerDesigner->DocumentChanged();
        OwnerDesigner->UpdateRuler();
        emit OwnerDesigner->Modified();
    }
    if (refresh)
        UpdateShow();
}
