/*
 * A text item. Its font sizes in mm become device pixels in a TTextLayout input, which then lays
 * out and draws the text. The design canvas uses the label's density; printing uses the device's
 * dx with the face turned by the sheet angle. ChangeSizeByFontSize refits the box to the laid-out
 * text after font or option changes. ChangeFontSizeBySize does the reverse, scaling the fonts with
 * the box from the values StartMoving captured. Hit testing turns the box by the escapement, and
 * the label file stores the text as one element per line.
 */
#include "items/LabelText.h"

#include "items/Canvas.h"
#include "items/FontProperty.h"
#include "items/ItemDrawing.h"
#include "items/TextLayout.h"
#include "model/LabelPrint.h"
#include "platform/XmlNode.h"

#include <QPolygon>
#include <algorithm>
#include <iterator>

#include <cmath>

namespace {
const QString LineBreak = QStringLiteral("\r\n");
constexpr Fixed4 MinFontWidth = Fixed4::FromCount(5000);   // 0.5 mm
constexpr Fixed4 MinFontHeight = Fixed4::FromCount(10000); // 1 mm
// The density of an item without a document: that of a new label.
constexpr int DefaultDPI = 300;

int NormalFace(int face) {
    // Brings any face into 0..3, e.g. -1 becomes 3 and 5 becomes 1.
    return ((face % 4) + 4) % 4;
}

Fixed4 Scaled(Fixed4 size, double ratio) {
    // Scales the raw count with half-even rounding, e.g. 25000 × 1.5 = 37500.
    return Fixed4::FromCount(RoundHalfEven(double(size.Count()) * ratio));
}

// Hundredths of a millimetre, the unit of the hit test.
int Hundredths(double count) {
    // Counts are ten-thousandths of a mm, e.g. 12345 becomes 123.45 and rounds to 123.
    return int(RoundHalfEven(count / 100.0));
}
} // namespace

TLabelText::TLabelText(TLabelPrint* owner) : TLabelItem(owner) {
    FFontName = QStringLiteral("微软雅黑");
    FFontHeight = DefaultFontHeight;
    FAutoWidth = true;
    FAutoHeight = true;
    SetText(QStringLiteral("1234567890"));
    // A first guess of the box before any measuring: half the font height per
    // character, with room for three more.
    SetBox(10_mm, 10_mm, Fixed4::FromCount(FFontHeight.Count() / 2 * (FText.size() + 3)), FFontHeight);
}

std::unique_ptr<TLabelItem> TLabelText::Copy() const {
    std::unique_ptr<TLabelText> copy(new TLabelText(*this));
    copy->AfterCopy();
    return copy;
}

void TLabelText::StartMoving(Fixed4 X, Fixed4 Y) {
    TLabelItem::StartMoving(X, Y);
    // Scaling always starts from these captured values, so repeated sizing steps do not compound
    // rounding.
    startFontHeight = FFontHeight;
    startFontWidth = FFontWidth;
    startCharSpace = FCharSpace;
    startLineSpace = FLineSpace;
}

double TLabelText::DesignDensity() const {
    return (FOwner ? FOwner->FDPI : DefaultDPI) / 25.4;
}

TTextLayoutInput TLabelText::LayoutInput(const QRect& box, int face, double density, bool roundSizes) const {
    const auto size = [&](Fixed4 v) {
        // Measuring rounds the pixel sizes while drawing truncates them; the choice is made by
        // roundSizes.
        return roundSizes ? TDevice::Length(v, density) : TDevice::TruncLength(v, density);
    };
    TTextLayoutInput input;
    input.text = FTextValue;
    input.box = box;
    input.face = NormalFace(face);
    input.sizes = {size(FFontHeight), size(FFontWidth), size(FCharSpace), size(FLineSpace)};
    input.fontName = FFontName;
    input.fontWeight = FFontWeight;
    input.italic = FItalic;
    input.underline = FUnderLine;
    input.wordWrap = FWordWrap;
    input.autoWidth = FAutoWidth;
    input.autoHeight = FAutoHeight;
    return input;
}

void TLabelText::DrawText(TCanvas& canvas, const QRect& box, int face, double density) const {
    const TTextLayoutInput input = LayoutInput(box, face, density, false);
    // With AutoSmall on, the layout that shrinks text into the box is used instead.
    const TTextLayoutResult layout =
        FAutoSmall ? TTextLayout::LayoutAutoSmall(input) : TTextLayout::Layout(input);
    TTextLayout::DrawLines(canvas, input, layout, FHAlign, FVAlign);
}

