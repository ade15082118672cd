/*
 * Fills the shared grid picker with each date code, its value at this moment and its description.
 * The values are then rewritten every second, and the descriptions whenever the language changes.
 * Result wraps the current row's code in the date-code token, and Choose runs the dialog and
 * returns what Ask gives.
 */
#include "ui/dialogs/FmAddDateTime.h"

#include "content/DateCodes.h"
#include "ui/texts/UiTexts.h"

#include <QDateTime>
#include <QLocale>
#include <QTableWidget>
#include <QTimer>

namespace {
constexpr QStringView Section = u"FmAddDateTime";
}

TFmAddDateTime::TFmAddDateTime(QWidget* parent)
    : TFmGridSelect(Section, QStringLiteral("FmAddDateTime"),
                    {{Section, u"colFormat"}, {Section, u"colValue"}, {Section, u"colDescription"}}, parent) {
    for (const TDateCodePickerRow& row : TDateCodes::PickerRows(QDateTime::currentDateTime(), QLocale()))
        AddRow({row.Code, row.Value, row.Description});
    RowsAdded();
    resize(620, 560);
    // The seconds of the time codes keep running while the user looks.
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &TFmAddDateTime::ShowValues);
    clock->start(1000);
    // The descriptions come from the language file.
    TUiTexts::Follow(this, [this] { ShowValues(); });
}

// Rows are matched by position against a fresh list; the loop stops at the shorter one, so a list
// of another length writes no missing row.
void TFmAddDateTime::ShowValues() {
    const auto rows = TDateCodes::PickerRows(QDateTime::currentDateTime(), QLocale());
    for (int row = 0; row < RowCount() && row < rows.size(); ++row) {
        Grid()->item(row, 1)->setText(rows[row].Value);
        Grid()->item(row, 2)->setText(rows[row].Description);
    }
}

std::optional<QString> TFmAddDateTime::Result() const {
    return QStringLiteral("[#@") + Cell(CurrentRow(), 0) + QStringLiteral("@#]");
}

std::optional<QString> TFmAddDateTime::Choose(QWidget* parent) {
    TFmAddDateTime dialog(parent);
    return Ask(dialog);
}
