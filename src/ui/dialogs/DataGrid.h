#pragma once

#include <QStringList>
#include <QTableWidget>
#include <vector>

class QLabel;

// The read-only grid of the data windows: whole rows selected, no row
// header, and optionally a footer under it that counts the rows.
class TDataGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TDataGrid(QWidget* parent, QAbstractItemView::SelectionMode mode = SingleSelection);

    // Shows the rows, each under the columns from the first; with a position
    // column, column 0 shows each row's 1-based position and the cells start
    // in column 1.
    void ShowRows(const std::vector<QStringList>& rows, bool positionColumn);
    // The cell text, empty for a cell never filled.
    QString Cell(int row, int column) const;

    // The footer that counts the rows, for the caller to place under the grid.
    QLabel* Footer();

private:
    void UpdateFooter();

    QLabel* FFooter = nullptr;
};
