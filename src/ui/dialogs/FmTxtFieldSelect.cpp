/*
 * Shows twenty numbered text-file fields in the shared grid picker and gives back a token for the
 * chosen one.
 */
#include "ui/dialogs/FmTxtFieldSelect.h"

#include "ui/texts/UiTexts.h"

#include <QTableWidget>

namespace {
constexpr QStringView Section = u"FmTxtFieldSelect";
}

TFmTxtFieldSelect::TFmTxtFieldSelect(QWidget* parent)
    : TFmGridSelect(Section, QStringLiteral("FmTxtFieldSelect"), {{Section, u"labField"}}, parent, u"OK",
                    u"Cancel") {
    // The cells start empty; the Follow callback below writes their numbered captions whenever the
    // texts change.
    for (int field = 1; field <= FieldCount; ++field)
        AddRow({QString()});
    TUiTexts::Follow(this, [this] {
        for (int row = 0; row < RowCount(); ++row)
            Grid()->item(row, 0)->setText(TUiTexts::Text(Section, u"Field") + QString::number(row + 1));
    });
    RowsAdded();
    resize(300, 560);
}

std::optional<QString> TFmTxtFieldSelect::Result() const {
    // The token counts from 0 while the captions count from 1, so the row captioned 3 gives
    // [#T2T#].
    return QStringLiteral("[#T") + QString::number(CurrentRow()) + QStringLiteral("T#]");
}

std::optional<QString> TFmTxtFieldSelect::Choose(QWidget* parent) {
    TFmTxtFieldSelect dialog(parent);
    return Ask(dialog);
}
