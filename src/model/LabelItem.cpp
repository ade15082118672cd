/*
 * Implements the geometry, saving and text evaluation shared by every label item. Moving and
 * sizing work from a snapshot: StartMoving or StartSizing records the pointer position and the
 * four edges, and DoingMoving and the Sizing* methods rebuild edges from that snapshot plus the
 * pointer's travel. The _d variants instead add a delta to the current edge. Geometry is stored as
 * left, top, width and height, and SetBox turns it back into edges. The four PrintSelf entries all
 * lead to Print_com, which prints nothing in the base.
 */
#include "model/LabelItem.h"

#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"
#include "platform/XmlNode.h"

#include <algorithm>

namespace {
// Applies only while IsRegularRect is set. For example, with FLeft at 10 mm, dragging the right
// edge to 10.5 mm leaves FRight at 11 mm.
constexpr Fixed4 MinExtent = Fixed4::FromCount(10000); // 1 mm
// AfterCopy adds this on both axes.
constexpr Fixed4 CopyShift = Fixed4::FromCount(50000); // 5 mm
} // namespace

TLabelItem::TLabelItem(TLabelPrint* owner) : FOwner(owner) {}

TLabelItem::~TLabelItem() = default;

void TLabelItem::DrawSelf(TCanvas&, Fixed4, Fixed4, double, bool) {}
void TLabelItem::PrintSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Print_com(canvas, xOff, yOff, dx, dy, 0);
}
void TLabelItem::PrintSelf90(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Print_com(canvas, xOff, yOff, dx, dy, 1);
}
void TLabelItem::PrintSelf180(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Print_com(canvas, xOff, yOff, dx, dy, 2);
}
void TLabelItem::PrintSelf270(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Print_com(canvas, xOff, yOff, dx, dy, 3);
}
void TLabelItem::Print_com(TCanvas&, Fixed4, Fixed4, double, double, int) {}

// DoingMoving and the absolute Sizing* methods compute from these values, so they must follow a
// fresh StartMoving or StartSizing; otherwise they use an old drag's start.
void TLabelItem::StartMoving(Fixed4 X, Fixed4 Y) {
    startX = X;
    startY = Y;
    startLeft = FLeft;
    startTop = FTop;
    startRight = FRight;
    startBottom = FBottom;
}

// Uses strict comparisons, so a point exactly on an edge does not match. The min/max pairs also
// handle boxes whose right lies left of left, which a non-regular rect can have.
bool TLabelItem::IsMatch(Fixed4 X, Fixed4 Y) const {
    return std::min(FLeft, FRight) < X && X < std::max(FLeft, FRight) && std::min(FTop, FBottom) < Y &&
           Y < std::max(FTop, FBottom);
}

void TLabelItem::WidthChange() {}
void TLabelItem::HeightChange() {}

void TLabelItem::StartSizing(Fixed4 X, Fixed4 Y) {
    StartMoving(X, Y);
    IsSizing = true;
}

// The width and height hooks run once, at the end of the drag, not on every sizing step.
void TLabelItem::StopSizing() {
    WidthChange();
    HeightChange();
    IsSizing = false;
}

// X is a distance added to the current edge, not a pointer position, so repeated calls accumulate.
void TLabelItem::SizingRight_d(Fixed4 X, Fixed4) {
    FRight += X;
    if (IsRegularRect && FRight <= FLeft + MinExtent)
        FRight = FLeft + MinExtent;
}

void TLabelItem::SizingBottom_d(Fixed4, Fixed4 Y) {
    FBottom += Y;
    if (IsRegularRect && FBottom <= FTop + MinExtent)
        FBottom = FTop + MinExtent;
}

void TLabelItem::SizingRightFont_d(Fixed4, Fixed4) {}
void TLabelItem::SizingBottomFont_d(Fixed4, Fixed4) {}

// All four edges shift by the same pointer travel, so the size is kept. For example, start X 20
// mm, pointer now at 23 mm: a left edge that started at 10 mm becomes 13 mm.
void TLabelItem::DoingMoving(Fixed4 X, Fixed4 Y) {
    FLeft = startLeft + (X - startX);
    FRight = startRight + (X - startX);
    FTop = startTop + (Y - startY);
    FBottom = startBottom + (Y - startY);
}

void TLabelItem::Offset(Fixed4 offsetX, Fixed4 offsetY) {
    FLeft += offsetX;
    FRight += offsetX;
    FTop += offsetY;
    FBottom += offsetY;
}

// Moves the top-left corner to X,Y and keeps the width and height.
void TLabelItem::OffsetTo(Fixed4 X, Fixed4 Y) {
    Offset(X - FLeft, Y - FTop);
}

// The clamp keeps the left edge at least 1 mm left of the right edge. For example, with right at
// 30 mm, a drag giving 29.5 mm ends at 29 mm.
void TLabelItem::SizingLeft(Fixed4 X, Fixed4) {
    FLeft = startLeft + (X - startX);
    if (IsRegularRect && FLeft >= FRight - MinExtent)
        FLeft = FRight - MinExtent;
}

void TLabelItem::SizingRight(Fixed4 X, Fixed4) {
    FRight = startRight + (X - startX);
    if (IsRegularRect && FRight <= FLeft + MinExtent)
        FRight = FLeft + MinExtent;
}

void TLabelItem::SizingTop(Fixed4, Fixed4 Y) {
    FTop = startTop + (Y - startY);
    if (IsRegularRect && FTop >= FBottom - MinExtent)
        FTop = FBottom - MinExtent;
}

