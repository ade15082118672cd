#include "ui/commands/ProductionCommands.h"

#include "model/LabelPrint.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/dialogs/FmSearchWork.h"

// The scan strategy dialog.
void TProductionCommands::ScanStrategy(TFmMainDesign&) {}

//
// ---------------------------------------------------------------------------
//

// The scan-and-print station.
void TProductionCommands::ScanWork(TFmMainDesign&) {}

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

// The print service window.
void TProductionCommands::PrintService(TFmMainDesign&) {}
