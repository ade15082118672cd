#include "data/PrintRecords.h"

void TPrintRecords::EnsureTable(TLabelPrint&) {}

void TPrintRecords::Write(TLabelPrint&, int, const QDateTime&) {}
