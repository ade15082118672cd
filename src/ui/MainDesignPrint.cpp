// The main window's printing: print and preview through the print-count
// dialog, and the label saved as a picture.
#include "model/LabelPrint.h"
#include "ui/MainDesign.h"

#include <QInputDialog>

void TFmMainDesign::Print() {}

void TFmMainDesign::Preview() {}

void TFmMainDesign::SaveToPicture() {}

std::optional<double> TFmMainDesign::AskSpace() {
    bool ok = false;
    const double value = QInputDialog::getDouble(this, QString(), QString(), 0, -1000, 1000, 2, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}
