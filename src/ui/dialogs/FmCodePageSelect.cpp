/*
 * Shows the known code pages in a read-only table, one selected row at a time, with number, short
 * name and full name, and makes the row of the given code page current. OK or a double click
 * accepts, and Choose then reads the current row's number; cancel gives nothing. The captions and
 * the column widths follow the language.
 */
#include "ui/dialogs/FmCodePageSelect.h"

#include "ui/dialogs/CodePageList.h"
#include "ui/dialogs/OkCancelButtons.h"
#include "ui/texts/UiTexts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr QStringView Section = u"FmCodePageSelect";
}

TFmCodePageSelect::TFmCodePageSelect(int current, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmCodePageSelect"));
    setModal(true);
    const auto& rows = TCodePageList::Rows();
    Grid = new QTableWidget(int(rows.size()), 3, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setWordWrap(false);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // Row 0 stays current when the list lacks the given code page; if the list held it twice, the
    // later row would win.
    int at = 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        const TCodePageList::TRow& row = rows[size_t(r)];
        auto* number = new QTableWidgetItem(QString::number(row.CodePage));
        // The number is also kept as item data, so CodePage reads an int without parsing the
        // cell's text.
        number->setData(Qt::UserRole, row.CodePage);
        Grid->setItem(r, 0, number);
        Grid->setItem(r, 1, new QTableWidgetItem(row.ShortName));
        Grid->setItem(r, 2, new QTableWidgetItem(row.FullName));
        if (row.CodePage == current)
            at = r;
    }
    Grid->setMinimumSize(520, 360);
    Grid->setCurrentCell(at, 0);
    // A double click accepts with the clicked row already current, so it yields the same number as
    // OK would.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    auto* content = new QVBoxLayout;
    content->addWidget(Grid);
    const auto buttons =
        TOkCancelButtons::Create(this, content, QStringLiteral("btOK"), QStringLiteral("btCancel"));
    btOK = buttons.OK;
    btCancel = buttons.Cancel;
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmCodePageSelect::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    btOK->setText(TUiTexts::Text(Section, u"btOK"));
    btCancel->setText(TUiTexts::Text(Section, u"btCancel"));
    Grid->setHorizontalHeaderLabels({TUiTexts::Text(Section, u"CODE_PAGE"),
                                     TUiTexts::Text(Section, u"SHORT_NAME"),
                                     TUiTexts::Text(Section, u"FULL_NAME")});
    // The captions count in the columns' widths.
    Grid->resizeColumnsToContents();
}

std::optional<int> TFmCodePageSelect::CodePage() const {
    // With no current row, currentRow is -1 and item gives null, hence nothing.
    const QTableWidgetItem* number = Grid->item(Grid->currentRow(), 0);
    if (!number)
        return std::nullopt;
    return number->data(Qt::UserRole).toInt();
}

std::optional<int> TFmCodePageSelect::Choose(int current, QWidget* parent) {
    TFmCodePageSelect dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.CodePage();
}
