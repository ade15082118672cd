#pragma once

#include "content/LabelCheck.h"
#include "ui/dialogs/DefinitionEdit.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TLabelPrint;

// Edits one data check: its name, its rule, the argument with its value as
// it evaluates now, and the bounds. OK refuses an empty name or argument.
class TFmLabelCheckEdit : public TDefinitionEdit {
    Q_OBJECT
public:
    TFmLabelCheckEdit(TLabelPrint& doc, const TLabelCheck& check, QWidget* parent = nullptr);

    // The check as last posted.
    const TLabelCheck& Check() const { return FCheck; }
    // The argument editor, which the insert buttons write into.
    QPlainTextEdit* Argument() const { return FmemParaA; }

protected:
    std::optional<QString> Post() override;

private:
    // The insert buttons sit in two rows under the argument.
    static constexpr int InsertColumns = 5;

    // The argument evaluated without the GS1 form.
    void Evaluate();

    TLabelPrint& FDoc;
    TLabelCheck FCheck;
    QLineEdit* FedName;
    QComboBox* FcbCheckAction;
    QPlainTextEdit* FmemParaA;
    QLineEdit* FedValue;
    QLineEdit* FedMinV;
    QLineEdit* FedMaxV;
};
