/*
 * Lists the rows of the GS1 application identifier table in a selection grid and returns the text
 * to insert for the chosen row. Grid rows are added in table order, and both ShowDescriptions and
 * Result map a grid row back to the table by its index. The description column is refilled from
 * the table whenever the language changes.
 */
#include "ui/dialogs/FmAddAI.h"

#include "app/GLang.h"
#include "content/GS1AiTable.h"
#include "ui/texts/UiTexts.h"

#include <QTableWidget>

namespace {
constexpr QStringView Section = u"FmAddAI";
// The REMARK column, the second caption key.
constexpr int DescriptionColumn = 1;

// The table describes every identifier in Chinese and many in English too:
// a reader of any other language gets the English one where there is one.
bool ReadsChinese() {
    const int language = TGLang::Current().langID;
    // Only these two language identifiers count as Chinese.
    return language == 2052 || language == 1028;
}
} // namespace

TFmAddAI::TFmAddAI(QWidget* parent)
    : TFmGridSelect(
          Section, QStringLiteral("FmAddAI"),
          {{Section, u"AI"}, {Section, u"REMARK"}, {Section, u"FMT"}, {Section, u"FUC1"}, {Section, u"DEMO"}},
          parent) {
    // Rows go in in table order. The description column starts as REMARK here and is refilled by
    // ShowDescriptions, which Follow runs on language changes.
    for (const auto& row : TGS1AiTable::Rows())
        AddRow({row.AI, row.REMARK, row.FMT, row.FUC1, row.DEMO});
    TUiTexts::Follow(this, [this] { ShowDescriptions(); });
    RowsAdded();
    resize(980, 560);
}

void TFmAddAI::ShowDescriptions() {
    const auto& rows = TGS1AiTable::Rows();
    const bool chinese = ReadsChinese();
    for (int row = 0; row < RowCount() && row < int(rows.size()); ++row) {
        const auto& ai = rows[size_t(row)];
        QTableWidgetItem* cell = Grid()->item(row, DescriptionColumn);
        // The English text is used unless the reader is Chinese or the row has none; a reader of
        // another language sees REMARK for a row whose REMARK_E is empty.
        cell->setText(chinese || ai.REMARK_E.isEmpty() ? ai.REMARK : ai.REMARK_E);
        // The tooltip shows the whole text when the column is too narrow.
        cell->setToolTip(cell->text());
    }
}

std::optional<QString> TFmAddAI::Result() const {
    const int row = CurrentRow();
    // No current row gives no result.
    if (row < 0)
        return std::nullopt;
    return TGS1AiTable::InsertText(TGS1AiTable::Rows()[size_t(row)]);
}

std::optional<QString> TFmAddAI::Choose(QWidget* parent) {
    TFmAddAI dialog(parent);
    return Ask(dialog);
}
