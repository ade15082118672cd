/*
 * Fills the shared grid picker with the given field names, one row each. Choose gives back the
 * chosen bare name, or nothing.
 */
#include "ui/dialogs/FmSqlFieldSelect.h"

namespace {
constexpr QStringView Section = u"FmSqlFieldSelect";
}

TFmSqlFieldSelect::TFmSqlFieldSelect(const QStringList& fields, QWidget* parent)
    : TFmGridSelect(Section, QStringLiteral("FmSqlFieldSelect"), {{Section, u"FieldName"}}, parent) {
    for (const QString& field : fields)
        AddRow({field});
    RowsAdded();
    // Tall enough to show many names without scrolling.
    resize(320, 420);
}

std::optional<QString> TFmSqlFieldSelect::Choose(const QStringList& fields, QWidget* parent) {
    TFmSqlFieldSelect dialog(fields, parent);
    return Ask(dialog);
}
