/*
 * Fills the shared grid picker from the control-character table, one row per entry in table order,
 * and builds the inserted token from the current row's decimal value.
 */
#include "ui/dialogs/FmControlCharSelect.h"

#include "content/ControlCharTable.h"

namespace {
constexpr QStringView Section = u"FmControlCharSelect";
}

TFmControlCharSelect::TFmControlCharSelect(QWidget* parent)
    : TFmGridSelect(Section, QStringLiteral("FmControlCharSelect"),
                    {{Section, u"VALUE_DEC"}, {Section, u"VALUE_HEX"}, {Section, u"NAME"}}, parent) {
    for (const auto& row : TControlCharTable::Rows())
        AddRow({QString::number(row.VALUE_DEC), row.VALUE_HEX, row.NAME});
    RowsAdded();
    resize(440, 560);
}

std::optional<QString> TFmControlCharSelect::Result() const {
    const int row = CurrentRow();
    if (row < 0)
        return std::nullopt;
    // Grid rows were added in table order, so the row index picks the same table entry.
    return TControlCharTable::InsertText(TControlCharTable::Rows()[size_t(row)].VALUE_DEC);
}

std::optional<QString> TFmControlCharSelect::Choose(QWidget* parent) {
    TFmControlCharSelect dialog(parent);
    return Ask(dialog);
}
