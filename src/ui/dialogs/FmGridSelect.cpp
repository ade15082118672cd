/*
 * Sets up the shared picker: a grid with whole-row, single selection and no editing, captioned
 * from the language table, plus an OK that is the default button and a Cancel. Subclasses fill it
 * through AddRow, then call RowsAdded, and give back their answer through Result. Ask runs exec()
 * and asks Result only when the dialog was accepted.
 */
#include "ui/dialogs/FmGridSelect.h"

#include "ui/texts/UiTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

TFmGridSelect::TFmGridSelect(QStringView section, const QString& objectName, std::vector<TColumn> columns,
                             QWidget* parent, QStringView okKey, QStringView cancelKey)
    : QDialog(parent), FSection(section), FOKKey(okKey), FCancelKey(cancelKey), FColumns(std::move(columns)) {
    setObjectName(objectName);
    setModal(true);

    FGrid = new QTableWidget(0, int(FColumns.size()), this);
    FGrid->setObjectName(QStringLiteral("Grid"));
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setAlternatingRowColors(true);
    FGrid->verticalHeader()->hide();
    FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 8);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The clicked row is made current before accept, so Result reads the row that was
    // double-clicked; the column argument is not used.
    connect(FGrid, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        SetCurrentRow(row);
        accept();
    });

    FOK = new QPushButton(this);
    FOK->setObjectName(FOKKey.toString());
    FOK->setDefault(true);
    FCancel = new QPushButton(this);
    FCancel->setObjectName(FCancelKey.toString());
    FCancel->setAutoDefault(false);
    connect(FOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOK);
    buttons->addWidget(FCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FGrid, 1);
    layout->addLayout(buttons);
    resize(560, 380);

    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmGridSelect::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(FSection, u"Caption"));
    QStringList captions;
    for (const TColumn& column : FColumns)
        captions << TUiTexts::Text(column.Section, column.Key);
    FGrid->setHorizontalHeaderLabels(captions);
    FitColumns();
    FOK->setText(TUiTexts::Text(FSection, FOKKey));
    FCancel->setText(TUiTexts::Text(FSection, FCancelKey));
}

void TFmGridSelect::AddRow(const QStringList& cells) {
    const int row = FGrid->rowCount();
    FGrid->insertRow(row);
    // Cells past the grid's columns are dropped; a short list leaves the remaining columns without
    // items, which Cell reads as empty.
    for (int column = 0; column < cells.size() && column < FGrid->columnCount(); ++column) {
        auto* cell = new QTableWidgetItem(cells[column]);
        // A cut description or sample can still be read whole.
        cell->setToolTip(cells[column]);
        FGrid->setItem(row, column, cell);
    }
}

void TFmGridSelect::RowsAdded() {
    FitColumns();
    SetCurrentRow(0);
}

void TFmGridSelect::FitColumns() {
    // Room for a caption in another language; a long sample or description
    // must not push the other columns out of sight. The last column takes
    // what is left.
    for (int column = 0; column + 1 < FGrid->columnCount(); ++column) {
        FGrid->resizeColumnToContents(column);
        // Contents plus 12 pixels, held between 72 and 320: 40 becomes 72, 100 becomes 112, and
        // 400 becomes 320.
        FGrid->setColumnWidth(column, std::clamp(FGrid->columnWidth(column) + 12, 72, 320));
    }
}

int TFmGridSelect::CurrentRow() const {
    // With rows but no current cell, the first row counts as taken.
    return FGrid->rowCount() == 0 ? -1 : std::max(FGrid->currentRow(), 0);
}

void TFmGridSelect::SetCurrentRow(int row) {
    // Rows outside the grid are ignored, so RowsAdded on an empty grid changes nothing.
    if (row >= 0 && row < FGrid->rowCount())
        FGrid->setCurrentCell(row, 0);
}

int TFmGridSelect::RowCount() const {
    return FGrid->rowCount();
}

QString TFmGridSelect::Cell(int row, int column) const {
    const QTableWidgetItem* item = FGrid->item(row, column);
    return item ? item->text() : QString();
}

std::optional<QString> TFmGridSelect::Ask(TFmGridSelect& picker) {
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.Result();
}
