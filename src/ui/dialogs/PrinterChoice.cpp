/*
 * Builds the printer list of the label properties and maps it both ways. Entries puts the
 * default-printer entry at index 0. Select finds or appends a label's printer in a combo box
 * filled from that list, and PrinterName turns an index back into a name, with 0 or below meaning
 * the system default. Dpi and ShowProperties open printers by name through TPrinters.
 */
#include "ui/dialogs/PrinterChoice.h"

#include "app/BuiltInPapers.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "platform/KelvoraError.h"
#include "print/PrinterPort.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/texts/UiTexts.h"

#include <QComboBox>
#include <cmath>

namespace {

constexpr QStringView Section = u"FmPaperProperty";

// True for either built-in virtual printer; without loaded settings the default names are compared
// instead.
bool IsBuiltInPrinter(const QString& name) {
    const TGSET* set = TKelvoraApp::GSet();
    const QString pdf = set ? set->PdfPrinterName : TGSET::DefaultPdfPrinterName();
    const QString png = set ? set->PngPrinterName : TGSET::DefaultPngPrinterName();
    return name == pdf || name == png;
}

} // namespace

namespace TPrinterChoice {

QStringList Entries() {
    return QStringList{TUiTexts::Text(u"GLang", u"sMsgDefaultPrinter")} + TPrinters::Names();
}

int Select(QComboBox& list, bool isDefPrinter, const QString& printerName) {
    int index = 0;
    if (!isDefPrinter && !printerName.isEmpty()) {
        index = list.findText(printerName, Qt::MatchExactly);
        // Index 0 is the default-printer entry, so a match there counts as absent just like -1.
        // The name is then appended and selected; for example, a printer this machine lacks
        // becomes the last entry.
        if (index < 1) {
            list.addItem(printerName);
            index = list.count() - 1;
        }
    }
    list.setCurrentIndex(index);
    return index;
}

QString PrinterName(int index, const QString& entry) {
    return index <= 0 ? TPrinters::DefaultName() : entry;
}

int Dpi(const QString& printerName) {
    const std::unique_ptr<TPrinterPort> printer = TPrinters::Open(printerName);
    if (!printer)
        throw EKelvoraError(TUiTexts::Text(Section, u"sMsgOpenPrinterFailed") + printerName);
    // Rounds the horizontal resolution to the nearest whole dpi, so 203.2 gives 203.
    return int(std::lround(printer->DpiX()));
}

void ShowProperties(QWidget* parent, const QString& printerName) {
    QString text;
    // The marking printer is tested first, then the built-in ones, and only then is a system
    // printer opened, just to learn whether it opens.
    if (TBuiltInPapers::IsMarkingPrinter(printerName))
        text = TUiTexts::Text(Section, u"sMsgPrinterSetupNone");
    else if (IsBuiltInPrinter(printerName))
        text = TUiTexts::Text(Section, u"sMsgPrinterSetupVirtual").arg(printerName);
    else if (TPrinters::Open(printerName))
        text = TUiTexts::Text(Section, u"sMsgPrinterSetupSystem").arg(printerName);
    else
        text = TUiTexts::Text(Section, u"sMsgOpenPrinterFailed") + printerName;
    TDialogMessages::ShowInformation(parent, TUiTexts::Text(Section, u"Action_PrinterProperty"), text);
}

} // namespace TPrinterChoice
