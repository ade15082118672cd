#pragma once

#include "model/DataSources.h"

// The data layer's sources: the label's own or the shared data table, the SQL
// source, the text-file source and the print records.
class TDataLayerSources : public TDataSources {
public:
    TLabelDataTable& ActiveTable(TLabelPrint& label) override;
    TRunSources LoadForRun(TLabelPrint& label) override;
    QString SqlFieldValue(TLabelPrint& label, const QString& FieldName) override;
    QString TxtFieldValue(TLabelPrint& label, int index) override;
    void EnsurePrintRecordTable(TLabelPrint& label) override;
    void WritePrintRecord(TLabelPrint& label, int nTriggerCnt, const QDateTime& label_date) override;
};

// Installs the data layer's sources for the document and the print engine.
void RegisterDataSources();
