/*
 * Routes data-table work either to the label's own table or to the one shared table, checking the
 * ShareData setting on every call. When there is no settings object, the label's own table is
 * used. A run gets a record source over the filtered row list, or over the whole table when the
 * filter is empty.
 */
#include "data/TableStore.h"

#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "data/DataFilter.h"
#include "data/SharedRecordSource.h"
#include "data/SharedTable.h"
#include "model/LabelPrint.h"
#include "model/TableRecordSource.h"

bool TTableStore::IsShared() {
    const TGSET* settings = TKelvoraApp::GSet();
    return settings && settings->ShareData;
}

TLabelDataTable& TTableStore::ActiveTable(TLabelPrint& label) {
    if (IsShared())
        return TSharedTable::Instance().Table();
    return label.DataTable;
}

std::vector<int> TTableStore::ViewRows(TLabelPrint& label) {
    const TLabelDataTable& table = ActiveTable(label);
    const TDataFilter filter = TDataFilter::FromHexText(label.dataFilterText);
    // With no filter every row is in the view, in order; e.g. 3 records give {0, 1, 2}.
    if (filter.IsEmpty()) {
        std::vector<int> rows(size_t(table.RecordCount()));
        for (int row = 0; row < table.RecordCount(); ++row)
            rows[size_t(row)] = row;
        return rows;
    }
    return filter.ViewRows(table);
}

std::unique_ptr<TTableRecordSource> TTableStore::OpenForRun(TLabelPrint& label) {
    const TDataFilter filter = TDataFilter::FromHexText(label.dataFilterText);
    TLabelDataTable& table = ActiveTable(label);
    std::vector<int> rows;
    // For an empty filter rows stays empty, and the last argument tells the source to walk the
    // whole table instead.
    if (!filter.IsEmpty())
        rows = filter.ViewRows(table);
    if (IsShared())
        return std::make_unique<TSharedRecordSource>(label, table, std::move(rows), filter.IsEmpty());
    return std::make_unique<TTableRecordSource>(label, table, std::move(rows), filter.IsEmpty());
}

void TTableStore::PutRows(TLabelPrint& label, TLabelDataTable&& rows) {
    if (IsShared()) {
        TSharedTable::Instance().Append(rows);
        return;
    }
    // The import replaces the label's table; an empty import leaves RecNo unset.
    label.DataTable = std::move(rows);
    if (label.DataTable.RecordCount() > 0)
        label.DataTable.SetRecNo(1);
}

void TTableStore::AppendRows(TLabelPrint& label, const TLabelDataTable& rows) {
    if (IsShared()) {
        TSharedTable::Instance().Append(rows);
        return;
    }
    TLabelDataTable& table = label.DataTable;
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const int to = table.AppendRecord();
        for (int col = 0; col < TLabelDataTable::ColumnCount; ++col) {
            // Null cells are not copied, so they stay unset in the new record.
            if (rows.IsNull(row, col))
                continue;
            if (TLabelDataTable::IsTextColumn(col))
                table.SetText(to, col, rows.TextView(row, col));
            else
                table.SetInt(to, col, rows.IntValue(row, col));
        }
    }
}

int TTableStore::DeleteRows(TLabelPrint& label, const std::function<bool(int row)>& pick) {
    if (IsShared())
        return TSharedTable::Instance().DeleteIf(pick);
    return label.DataTable.DeleteRecordsIf(pick);
}

void TTableStore::Reopen(TLabelPrint& label) {
    // For the label's own table, reopening only makes the first record current.
    if (IsShared())
        TSharedTable::Instance().Reload();
    else
        label.DataTable.SetRecNo(1);
}
