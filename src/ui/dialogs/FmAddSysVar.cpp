/*
 * Fills the shared grid picker with each system variable's name and caption. On a language change
 * only the captions in column 1 are rewritten, by position, since the names stay. Result wraps the
 * current row's name, so a name N gives [#<N>#].
 */
#include "ui/dialogs/FmAddSysVar.h"

#include "content/DateCodes.h"
#include "ui/texts/UiTexts.h"

#include <QTableWidget>

namespace {
constexpr QStringView Section = u"FmAddSysVar";
}

TFmAddSysVar::TFmAddSysVar(QWidget* parent)
    : TFmGridSelect(Section, QStringLiteral("FmAddSysVar"),
                    {{Section, u"colName"}, {Section, u"colDescription"}}, parent) {
    for (const TSysVarPickerRow& row : TDateCodes::SysVarPickerRows())
        AddRow({row.Name, row.Caption});
    RowsAdded();
    resize(520, 320);
    TUiTexts::Follow(this, [this] {
        const auto rows = TDateCodes::SysVarPickerRows();
        for (int row = 0; row < RowCount() && row < rows.size(); ++row)
            Grid()->item(row, 1)->setText(rows[row].Caption);
    });
}

std::optional<QString> TFmAddSysVar::Result() const {
    return QStringLiteral("[#<") + Cell(CurrentRow(), 0) + QStringLiteral(">#]");
}

std::optional<QString> TFmAddSysVar::Choose(QWidget* parent) {
    TFmAddSysVar dialog(parent);
    return Ask(dialog);
}
