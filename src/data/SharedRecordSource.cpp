/*
 * Passes each marked row to the shared table, which writes it.
 */
#include "data/SharedRecordSource.h"

#include "data/SharedTable.h"

void TSharedRecordSource::RowMarked(int row) {
    TSharedTable::Instance().WriteMarks(row);
}
