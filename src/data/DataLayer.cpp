/*
 * Implements the data-source interface by forwarding each call to the table store, the SQL source,
 * the text-file source or the print records; RegisterDataSources installs one instance for the
 * document and the print engine.
 */
#include "data/DataLayer.h"

#include "app/GLang.h"
#include "data/PrintRecords.h"
#include "data/SqlSource.h"
#include "data/TableStore.h"
#include "data/TxtSource.h"
#include "model/LabelPrint.h"
#include "model/TableRecordSource.h"
#include "platform/KelvoraError.h"

TLabelDataTable& TDataLayerSources::ActiveTable(TLabelPrint& label) {
    return TTableStore::ActiveTable(label);
}

TRunSources TDataLayerSources::LoadForRun(TLabelPrint& label) {
    TRunSources run;
    run.IsData = label.IsUseData();
    run.IsSqlData = label.IsUseSqlData();
    run.IsTxtData = label.IsUseTxtData();
    // Records are marked in this order: the data table, then the SQL
    // write-back; the data view is tested for rows last.
    std::unique_ptr<TTableRecordSource> table;
    // Each source is opened only when the label's matching flag is set.
    if (run.IsData)
        table = TTableStore::OpenForRun(label);
    std::unique_ptr<TRecordSource> sql, txt;
    if (run.IsSqlData)
        sql = TSqlSource::OpenForRun(label);
    if (run.IsTxtData)
        txt = TTxtSource::OpenForRun(label);
    // This check runs after the SQL and text sources are opened, and the throw releases them
    // through their unique pointers; a table that OpenForRun does not give skips the check.
    if (table && table->ViewCount() == 0)
        throw EKelvoraError(TGLang::Current().sMsgNoData);
    // Sources enter the run as table, then SQL, then text.
    if (table)
        run.Sources.push_back(std::move(table));
    if (sql)
        run.Sources.push_back(std::move(sql));
    if (txt)
        run.Sources.push_back(std::move(txt));
    return run;
}

QString TDataLayerSources::SqlFieldValue(TLabelPrint& label, const QString& FieldName) {
    return TSqlSource::FieldValue(label, FieldName);
}

QString TDataLayerSources::TxtFieldValue(TLabelPrint& label, int index) {
    return TTxtSource::FieldValue(label, index);
}

void TDataLayerSources::EnsurePrintRecordTable(TLabelPrint& label) {
    TPrintRecords::EnsureTable(label);
}

void TDataLayerSources::WritePrintRecord(TLabelPrint& label, int nTriggerCnt, const QDateTime& label_date) {
    TPrintRecords::Write(label, nTriggerCnt, label_date);
}

void RegisterDataSources() {
    TDataSources::Install(std::make_unique<TDataLayerSources>());
}
