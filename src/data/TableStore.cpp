#include "data/TableStore.h"

#include "model/LabelPrint.h"
#include "model/TableRecordSource.h"

TLabelDataTable& TTableStore::ActiveTable(TLabelPrint& label) {
    return label.DataTable;
}

std::unique_ptr<TTableRecordSource> TTableStore::OpenForRun(TLabelPrint& label) {
    return std::make_unique<TTableRecordSource>(label, ActiveTable(label), std::vector<int>(), true);
}
