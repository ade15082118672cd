/*
 * A read-only table that shows rows of strings. ShowRows replaces all cells and the row count but
 * keeps the columns the caller set. The footer label is made on first request and recounts the
 * rows after every ShowRows.
 */
#include "ui/dialogs/DataGrid.h"

#include <QHeaderView>
#include <QLabel>

TDataGrid::TDataGrid(QWidget* parent, QAbstractItemView::SelectionMode mode) : QTableWidget(parent) {
    setObjectName(QStringLiteral("cxGrid1"));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(mode);
    verticalHeader()->hide();
}

void TDataGrid::ShowRows(const std::vector<QStringList>& rows, bool positionColumn) {
    // Clears the cells but not the column headers or the column count.
    clearContents();
    setRowCount(int(rows.size()));
    const int first = positionColumn ? 1 : 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        if (positionColumn)
            setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        const QStringList& row = rows[size_t(r)];
        // Cells beyond the last column are dropped. With three columns and a position column, a
        // row of three texts shows only its first two, in columns 1 and 2.
        for (int c = 0; c < int(row.size()) && c + first < columnCount(); ++c)
            setItem(r, c + first, new QTableWidgetItem(row[c]));
    }
    UpdateFooter();
}

QString TDataGrid::Cell(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

QLabel* TDataGrid::Footer() {
    if (!FFooter) {
        // Parented to the grid's parent, so the caller can lay it out beside the grid.
        FFooter = new QLabel(parentWidget());
        FFooter->setObjectName(QStringLiteral("labFooter"));
        UpdateFooter();
    }
    return FFooter;
}

void TDataGrid::UpdateFooter() {
    if (FFooter)
        FFooter->setText(QString::number(rowCount()));
}
