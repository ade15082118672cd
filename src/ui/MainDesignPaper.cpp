// The label properties, from the menu, the canvas and the label panel.
#include "ui/MainDesign.h"

#include "model/LabelPrint.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/dialogs/FmPaperProperty.h"

void TFmMainDesign::LabelProperties() {
    Run([this] {
        RequireLabel();
        TFmPaperProperty dialog(this);
        dialog.SetLabel(Document());
        if (dialog.exec() == QDialog::Accepted) {
            // The resolution may have changed: pictures are drawn again at it.
            Document()->UpdatePicBits();
            emit aDesigner->Modified();
        }
    });
    // The canvas takes the label's new size and resolution at its zoom.
    StoreZoomAndApply();
}
