#pragma once

#include <QDateTime>
#include <cstdint>

class TLabelPrint;
class TLabelSaveItem;

// The print records: one row per printed label in the label's record table.
class TPrintRecords {
public:
    // Creates the label's record table when it is missing. Throws
    // EKelvoraError, also for a table name that is not a plain identifier.
    static void EnsureTable(TLabelPrint& label);
    // Writes one record with the mappings' current values. Throws
    // EKelvoraError; a duplicate SN_200 fails with the system's message.
    static void Write(TLabelPrint& label, int nTriggerCnt, const QDateTime& label_date);

    // The first mapping whose column is exactly SN_200, or null.
    static const TLabelSaveItem* GetSN200LabelSaveItem(const TLabelPrint& label);
    // The value of the label's first serial number in its own alphabet; 0
    // without a serial number or for a value that cannot be read.
    static int64_t LabelSN(const TLabelPrint& label);
};