void TLabelText::DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double, bool) {
    const double density = DesignDensity();
    const QRect box = TItemDrawing::Box(*this, xOff, yOff, density, density);
    TItemDrawing::Guarded(canvas, box, [&] { DrawText(canvas, box, FCharFace, density); });
}

void TLabelText::Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle) {
    // Lengths across and along the text use one density, so the text keeps
    // its proportions on a printer whose two densities differ.
    const QRect flat = TItemDrawing::Box(*this, xOff, yOff, dx, dx);
    const TSheetRotation sheet = TItemDrawing::Sheet(FOwner, Angle, dx, dy);
    const QRect box =
        sheet.MapRect(flat.left(), flat.top(), flat.left() + flat.width(), flat.top() + flat.height());
    // The face is turned with the sheet, e.g. face 3 on a sheet turned 2 becomes 1.
    TItemDrawing::Guarded(canvas, box, [&] { DrawText(canvas, box, NormalFace(FCharFace + Angle), dx); });
}

void TLabelText::ChangeSizeByFontSize() {
    const double density = DesignDensity();
    const int face = NormalFace(FCharFace);
    // Laid out at the origin; only the resulting width and height are used.
    const QRect box = TItemDrawing::Box(*this, Fixed4(), Fixed4(), density, density);
    const TTextLayoutResult layout = TTextLayout::Layout(LayoutInput(box, face, density, true));
    // Pixels back to mm: at 300 dpi, 118 pixels ≈ 9.99 mm.
    const auto back = [density](int pixels) { return Fixed4::FromMM(pixels / density); };
    const Fixed4 W = back(layout.rect.width());
    const Fixed4 H = back(layout.rect.height());
    // Auto width follows the run length and auto height the depth; for the
    // turned faces these are the box's height and width.
    const bool across = face == 0 || face == 2;
    const bool fitWidth = across ? FAutoWidth : FAutoHeight;
    const bool fitHeight = across ? FAutoHeight : FAutoWidth;
    if (fitWidth) {
        // Faces 0 and 1 keep the left edge, while 2 and 3 keep the right edge and grow leftward.
        if (face == 0 || face == 1)
            FRight = FLeft + W;
        else
            FLeft = FRight - W;
    }
    if (fitHeight) {
        // Faces 0 and 2 keep the top edge; faces 1 and 3 keep the bottom edge.
        if (face == 0 || face == 2)
            FBottom = FTop + H;
        else
            FTop = FBottom - H;
    }
}

void TLabelText::ChangeFontSizeBySize() {
    const Fixed4 w0 = startRight - startLeft;
    const Fixed4 h0 = startBottom - startTop;
    // A zero starting width or height would make the ratio divide by zero, so nothing changes.
    if (w0 == Fixed4() || h0 == Fixed4())
        return;
    const int face = NormalFace(FCharFace);
    // The ratio runs along the text: the height for faces 1 and 3. Example: a 20 mm start width
    // now 30 mm gives 1.5, so a 3 mm font becomes 4.5 mm.
    const double ratio = face == 1 || face == 3 ? double(Height().Count()) / double(h0.Count())
                                                : double(Width().Count()) / double(w0.Count());
    FFontHeight = Scaled(startFontHeight, ratio);
    FFontWidth = Scaled(startFontWidth, ratio);
    FCharSpace = Scaled(startCharSpace, ratio);
    FLineSpace = Scaled(startLineSpace, ratio);
}

void TLabelText::WidthChange() {
    // Fonts follow the box only while auto width is on.
    if (FAutoWidth)
        ChangeFontSizeBySize();
}

void TLabelText::StopSizing() {
    TLabelItem::StopSizing();
    ChangeSizeByFontSize();
}

void TLabelText::SizingRightFont_d(Fixed4 X, Fixed4) {
    // A natural width (0) stays natural; a set width never falls below 0.5 mm.
    if (FFontWidth > Fixed4()) {
        FFontWidth += X;
        if (FFontWidth < MinFontWidth)
            FFontWidth = MinFontWidth;
    }
}

