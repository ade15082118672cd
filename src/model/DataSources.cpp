/*
 * Chooses between an installed TDataSources and a built-in default, and gives the default's
 * behaviour: the label's own table only, empty SQL and text values, and print-record hooks that do
 * nothing. Install with null brings the default back.
 */
#include "model/DataSources.h"

#include "app/GLang.h"
#include "model/LabelPrint.h"
#include "model/LabelSaveItem.h"
#include "model/TableRecordSource.h"
#include "platform/KelvoraError.h"

namespace {
std::unique_ptr<TDataSources>& Installed() {
    // Both objects are function-local statics, so each is created on its first use.
    static std::unique_ptr<TDataSources> sources;
    return sources;
}

TDataSources& BuiltIn() {
    static TDataSources sources;
    return sources;
}
} // namespace

TDataSources& TDataSources::Current() {
    return Installed() ? *Installed() : BuiltIn();
}

void TDataSources::Install(std::unique_ptr<TDataSources> sources) {
    Installed() = std::move(sources);
}

TLabelDataTable& TDataSources::ActiveTable(TLabelPrint& label) {
    return label.DataTable;
}

TRunSources TDataSources::LoadForRun(TLabelPrint& label) {
    TRunSources run;
    run.IsData = label.IsUseData();
    if (run.IsData) {
        auto table =
            std::make_unique<TTableRecordSource>(label, ActiveTable(label), std::vector<int>(), true);
        // A data table with no records in view stops the run with the language's no-data message
        // before any source is added.
        if (table->ViewCount() == 0)
            throw EKelvoraError(TGLang::Current().sMsgNoData);
        run.Sources.push_back(std::move(table));
    }
    return run;
}

QString TDataSources::SqlFieldValue(TLabelPrint&, const QString&) {
    return {};
}

QString TDataSources::TxtFieldValue(TLabelPrint&, int) {
    return {};
}

bool TDataSources::UsesPrintRecords(const TLabelPrint& label) {
    // Both a save-table name and at least one save item are needed.
    return !label.FSaveTableName.isEmpty() && !label.FSaveItems.empty();
}

void TDataSources::EnsurePrintRecordTable(TLabelPrint&) {}

void TDataSources::WritePrintRecord(TLabelPrint&, int, const QDateTime&) {}
