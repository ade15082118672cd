/*
 * A dialog for one parameter row that works on its own copy, FRow. For an existing row the name
 * field is disabled, so only the value can change. Post first checks the typed name with
 * TParaRules::CheckName and returns any message it gives. Only when the name passes does it copy
 * both fields into FRow, so a refused name leaves FRow as it was.
 */
#include "ui/dialogs/FmParaEdit.h"

#include "content/ParaRules.h"

#include <QLineEdit>

namespace {
// The lengths the label file has always allowed.
constexpr int MaxNameLength = 100;
constexpr int MaxValueLength = 500;
} // namespace

TFmParaEdit::TFmParaEdit(const TParaTable::TRow& row, bool nameEnabled, QWidget* parent)
    : TDefinitionEdit(QStringLiteral("FmParaEdit"), QStringLiteral("FmParaEdit"), parent), FRow(row) {
    FedName = new QLineEdit(row.Name, this);
    FedName->setObjectName(QStringLiteral("edName"));
    FedName->setMaxLength(MaxNameLength);
    FedName->setEnabled(nameEnabled);
    FedName->setMinimumWidth(280);
    FedValue = new QLineEdit(row.Value, this);
    FedValue->setObjectName(QStringLiteral("edValue"));
    FedValue->setMaxLength(MaxValueLength);
    AddRow(QStringLiteral("LabelName"), FedName);
    AddRow(QStringLiteral("LabelValue"), FedValue);
    Finish();
    (nameEnabled ? FedName : FedValue)->setFocus();
}

std::optional<QString> TFmParaEdit::Post() {
    if (std::optional<QString> error = TParaRules::CheckName(FedName->text()))
        return error;
    FRow.Name = FedName->text();
    FRow.Value = FedValue->text();
    return std::nullopt;
}
