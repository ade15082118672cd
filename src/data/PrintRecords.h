#pragma once

#include <QDateTime>

class TLabelPrint;

// The print records: one row per printed label in the label's record table.
class TPrintRecords {
public:
    // Creates the label's record table when it is missing. Throws EKelvoraError.
    static void EnsureTable(TLabelPrint& label);
    // Writes one record with the mappings' current values. Throws
    // EKelvoraError; a duplicate SN_200 fails with the system's message.
    static void Write(TLabelPrint& label, int nTriggerCnt, const QDateTime& label_date);
};