void TLabelItem::SizingBottom(Fixed4, Fixed4 Y) {
    FBottom = startBottom + (Y - startY);
    if (IsRegularRect && FBottom <= FTop + MinExtent)
        FBottom = FTop + MinExtent;
}

// Each edge is clamped on its own against its opposite edge.
void TLabelItem::SizingLeftTop(Fixed4 X, Fixed4 Y) {
    SizingLeft(X, Y);
    SizingTop(X, Y);
}

void TLabelItem::SizingLeftBottom(Fixed4 X, Fixed4 Y) {
    SizingLeft(X, Y);
    SizingBottom(X, Y);
}

void TLabelItem::SizingRightTop(Fixed4 X, Fixed4 Y) {
    SizingRight(X, Y);
    SizingTop(X, Y);
}

void TLabelItem::SizingRightBottom(Fixed4 X, Fixed4 Y) {
    SizingRight(X, Y);
    SizingBottom(X, Y);
}

// Width and height are written instead of right and bottom; ReadGeometry restores those edges
// through SetBox.
void TLabelItem::WriteGeometry(TXmlNode* node) const {
    node->WriteFixed4(u"Left", FLeft);
    node->WriteFixed4(u"Top", FTop);
    node->WriteFixed4(u"Width", Width());
    node->WriteFixed4(u"Height", Height());
}

// A missing attribute reads as a default Fixed4().
void TLabelItem::ReadGeometry(const TXmlNode* node) {
    SetBox(node->ReadFixed4(u"Left", Fixed4()), node->ReadFixed4(u"Top", Fixed4()),
           node->ReadFixed4(u"Width", Fixed4()), node->ReadFixed4(u"Height", Fixed4()));
}

// Left and top must be set first, because SetWidth and SetHeight add the extents to them.
void TLabelItem::SetBox(Fixed4 left, Fixed4 top, Fixed4 width, Fixed4 height) {
    FLeft = left;
    FTop = top;
    SetWidth(width);
    SetHeight(height);
}

void TLabelItem::WriteShared(TXmlNode* node, bool withSelected) const {
    node->WriteString(u"Name", FName);
    WriteGeometry(node);
    node->WriteInteger(u"Order", FOrder);
    if (withSelected)
        node->WriteBool(u"Selected", FSelected);
    node->WriteBool(u"IsLock", FIsLock);
}

// A missing Name keeps the current name, while Order and IsLock fall back to 0 and false. When
// withSelected is false, the current selection is left as it is.
void TLabelItem::ReadShared(const TXmlNode* node, bool withSelected) {
    FName = node->ReadString(u"Name", FName);
    ReadGeometry(node);
    FOrder = node->ReadInteger(u"Order", 0);
    if (withSelected)
        FSelected = node->ReadBool(u"Selected", false);
    FIsLock = node->ReadBool(u"IsLock", false);
}

void TLabelItem::Save2Node(TXmlNode* node) const {
    WriteShared(node, true);
}

void TLabelItem::Load4Node(const TXmlNode* node) {
    ReadShared(node, true);
}

void TLabelItem::Save2NodeRoot(TXmlNode* node) const {
    WriteShared(node, false);
}

void TLabelItem::Load4NodeRoot(const TXmlNode* node) {
    ReadShared(node, false);
}

void TLabelItem::SetText(const QString& text) {
    FText = text;
    // The text is kept whatever it holds: one that does not evaluate (a
    // misspelt field) shows why, and printing, which evaluates again,
    // refuses it.
    try {
        UpdateTextValue();
    } catch (const EKelvoraError& error) {
        ShowValueError(error.Message());
    }
}

// Without an owner the value is the raw text. Evaluation errors reach the caller; SetText catches
// EKelvoraError.
void TLabelItem::UpdateTextValue() {
    FTextValue = FOwner ? FOwner->GetTextValue(FText, FIsGS1) : FText;
}

TItemRectF TLabelItem::ItemRect() const {
    return {float(FLeft.ToMM()), float(FTop.ToMM()), float(FRight.ToMM()), float(FBottom.ToMM())};
}

// A copy starts unselected, unlocked and not mid-resize, and its text is evaluated again through
// its owner.
void TLabelItem::AfterCopy() {
    Offset(CopyShift, CopyShift);
    FSelected = false;
    FIsLock = false;
    IsSizing = false;
    UpdateTextValue();
}

// Left and Top move the whole box, so its size is kept. Width and Height move only the right or
// bottom edge.
void TLabelItem::SetProperty(TItemProperty property, const TPropertyValue& value) {
    switch (property) {
    case TItemProperty::Left:
        Offset(AsLength(value) - FLeft, Fixed4());
        break;
    case TItemProperty::Top:
        Offset(Fixed4(), AsLength(value) - FTop);
        break;
    case TItemProperty::Width:
        SetWidth(AsLength(value));
        break;
    case TItemProperty::Height:
        SetHeight(AsLength(value));
        break;
    case TItemProperty::IsLock:
        FIsLock = AsBool(value);
        break;
    default:
        break;
    }
}

// Both extents are read before either is set. For example, a 20 by 10 box at (5,5) gets right 15
// and bottom 25.
void TLabelItem::SwapWidthAndHeight() {
    const Fixed4 width = Width(), height = Height();
    SetWidth(height);
    SetHeight(width);
}
