#include "ui/commands/ProductionCommands.h"

#include "ui/MainDesign.h"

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

// The print service window.
void TProductionCommands::PrintService(TFmMainDesign&) {}
