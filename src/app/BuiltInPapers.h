#pragma once

#include "app/PaperItem.h"

#include <QString>
#include <QStringView>
#include <vector>

class TGPaper;

// The paper presets the label properties offer: the user's own first, then
// the built-in rows of the printer chosen. The marking printer takes tapes
// and die-cut labels; every other printer the roll and A4 sheet rows.
namespace TBuiltInPapers {
inline constexpr QStringView MarkingPrinter = u"TolvexPrinter";
bool IsMarkingPrinter(const QString& printerName);
// The built-in rows, named in Chinese or in English.
std::vector<TPaperItem> Rows(bool markingPrinter, bool chinese);
// The user's presets (none without a list) followed by the built-in rows,
// named in Chinese when the interface is Chinese and in English otherwise.
std::vector<TPaperItem> Offered(const TGPaper* user, bool markingPrinter);
} // namespace TBuiltInPapers
