#pragma once

class TFmMainDesign;

// The main window's production commands: the scan strategy of the open
// label, the scan-and-print and search-and-print stations, and the print
// service window.
class TProductionCommands {
public:
    static void ScanStrategy(TFmMainDesign& window);
    static void ScanWork(TFmMainDesign& window);
    static void SearchWork(TFmMainDesign& window);
    static void PrintService(TFmMainDesign& window);
};
