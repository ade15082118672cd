#pragma once

#include "app/BuiltInTexts.h"

// One subsystem's share of the built-in text table. The table is kept in a
// few files by subsystem so that each stays readable; TBuiltInTexts joins
// them once.
struct TBuiltInTextPart {
    std::span<const TBuiltInText> Texts;
    std::span<const TBuiltInList> Lists;
};

// Messages shared by several parts, the main window, the canvas, printing
// and the small windows of the application frame.
TBuiltInTextPart BuiltInFrameTexts();
// Parameters, serial numbers, expressions, checks and the content pickers.
TBuiltInTextPart BuiltInContentTexts();
// The item property panels and the label properties dialog.
TBuiltInTextPart BuiltInPanelTexts();
// The data table, the SQL and text-file sources, print records and batch codes.
TBuiltInTextPart BuiltInDataTexts();
// Scan-and-print, search-and-print, the scan strategy and the print service.
TBuiltInTextPart BuiltInProductionTexts();
