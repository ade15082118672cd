#pragma once

// moc cannot read the standard library's concepts that the property types
// bring; it needs none of them.
#ifndef Q_MOC_RUN
#include "model/ItemProperty.h"
#endif

#include <QList>
#include <QScrollArea>
#include <QString>
#include <optional>

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class TLabelDesign;
class TLabelItem;
class TVecCurrenceEdit;

// The pattern every item's property panel follows: it shows one item, the
// shown item, and turns each edit into the document's property setter, so
// the change reaches every selected, unlocked item of the kind at once; then
// the canvas repaints. This base holds the position group that every panel
// has; the panels of each kind add their own groups below it.
class TPropertyPanel : public QScrollArea {
    Q_OBJECT
public:
    // section: the panel's section of the language table.
    explicit TPropertyPanel(const QString& section, QWidget* parent = nullptr);
    ~TPropertyPanel() override;

    // The canvas repainted after each change, and the item shown.
    TLabelDesign* OwnerDesigner = nullptr;
    TLabelItem* OwnerObj = nullptr;

    // Fills the controls from the shown item, then UpdateState.
    virtual void UpdateShow();
    // Disables the edit controls while the document or the item is locked;
    // the lock box stays enabled.
    virtual void UpdateState();
    virtual void UpdateMsg();

    const QString& Section() const { return FSection; }

protected:
    // Sets the property on every selected item and repaints; refresh: the
    // change can alter other shown values.
    void Apply(TItemProperty property, const TPropertyValue& value, bool refresh = false);
    // Applies a length field of the kind's own; leaving the unchanged field
    // of the one selected item is no change.
    void ApplyLengthField(TItemProperty property, const TVecCurrenceEdit& field, Fixed4 shown);
    // After a change made to the shown item alone: an undo step, the canvas
    // repainted and its rulers refreshed, the panel refilled.
    void Changed(bool refresh = true);
    // Adds a group of the kind's own controls below the position group.
    void AddGroup(QWidget* group);
    // The four position and size fields, which the lock disables.
    QList<QWidget*> PositionControls() const;
    // Width and height also change other shown values (the other extent, the
    // cell sizes): their fields refresh the panel.
    void SetSizeRefreshes(bool on) { FSizeRefreshes = on; }
    // A length field's value in millimetres; nothing when it is not a number.
    static std::optional<Fixed4> Length(const TVecCurrenceEdit& field);
    // A length as the panels show it: up to four decimals, no trailing zeros.
    static QString ShowLength(Fixed4 value);
    QString Text(QStringView key) const;
    QVBoxLayout* Body() const { return FBody; }
    // Whether the edit controls are open: a shown item, neither it nor the
    // document locked.
    bool Editable() const;

private:
    void ApplyLength(TItemProperty property, const TVecCurrenceEdit& field);

    QString FSection;
    bool FSizeRefreshes = false;
    QVBoxLayout* FBody;
    QGroupBox* GroupPositon;
    QLabel *MarginLeft, *MarginTop, *WidthLabel, *HeightLabel;
    TVecCurrenceEdit *txtLeft, *txtTop, *txtWidth, *txtHeight;
    QCheckBox* Check_IsLock;
};
