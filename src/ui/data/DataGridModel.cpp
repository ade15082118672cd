/*
 * Maps the rows of a filtered or unfiltered view onto a data table for a Qt table view. SetView
 * and Reset rebuild the model in one reset, TableRow and ViewRow translate between view positions
 * and table rows, and data reads each cell from the table only when asked.
 */
#include "ui/data/DataGridModel.h"

#include "model/LabelDataTable.h"
#include "ui/texts/UiTexts.h"

#include <algorithm>

TDataGridModel::TDataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TDataGridModel::SetView(const TLabelDataTable* table, std::vector<int> viewRows, bool allRows) {
    beginResetModel();
    FTable = table;
    FViewRows = std::move(viewRows);
    FAllRows = allRows;
    endResetModel();
}

void TDataGridModel::Reset() {
    beginResetModel();
    endResetModel();
}

int TDataGridModel::TableRow(int viewRow) const {
    if (viewRow < 0 || viewRow >= rowCount())
        return -1;
    // With no filter the view row is the table row; otherwise the vector holds it, e.g. view rows
    // {2, 5, 9} map view row 1 to table row 5.
    return FAllRows ? viewRow : FViewRows[size_t(viewRow)];
}

int TDataGridModel::ViewRow(int tableRow) const {
    if (!FTable || tableRow < 0 || tableRow >= FTable->RecordCount())
        return -1;
    if (FAllRows)
        return tableRow;
    // The binary search needs FViewRows ascending: with {2, 5, 9}, table row 5 gives view row 1
    // and table row 6 gives -1.
    const auto at = std::lower_bound(FViewRows.begin(), FViewRows.end(), tableRow);
    return at != FViewRows.end() && *at == tableRow ? int(at - FViewRows.begin()) : -1;
}

int TDataGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !FTable)
        return 0;
    if (FAllRows)
        return FTable->RecordCount();
    // Rows deleted behind a filtered view leave positions past the end.
    const auto end = std::lower_bound(FViewRows.begin(), FViewRows.end(), FTable->RecordCount());
    return int(end - FViewRows.begin());
}

int TDataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : TLabelDataTable::ColumnCount;
}

QVariant TDataGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    if (index.column() == TLabelDataTable::ColId)
        return index.row() + 1;
    return FTable->FieldText(TableRow(index.row()), index.column());
}

QVariant TDataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return {};
    return ColumnCaption(section);
}

QString TDataGridModel::ColumnCaption(int column) {
    if (column == TLabelDataTable::ColId)
        return TUiTexts::Text(u"FmData", u"ID");
    if (column == TLabelDataTable::ColPrintCnt)
        return TUiTexts::Text(u"FmData", u"PrintCnt");
    if (column == TLabelDataTable::ColPrintTime)
        return TUiTexts::Text(u"FmData", u"PrintTime");
    // Any other column is captioned with the field text followed by its column number.
    return TUiTexts::Text(u"FmData", u"Field") + QString::number(column);
}
