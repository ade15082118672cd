#pragma once

#include "content/LabelExp.h"
#include "ui/dialogs/DefinitionEdit.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TLabelPrint;

// Edits one expression: its name, its function and the argument, whose
// value and result follow every change. OK refuses an empty name and an
// expression that would depend on itself, and stores what it depends on.
class TFmLabelExpEdit : public TDefinitionEdit {
    Q_OBJECT
public:
    TFmLabelExpEdit(TLabelPrint& doc, const TLabelExp& exp, QWidget* parent = nullptr);

    // The expression as last posted.
    const TLabelExp& Exp() const { return FExp; }
    // The argument editor, which the insert buttons write into.
    QPlainTextEdit* Argument() const { return FmemParaA; }

protected:
    std::optional<QString> Post() override;

private:
    // The insert buttons sit in two rows under the argument.
    static constexpr int InsertColumns = 5;

    // The argument evaluated without the GS1 form, and the function on it.
    void Evaluate();

    TLabelPrint& FDoc;
    TLabelExp FExp;
    QLineEdit* FedName;
    QComboBox* FcbAction;
    QPlainTextEdit* FmemParaA;
    QLineEdit* FedParaAValue;
    QLineEdit* FedValue;
};
