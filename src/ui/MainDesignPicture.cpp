// The main window's part in changing a picture item's picture from the
// canvas.
#include "items/LabelPic.h"
#include "ui/MainDesign.h"
#include "ui/dialogs/FmImageStore.h"

void TFmMainDesign::EditPicture(TLabelItem* item) {
    auto* pic = dynamic_cast<TLabelPic*>(item);
    if (!pic)
        return;
    // The click that closes the library or the file dialog must not reach the label.
    EngageInputGuard();
    bool changed = false;
    Run([&] { changed = TFmImageStore::EditPicture(*pic, this); });
    ReleaseInputGuard();
    if (changed)
        Repaint();
}
