#pragma once

#include "model/TableRecordSource.h"

// The shared table as a run walks it: each print mark is written to the
// database as soon as the record is marked.
class TSharedRecordSource : public TTableRecordSource {
public:
    using TTableRecordSource::TTableRecordSource;

protected:
    void RowMarked(int row) override;
};
