#include "ui/commands/ProductionCommands.h"

#include "model/LabelPrint.h"
#include "model/LabelScanSet.h"
#include "model/LabelScanStrategy.h"
#include "production/ParaValuePrint.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/dialogs/FmPrintServer.h"
#include "ui/dialogs/FmScanStrategy.h"
#include "ui/dialogs/FmScanWork.h"
#include "ui/dialogs/FmSearchWork.h"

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

// The search-and-print station. Each record found prints on the label's
// printer; the label is saved after each print and its new settings when
// they are stored, and the canvas and the data window follow every print.
void TProductionCommands::SearchWork(TFmMainDesign& window) {
    window.RequireLabel();
    TLabelPrint& doc = *window.Document();
    TSearchPrint::TPrintPort port;
    port.FileName = window.FileName;
    port.Save = [&window] {
        if (!window.FileName.isEmpty())
            window.Save(true);
    };
    port.Starting = [&window] { emit window.PrintStarting(); };
    port.Finished = [&window] {
        window.Designer()->DocumentChanged();
        emit window.PrintFinished();
    };
    TFmSearchWork work(doc, std::move(port), &window);
    QObject::connect(&work, &TFmSearchWork::SettingsStored, &window, [&window] {
        window.Document()->SaveCurState();
        if (!window.FileName.isEmpty())
            window.Save(true);
    });
    window.EngageInputGuard();
    work.exec();
    window.ReleaseInputGuard();
    window.RefreshValues();
    window.Repaint();
}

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
