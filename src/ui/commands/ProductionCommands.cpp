#include "ui/commands/ProductionCommands.h"

#include "model/LabelPrint.h"
#include "model/LabelScanSet.h"
#include "model/LabelScanStrategy.h"
#include "production/ParaValuePrint.h"
#include "ui/MainDesign.h"
#include "ui/dialogs/FmPrintServer.h"
#include "ui/dialogs/FmScanStrategy.h"
#include "ui/dialogs/FmScanWork.h"

// The scan strategy dialog. Its Save is one change of the label, written
// at once when the label has a file.
void TProductionCommands::ScanStrategy(TFmMainDesign& window) {
    window.RequireLabel();
    TLabelPrint& doc = *window.Document();
    TFmScanStrategy dialog(*doc.LabelScanStrategy, doc, &window);
    window.EngageInputGuard();
    const bool saved = dialog.exec() == QDialog::Accepted;
    window.ReleaseInputGuard();
    if (!saved)
        return;
    doc.SaveCurState();
    if (!window.FileName.isEmpty())
        window.Save(true);
}

//
// ---------------------------------------------------------------------------
//

// The scan-and-print station. Each scan prints the open label with the scan
// in its parameter; the label is saved back after every print and after
// new settings, and the canvas shows the last value.
void TProductionCommands::ScanWork(TFmMainDesign& window) {
    window.RequireLabel();
    TLabelPrint& doc = *window.Document();
    const auto printValue = [&window, &doc](const QString& value) {
        const auto refresh = [&window] {
            window.RefreshValues();
            window.Repaint();
        };
        try {
            TParaValuePrint::Print(doc, window.FileName, doc.LabelScanSet->ParaName, value,
                                   doc.LabelScanSet->RepeatCnt, [&window] { window.Save(true); });
        } catch (...) {
            refresh();
            throw;
        }
        refresh();
    };
    TFmScanWork station(doc, printValue, &window);
    QObject::connect(&station, &TFmScanWork::SettingsSaved, &window, [&window] { window.Save(true); });
    window.EngageInputGuard();
    station.exec();
    window.ReleaseInputGuard();
}

//
// ---------------------------------------------------------------------------
//

// The search-and-print station.
void TProductionCommands::SearchWork(TFmMainDesign&) {}

//
// ---------------------------------------------------------------------------
//

// The print service window, made with the main window.
void TProductionCommands::PrintService(TFmMainDesign& window) {
    auto* server = window.findChild<TFmPrintServer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!server)
        return;
    server->show();
    server->raise();
    server->activateWindow();
}
