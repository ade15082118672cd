/*
 * Draws a rectangle, rounded rectangle or ellipse through the single Draw routine. Draw picks the
 * pen, the brush and the shape. The design canvas calls it with a box at the label's density.
 * Printing calls it with the box mapped through the sheet rotation at the device density.
 * Properties and the label file read and write the same five fields.
 */
#include "items/LabelRect.h"

#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "model/LabelPrint.h"
#include "platform/XmlNode.h"

namespace {
double DesignDensity(const TLabelPrint* owner) {
    // With no owner, 300 dpi is assumed, 300 / 25.4 ≈ 11.81 pixels per mm.
    return (owner ? owner->FDPI : 300) / 25.4;
}

// The outline's pen style: the five dash patterns, 5 no outline at all, and
// anything else a solid outline.
void SelectPen(TCanvas& canvas, int style, int width) {
    if (style == 5) {
        canvas.SetClearPen();
        return;
    }
    // Only 0..4 are cast to a dash style; for example, 7 or -1 draws solid.
    const TDashStyle dash = style >= 0 && style <= 4 ? TDashStyle(style) : TDashStyle::Solid;
    canvas.SetPen(QColor(0, 0, 0), width, dash);
}
} // namespace

TLabelRect::TLabelRect(TLabelPrint* owner) : TLabelItem(owner) {
    SetBox(10_mm, 10_mm, 10_mm, 10_mm);
}

std::unique_ptr<TLabelItem> TLabelRect::Copy() const {
    // The copy constructor is protected, so the copy is made with new here, then finished by
    // AfterCopy.
    std::unique_ptr<TLabelRect> copy(new TLabelRect(*this));
    copy->AfterCopy();
    return copy;
}

void TLabelRect::Draw(TCanvas& canvas, const QRect& box, double density) const {
    TItemDrawing::Guarded(canvas, box, [&] {
        // The line width in mm becomes device pixels at the given density, so the outline keeps
        // its physical thickness.
        SelectPen(canvas, FPenStyle, TDevice::PenWidth(FLineWidth, density));
        if (FIsFill)
            canvas.SetBrush(QColor(0, 0, 0));
        else
            canvas.SetClearBrush();
        // Right and bottom are computed as origin plus size rather than taken from QRect::right
        // and QRect::bottom.
        const int l = box.x(), t = box.y(), r = box.x() + box.width(), b = box.y() + box.height();
        switch (FRectShape) {
        case 1: {
            const int corner = TDevice::Length(FRadius, density);
            // A radius under one pixel, such as 0 mm or a very small one at low density, falls
            // back to square corners.
            if (corner >= 1)
                canvas.RoundRect(l, t, r, b, corner, corner);
            else
                canvas.Rectangle(l, t, r, b);
            break;
        }
        case 2:
            canvas.Ellipse(l, t, r, b);
            break;
        default:
            canvas.Rectangle(l, t, r, b);
            break;
        }
    });
}

void TLabelRect::DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double, bool) {
    const double d = DesignDensity(FOwner);
    Draw(canvas, TItemDrawing::Box(*this, xOff, yOff, d, d), d);
}

void TLabelRect::Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle) {
    const QRect box = TItemDrawing::Box(*this, xOff, yOff, dx, dy);
    const TSheetRotation sheet = TItemDrawing::Sheet(FOwner, Angle, dx, dx);
    // The pen width and corner size use dx alone.
    Draw(canvas, sheet.MapRect(box.x(), box.y(), box.x() + box.width(), box.y() + box.height()), dx);
}

void TLabelRect::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    node->WriteFixed4(u"LineWidth", FLineWidth);
    node->WriteInteger(u"PenStyle", FPenStyle);
    node->WriteInteger(u"RectShape", FRectShape);
    node->WriteFixed4(u"Radius", FRadius);
    node->WriteBool(u"IsFill", FIsFill);
}

void TLabelRect::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    // Missing values fall back to the same defaults as a new shape, except the radius.
    FLineWidth = node->ReadFixed4(u"LineWidth", DefaultLineWidth);
    FPenStyle = node->ReadInteger(u"PenStyle", 0);
    FRectShape = node->ReadInteger(u"RectShape", 0);
    // A file without the value means square corners, unlike a new shape.
    FRadius = node->ReadFixed4(u"Radius", Fixed4());
    FIsFill = node->ReadBool(u"IsFill", false);
}

void TLabelRect::SetProperty(TItemProperty property, const TPropertyValue& value) {
    switch (property) {
    case TItemProperty::LineWidth:
        // Only the fields change here; nothing is redrawn or resized.
        FLineWidth = AsLength(value);
        break;
    case TItemProperty::PenStyle:
        FPenStyle = AsInt(value);
        break;
    case TItemProperty::RectShape:
        FRectShape = AsInt(value);
        break;
    case TItemProperty::Radius:
        FRadius = AsLength(value);
        break;
    case TItemProperty::IsFill:
        FIsFill = AsBool(value);
        break;
    default:
        TLabelItem::SetProperty(property, value);
        break;
    }
}
