#pragma once

#include "ui/dialogs/DefinitionEdit.h"
#include "ui/dialogs/ParaTable.h"

class QLineEdit;

// Edits one parameter row: a new one takes its name here, an existing one
// only its value (names change by renaming, which rewrites the tokens).
class TFmParaEdit : public TDefinitionEdit {
    Q_OBJECT
public:
    TFmParaEdit(const TParaTable::TRow& row, bool nameEnabled, QWidget* parent = nullptr);

    // The row as last posted.
    const TParaTable::TRow& Row() const { return FRow; }

protected:
    std::optional<QString> Post() override;

private:
    TParaTable::TRow FRow;
    QLineEdit* FedName;
    QLineEdit* FedValue;
};