void TLabelText::SizingBottomFont_d(Fixed4, Fixed4 Y) {
    // Unlike the width, a zero height does not stay natural: it is raised to 1 mm.
    if (FFontHeight > Fixed4())
        FFontHeight += Y;
    if (FFontHeight < MinFontHeight)
        FFontHeight = MinFontHeight;
}

bool TLabelText::IsMatch(Fixed4 X, Fixed4 Y) const {
    // The box turned about its top-left corner (top-right for right-aligned
    // text) by the escapement, counter-clockwise on the page.
    const double a = FEscapement * 3.1415 / 180.0;
    const double w = double(Width().Count()), h = double(Height().Count());
    const double ox = double(FLeft.Count()), oy = double(FTop.Count());
    // The run direction is (cos, -sin) because page y grows downward; at 90° the text runs up the
    // page.
    const double runX = std::cos(a), runY = -std::sin(a);
    const double downX = std::sin(a), downY = std::cos(a);
    // Right-aligned text extends leftward from the origin corner.
    const double start = FRightAlign ? -w : 0.0;
    const double end = FRightAlign ? 0.0 : w;
    const auto corner = [&](double along, double across) {
        return QPoint(Hundredths(ox + along * runX + across * downX),
                      Hundredths(oy + along * runY + across * downY));
    };
    const QPolygon quad({corner(start, 0), corner(end, 0), corner(end, h), corner(start, h)});
    // Both the quad and the point are compared in hundredths of a mm.
    return PtInPolygon(quad, QPoint(Hundredths(double(X.Count())), Hundredths(double(Y.Count()))));
}

void TLabelText::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    node->WriteString(u"FontName", FFontName);
    node->WriteFixed4(u"FontHeight", FFontHeight);
    node->WriteFixed4(u"FontWidth", FFontWidth);
    node->WriteInteger(u"FontSizeIndex", FFontSizeIndex);
    node->WriteInteger(u"FontWeight", FFontWeight);
    node->WriteInteger(u"Escapement", FEscapement);
    node->WriteBool(u"Italic", FItalic);
    node->WriteBool(u"UnderLine", FUnderLine);
    node->WriteBool(u"RightAlign", FRightAlign);
    node->WriteInteger(u"HAlign", FHAlign);
    node->WriteInteger(u"VAlign", FVAlign);
    node->WriteFixed4(u"CharSpace", FCharSpace);
    node->WriteFixed4(u"LineSpace", FLineSpace);
    node->WriteBool(u"WordWrap", FWordWrap);
    node->WriteBool(u"AutoWidth", FAutoWidth);
    node->WriteBool(u"AutoHeight", FAutoHeight);
    node->WriteBool(u"AutoSmall", FAutoSmall);
    node->WriteInteger(u"CharFace", FCharFace);
    // One element per line keeps the file readable and line ends unambiguous.
    for (const QString& line : FText.split(LineBreak))
        node->NodeNew(QStringLiteral("Text"))->SetText(line);
}

void TLabelText::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    FFontName = node->ReadString(u"FontName");
    FFontHeight = node->ReadFixed4(u"FontHeight", DefaultFontHeight);
    // A stored height of zero is treated like a missing one.
    if (FFontHeight == Fixed4())
        FFontHeight = DefaultFontHeight;
    FFontWidth = node->ReadFixed4(u"FontWidth", Fixed4());
    FFontSizeIndex = node->ReadInteger(u"FontSizeIndex", 10);
    // Only 800 stays bold; any other weight, e.g. 700, becomes 400.
    FFontWeight = node->ReadInteger(u"FontWeight", 400) == 800 ? 800 : 400;
    FEscapement = node->ReadInteger(u"Escapement", 0);
    FItalic = node->ReadBool(u"Italic", false);
    FUnderLine = node->ReadBool(u"UnderLine", false);
    FRightAlign = node->ReadBool(u"RightAlign", false);
    FHAlign = node->ReadInteger(u"HAlign", 0);
    FVAlign = node->ReadInteger(u"VAlign", 0);
    FCharSpace = node->ReadFixed4(u"CharSpace", Fixed4());
    FLineSpace = node->ReadFixed4(u"LineSpace", Fixed4());
    FWordWrap = node->ReadBool(u"WordWrap", false);
    FAutoWidth = node->ReadBool(u"AutoWidth", false);
    FAutoHeight = node->ReadBool(u"AutoHeight", false);
    FAutoSmall = node->ReadBool(u"AutoSmall", false);
    FCharFace = node->ReadInteger(u"CharFace", 0);
    QStringList lines;
    // Lines come from every Text element and are joined with CR LF, matching how Save2Node splits
    // them.
    for (const TXmlNode* line : node->FindNodes(u"Text"))
        lines << line->Text();
    // Last, so that the value is evaluated with everything else in place.
    SetText(lines.join(LineBreak));
}

