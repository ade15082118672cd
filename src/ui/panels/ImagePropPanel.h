#pragma once

#include "ui/panels/PropertyPanel.h"

#include <functional>
#include <optional>

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TLabelPicture;
class TLabelPrint;

// What the picture and the PDF page panels share: the proportion buttons
// beside the size fields, the turning buttons, the black-and-white and
// background boxes, and the path parameter with its chooser.
class TImagePropPanel : public TPropertyPanel {
    Q_OBJECT
public:
    void UpdateShow() override;
    void UpdateState() override;
    void UpdateMsg() override;

    // Asks for a parameter of the document: its bare name, nothing when
    // cancelled. The parameter chooser unless replaced (tests answer here).
    std::function<std::optional<QString>(const TLabelPrint&, QWidget*)> ChoosePara;

protected:
    // pathPara: the setter of the kind's path parameter.
    TImagePropPanel(TItemProperty pathPara, QWidget* parent);

    TLabelPicture* Shown() const;
    // The group of the turning and the two boxes, where a kind adds its own.
    QFormLayout* OtherForm() const { return FOtherForm; }
    // Edit controls of the kind's own that the lock disables.
    void AddLockedControl(QWidget* control) { FLockedControls << control; }

private:
    // Width from height, or height from width, of the shown item alone.
    void KeepProportions(bool width);
    void SelectPara();

    TItemProperty FPathPara;
    QList<QWidget*> FLockedControls;
    QFormLayout* FOtherForm;
    QToolButton *bt1, *bt2;
    QGroupBox* GroupOther;
    QPushButton *bt3, *bt4;
    QCheckBox *ckIsBlack, *ckIsJustShow;
    QGroupBox* GroupBoxPathPara;
    QLineEdit* txtPathPara;
    QPushButton* ButtonSelectPara;
};
