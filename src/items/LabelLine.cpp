/*
 * A straight line item between its left-top and right-bottom corners, which may pass each other.
 * Hit testing uses the two end points grown by a fixed margin. Drawing builds a line pen from the
 * width, dash and cap settings and hands both end points to DrawPenLine inside a guarded area.
 * Printing computes the end points at the printer density and maps them onto the turned sheet
 * first. The style fields are saved and loaded as integers, with 0 when missing.
 */
#include "items/LabelLine.h"

#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "items/LinePainter.h"
#include "model/LabelPrint.h"
#include "platform/XmlNode.h"

#include <algorithm>

namespace {
// The hit zone reaches this far past the end points on every side.
constexpr Fixed4 HitMargin = 1_mm;

double DesignDensity(const TLabelPrint* owner) {
    return (owner ? owner->FDPI : 300) / 25.4;
}
} // namespace

TLabelLine::TLabelLine(TLabelPrint* owner) : TLabelItem(owner) {
    // With these corner handles off and IsRegularRect false, only the two end-point handles act on
    // the line.
    CanSizingLeftBottom = false;
    CanSizingRightTop = false;
    IsRegularRect = false;
    SetBox(10_mm, 10_mm, 10_mm, 10_mm);
}

std::unique_ptr<TLabelItem> TLabelLine::Copy() const {
    std::unique_ptr<TLabelLine> copy(new TLabelLine(*this));
    copy->AfterCopy();
    return copy;
}

bool TLabelLine::IsMatch(Fixed4 X, Fixed4 Y) const {
    // min and max are needed because the corners may be crossed. The tests are strict, so a point
    // exactly on the grown edge misses. A horizontal line still gets a 2 mm tall target.
    return std::min(FLeft, FRight) - HitMargin < X && X < std::max(FLeft, FRight) + HitMargin &&
           std::min(FTop, FBottom) - HitMargin < Y && Y < std::max(FTop, FBottom) + HitMargin;
}

void TLabelLine::Draw(TCanvas& canvas, QPoint start, QPoint end, double density) const {
    TLinePen pen;
    pen.Width = TDevice::PenWidth(FLineWidth, density);
    pen.Dash = FPenStyle;
    pen.StartCap = FCapStart;
    pen.EndCap = FCapEnd;
    pen.DashCap = fCapDash;
    // start may lie right of or below end, so the guarded area is normalised while the pen still
    // runs from start to end.
    const QRect box = QRect(start, end).normalized();
    TItemDrawing::Guarded(canvas, box, [&] { DrawPenLine(canvas, start, end, pen); });
}

void TLabelLine::DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double, bool) {
    const double d = DesignDensity(FOwner);
    // Each end point is its own corner, placed without normalising, which keeps the direction for
    // the start and end caps.
    const QPoint start(TDevice::Coord(xOff, FLeft, d), TDevice::Coord(yOff, FTop, d));
    const QPoint end(TDevice::Coord(xOff, FRight, d), TDevice::Coord(yOff, FBottom, d));
    Draw(canvas, start, end, d);
}

void TLabelLine::Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double, int Angle) {
    // Both coordinates and the sheet use the horizontal density.
    const TSheetRotation sheet = TItemDrawing::Sheet(FOwner, Angle, dx, dx);
    const QPoint start(TDevice::Coord(xOff, FLeft, dx), TDevice::Coord(yOff, FTop, dx));
    const QPoint end(TDevice::Coord(xOff, FRight, dx), TDevice::Coord(yOff, FBottom, dx));
    // The end points are placed on the unturned layout first, then each is mapped through the
    // sheet.
    Draw(canvas, sheet.Map(start), sheet.Map(end), dx);
}

void TLabelLine::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    node->WriteFixed4(u"LineWidth", FLineWidth);
    node->WriteInteger(u"PenStyle", FPenStyle);
    node->WriteInteger(u"CapStart", FCapStart);
    node->WriteInteger(u"CapEnd", FCapEnd);
    node->WriteInteger(u"CapDash", fCapDash);
}

void TLabelLine::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    // A missing width falls back to DefaultLineWidth. Missing styles and caps fall back to 0.
    FLineWidth = node->ReadFixed4(u"LineWidth", DefaultLineWidth);
    FPenStyle = node->ReadInteger(u"PenStyle", 0);
    FCapStart = node->ReadInteger(u"CapStart", 0);
    FCapEnd = node->ReadInteger(u"CapEnd", 0);
    fCapDash = node->ReadInteger(u"CapDash", 0);
}

void TLabelLine::SetProperty(TItemProperty property, const TPropertyValue& value) {
    switch (property) {
    case TItemProperty::LineWidth:
        FLineWidth = AsLength(value);
        break;
    case TItemProperty::PenStyle:
        FPenStyle = AsInt(value);
        break;
    case TItemProperty::CapStart:
        FCapStart = AsInt(value);
        break;
    case TItemProperty::CapEnd:
        FCapEnd = AsInt(value);
        break;
    case TItemProperty::CapDash:
        fCapDash = AsInt(value);
        break;
    default:
        TLabelItem::SetProperty(property, value);
        break;
    }
}
