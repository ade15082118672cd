#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// The printer lists of the label properties: the system's default printer
// first, then every printer by name, and what the designer can do with one.
namespace TPrinterChoice {
// "Default printer" in the UI language, then the printers' names.
QStringList Entries();
// Selects a label's printer in a list of the entries and gives its index. A
// printer this machine lacks is added: it stays the label's choice until the
// user chooses another.
int Select(QComboBox& list, bool isDefPrinter, const QString& printerName);
// The printer the entry at index stands for.
QString PrinterName(int index, const QString& entry);
// The printer's horizontal resolution in dots per inch. Throws EKelvoraError
// naming the printer when it cannot be opened.
int Dpi(const QString& printerName);
// The printer's own settings. System printers keep their defaults in the
// system's printing service and the built-in ones in the program's settings;
// the marking printer has no setup tool here: the user is told where to go.
void ShowProperties(QWidget* parent, const QString& printerName);
} // namespace TPrinterChoice