namespace {
// The heights of the named font sizes, in ten-thousandths of a millimetre.
constexpr int64_t NamedFontHeights[] = {253050, 221420, 189790, 147610, 126530, 110710, 98410, 73810, 63260,
                                        56230,  49200,  42180,  36900,  31630,  28120,  24160, 18450, 15810};
} // namespace

Fixed4 TLabelText::NamedFontHeight(int32_t index) {
    const int32_t last = int32_t(std::size(NamedFontHeights)) - 1;
    // Out-of-range indices clamp to the first or last entry, e.g. -3 gives the first and 40 the
    // last.
    return Fixed4::FromCount(NamedFontHeights[std::clamp(index, 0, last)]);
}

void TLabelText::SetProperty(TItemProperty property, const TPropertyValue& value) {
    // Font properties are handled elsewhere and then refit the box.
    if (SetFontProperty(*this, property, value)) {
        ChangeSizeByFontSize();
        return;
    }
    switch (property) {
    case TItemProperty::Width:
        // A width set by hand is ignored while auto width measures it.
        if (!FAutoWidth)
            TLabelItem::SetProperty(property, value);
        return;
    case TItemProperty::Height:
        if (!FAutoHeight)
            TLabelItem::SetProperty(property, value);
        return;
    case TItemProperty::LineSpace:
        FLineSpace = AsLength(value);
        break;
    case TItemProperty::WordWrap:
        FWordWrap = AsBool(value);
        // Word wrap and auto width exclude each other, whichever is set last.
        if (FWordWrap)
            FAutoWidth = false;
        break;
    case TItemProperty::AutoWidth:
        FAutoWidth = AsBool(value);
        if (FAutoWidth)
            FWordWrap = false;
        break;
    case TItemProperty::AutoHeight:
        FAutoHeight = AsBool(value);
        break;
    // These keep the box as it is.
    case TItemProperty::CharFace: {
        const int32_t face = AsInt(value);
        if (face == FCharFace)
            return;
        // Only a change between even and odd faces swaps the box: 0 to 1 swaps, 0 to 2 does not.
        if ((face & 1) != (FCharFace & 1))
            SwapWidthAndHeight();
        FCharFace = face;
        return;
    }
    case TItemProperty::VAlign:
        FVAlign = AsInt(value);
        return;
    case TItemProperty::Italic:
        FItalic = AsBool(value);
        return;
    case TItemProperty::UnderLine:
        FUnderLine = AsBool(value);
        return;
    case TItemProperty::AutoSmall:
        FAutoSmall = AsBool(value);
        // Shrinking into the box turns off both auto sizes, so the box stays fixed.
        if (FAutoSmall)
            FAutoWidth = FAutoHeight = false;
        return;
    default:
        TLabelItem::SetProperty(property, value);
        return;
    }
    // Only cases that break, rather than return, reach this refit.
    ChangeSizeByFontSize();
}

void TLabelText::CopyFontFrom(const TLabelItem& source) {
    // A source that is not text is ignored.
    const auto* text = dynamic_cast<const TLabelText*>(&source);
    if (!text)
        return;
    FFontName = text->FFontName;
    FFontHeight = text->FFontHeight;
    FFontWidth = text->FFontWidth;
    FFontWeight = text->FFontWeight;
    FEscapement = text->FEscapement;
    FItalic = text->FItalic;
    FUnderLine = text->FUnderLine;
    FRightAlign = text->FRightAlign;
    FHAlign = text->FHAlign;
    FVAlign = text->FVAlign;
    FWordWrap = text->FWordWrap;
    FCharSpace = text->FCharSpace;
    FLineSpace = text->FLineSpace;
    // The face, the auto flags, the size index and the text are not copied; the box is refitted
    // afterwards.
    ChangeSizeByFontSize();
}
