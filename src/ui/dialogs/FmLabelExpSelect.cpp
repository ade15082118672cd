/*
 * Shows the label's expressions read-only in a grid so one can be picked. The result is the chosen
 * expression's name wrapped as a token.
 */
#include "ui/dialogs/FmLabelExpSelect.h"

#include "content/LabelExp.h"
#include "model/LabelPrint.h"

namespace {
constexpr QStringView Section = u"FmLabelExpSelect";
}

TFmLabelExpSelect::TFmLabelExpSelect(const TLabelPrint& doc, QWidget* parent)
    : TFmGridSelect(Section, QStringLiteral("FmLabelExpSelect"),
                    {{Section, u"memDataName"},
                     {Section, u"memDataCacuAction"},
                     {Section, u"memDataParaA"},
                     {Section, u"memDataParaB"},
                     {Section, u"memDataParaC"},
                     {Section, u"memDataValue"}},
                    parent) {
    // The columns follow the same order as the headers above, so column 0 is the name.
    for (const auto& exp : doc.FExpItems)
        AddRow({exp->Name, exp->CacuAction, exp->ParaA, exp->ParaB, exp->ParaC, exp->Value});
    RowsAdded();
    resize(720, 380);
}

std::optional<QString> TFmLabelExpSelect::Result() const {
    const int row = CurrentRow();
    if (row < 0)
        return std::nullopt;
    // For example, a current row named E1 gives "[#?E1?#]".
    return QStringLiteral("[#?") + Cell(row, 0) + QStringLiteral("?#]");
}

std::optional<QString> TFmLabelExpSelect::Choose(const TLabelPrint& doc, QWidget* parent) {
    TFmLabelExpSelect dialog(doc, parent);
    // Ask runs the dialog and, judging by its use here, returns Result on acceptance.
    return Ask(dialog);
}
