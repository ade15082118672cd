#pragma once

#include <QAbstractTableModel>
#include <vector>

class TLabelDataTable;

// The data window's grid over the active data table: read-only, one row per
// row of the data view. The id column shows the row's 1-based position in
// the view, the other columns the cells as text. Cells are read on demand, so
// a table of 100,000 rows costs no more than the rows on screen.
class TDataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataGridModel(QObject* parent = nullptr);

    // table may be null (no label). viewRows: the table rows that pass the
    // filter, ascending; allRows for a view without filter.
    void SetView(const TLabelDataTable* table, std::vector<int> viewRows, bool allRows);
    // The table's rows changed behind the model (import, clear, print marks).
    void Reset();

    // The table row of a view row, -1 outside the view.
    int TableRow(int viewRow) const;
    // The view row of a table row, -1 when the filter hides it.
    int ViewRow(int tableRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The column captions in the UI language, id first.
    static QString ColumnCaption(int column);

private:
    const TLabelDataTable* FTable = nullptr;
    std::vector<int> FViewRows;
    bool FAllRows = true;
};
