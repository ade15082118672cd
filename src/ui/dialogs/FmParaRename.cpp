/*
 * A dialog that shows the old name read-only and takes a new one. Post passes the label, the old
 * name and the new text to TParaRules::Rename, which both checks the name and applies the rename.
 * Only when that returns no message does it keep the trimmed text for NewName.
 */
#include "ui/dialogs/FmParaRename.h"

#include "content/ParaRules.h"

#include <QLineEdit>

TFmParaRename::TFmParaRename(TLabelContent& label, const QString& oldName, QWidget* parent)
    : TDefinitionEdit(QStringLiteral("FmParaRename"), QStringLiteral("FmParaRename"), parent), FLabel(label),
      FOldName(oldName) {
    FedOldName = new QLineEdit(oldName, this);
    FedOldName->setObjectName(QStringLiteral("edOldName"));
    FedOldName->setReadOnly(true);
    FedOldName->setMinimumWidth(280);
    FedNewName = new QLineEdit(this);
    FedNewName->setObjectName(QStringLiteral("edNewName"));
    // This is the same limit of 100 characters that FmParaEdit puts on a parameter name.
    FedNewName->setMaxLength(100);
    AddRow(QStringLiteral("LabelOldName"), FedOldName);
    AddRow(QStringLiteral("LabelNewName"), FedNewName);
    Finish();
    FedNewName->setFocus();
}

std::optional<QString> TFmParaRename::Post() {
    if (std::optional<QString> error = TParaRules::Rename(FLabel, FOldName, FedNewName->text()))
        return error;
    FNewName = FedNewName->text().trimmed();
    return std::nullopt;
}
