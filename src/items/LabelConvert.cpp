/*
 * An invisible block item that inverts its box on screen and in print, and saves only the base
 * item data and its geometry. On screen the box is placed at the design density. In print it is
 * placed at the given density and then mapped onto the turned sheet before inverting. Both paths
 * invert through TItemDrawing::Guarded, passing it the same rectangle they invert.
 */
#include "items/LabelConvert.h"

#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "model/LabelPrint.h"

namespace {
double DesignDensity(const TLabelPrint* owner) {
    // Dots per millimetre: the owner's FDPI, or 300 without an owner, divided by 25.4 mm per inch,
    // so 300 gives about 11.81.
    return (owner ? owner->FDPI : 300) / 25.4;
}
} // namespace

TLabelConvert::TLabelConvert(TLabelPrint* owner) : TLabelItem(owner) {
    SetBox(10_mm, 10_mm, 30_mm, 20_mm);
}

std::unique_ptr<TLabelItem> TLabelConvert::Copy() const {
    std::unique_ptr<TLabelConvert> copy(new TLabelConvert(*this));
    copy->AfterCopy();
    return copy;
}

// Only what lies below the block in the stacking order has been drawn yet, so
// inverting the area turns exactly those items and the background over.
void TLabelConvert::DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double, bool) {
    const double d = DesignDensity(FOwner);
    const QRect box = TItemDrawing::Box(*this, xOff, yOff, d, d);
    TItemDrawing::Guarded(canvas, box, [&] { canvas.InvertRect(box); });
}

void TLabelConvert::Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle) {
    const QRect box = TItemDrawing::Box(*this, xOff, yOff, dx, dy);
    // The horizontal density dx is passed for both axes of the sheet, and dy is not used.
    const TSheetRotation sheet = TItemDrawing::Sheet(FOwner, Angle, dx, dx);
    const QRect mapped = sheet.MapRect(box.x(), box.y(), box.x() + box.width(), box.y() + box.height());
    TItemDrawing::Guarded(canvas, mapped, [&] { canvas.InvertRect(mapped); });
}

void TLabelConvert::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    WriteGeometry(node);
}

void TLabelConvert::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    ReadGeometry(node);
}
