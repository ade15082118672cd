#pragma once

#include "ui/dialogs/DefinitionEdit.h"

class QLineEdit;
class TLabelContent;

// Renames a parameter: OK checks the new name against the label's
// parameters and at once rewrites the label's tokens of the old name.
class TFmParaRename : public TDefinitionEdit {
    Q_OBJECT
public:
    TFmParaRename(TLabelContent& label, const QString& oldName, QWidget* parent = nullptr);

    // The name taken, trimmed, once OK has passed.
    const QString& NewName() const { return FNewName; }

protected:
    std::optional<QString> Post() override;

private:
    TLabelContent& FLabel;
    const QString FOldName;
    QString FNewName;
    QLineEdit* FedOldName;
    QLineEdit* FedNewName;
};
