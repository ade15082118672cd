/*
 * Fills the field picker with one row per field, named in the UI language at construction, and
 * leaves the picking to the base class.
 */
#include "ui/dialogs/FmFieldSelect.h"

#include "ui/texts/UiTexts.h"

namespace {
constexpr QStringView Section = u"FmFieldSelect";
}

TFmFieldSelect::TFmFieldSelect(QWidget* parent)
    : TFmGridSelect(Section, QStringLiteral("FmFieldSelect"), {{Section, u"FieldName"}}, parent, u"ActionOK",
                    u"ActionCancel") {
    const QString field = TUiTexts::Text(Section, u"Field");
    for (int i = 1; i <= FieldCount; ++i)
        AddRow({field + QString::number(i)});
    RowsAdded();
    resize(280, 520);
}

std::optional<QString> TFmFieldSelect::Choose(QWidget* parent) {
    TFmFieldSelect dialog(parent);
    return Ask(dialog);
}
