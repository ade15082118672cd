/*
 * Fills the grid-pick dialog with one row of name and value for each parameter of the label that
 * has a name; parameters with an empty name are skipped. Choose runs the dialog through Ask, and
 * the result is column 0 of the current row.
 */
#include "ui/dialogs/FmParaSelect.h"

#include "content/LabelPara.h"
#include "model/LabelPrint.h"

namespace {
constexpr QStringView Section = u"FmParaSelect";
}

TFmParaSelect::TFmParaSelect(const TLabelPrint& doc, QWidget* parent)
    : TFmGridSelect(Section, QStringLiteral("FmParaSelect"),
                    {{Section, u"memDataNAME"}, {Section, u"memDataVALUE"}}, parent) {
    for (const auto& para : doc.FParas)
        if (!para->Name.isEmpty())
            AddRow({para->Name, para->Value});
    RowsAdded();
}

QString TFmParaSelect::SelectedName() const {
    return Cell(CurrentRow(), 0);
}

std::optional<QString> TFmParaSelect::Choose(const TLabelPrint& doc, QWidget* parent) {
    TFmParaSelect dialog(doc, parent);
    return Ask(dialog);
}
