#include "ui/commands/ProductionCommands.h"

#include "ui/MainDesign.h"
#include "ui/dialogs/FmPrintServer.h"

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
