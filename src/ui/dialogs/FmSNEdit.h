#pragma once

#include "content/SNRules.h"
#include "ui/dialogs/DefinitionEdit.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// Edits one serial-number row. OK runs the serial-number rules in their
// order and keeps the dialog open on the first one broken.
class TFmSNEdit : public TDefinitionEdit {
    Q_OBJECT
public:
    TFmSNEdit(const TSNRules::TFields& fields, bool nameEnabled, QWidget* parent = nullptr);

    // The row as last posted: an empty current value has become the start
    // value and a custom alphabet is normalised.
    const TSNRules::TFields& Fields() const { return FFields; }

protected:
    std::optional<QString> Post() override;

private:
    void RelabelLists();
    // The character sequence is the custom style's alone.
    void StyleChanged();

    TSNRules::TFields FFields;
    QLineEdit* FedName;
    QLineEdit* FedPrefix;
    QLineEdit* FedSuffix;
    QLineEdit* FedSNLen;
    QLineEdit* FedValueFirst;
    QLineEdit* FedValueStep;
    QLineEdit* FedValueLast;
    QLineEdit* FedValueCur;
    QComboBox* FcbActionEnd;
    QCheckBox* FckLastJump4;
    QComboBox* FcbStyle;
    QLineEdit* FedCharsUsed;
};
