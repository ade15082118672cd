#include "items/LabelBar1D.h"

#include "items/Canvas.h"
#include "items/FontProperty.h"
#include "items/ItemDrawing.h"
#include "items/TextLayout.h"
#include "model/LabelPrint.h"
#include "platform/CodePage.h"
#include "platform/XmlNode.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {
constexpr int32_t Code128 = 5;
// The density of an item without a document: that of a new label.
constexpr int DefaultDPI = 300;
constexpr Fixed4 MinFontHeight = Fixed4::FromCount(10000); // 1 mm
constexpr Fixed4 MinFontWidth = Fixed4::FromCount(5000);   // 0.5 mm

const QString& DefaultFontName() {
    static const QString name = QStringLiteral("微软雅黑");
    return name;
}

int QuarterTurns(int value) {
    return ((value % 4) + 4) % 4;
}

// A box from its edges, right and bottom exclusive.
QRect Edges(int l, int t, int r, int b) {
    return QRect(QPoint(l, t), QSize(r - l, b - t));
}

// One stretch of the text band holding some characters of the text. Its
// place along the band is from / den to to / den of the band's length;
// zones before and after the symbol lie outside the box, one font height long.
struct TZone {
    enum TPlace { Inside, Before, After };
    int first; // first character, from 0
    int count;
    TPlace place;
    int from = 0, to = 0, den = 1;
};

// The EAN and UPC symbols print their digits in groups between the guard
// bars, the number system and check digits outside; every other symbology
// prints its text across the whole band.
std::vector<TZone> ZonesOf(int type) {
    using Z = TZone;
    switch (type) {
    case bcCodeEAN8:
        return {{0, 4, Z::Inside, 4, 31, 67}, {4, 4, Z::Inside, 36, 63, 67}};
    case bcCodeEAN13:
        return {{0, 1, Z::Before}, {1, 6, Z::Inside, 3, 45, 95}, {7, 6, Z::Inside, 49, 91, 95}};
    case bcCodeUPC_A:
        return {{0, 1, Z::Before},
                {1, 5, Z::Inside, 10, 45, 95},
                {6, 5, Z::Inside, 49, 84, 95},
                {11, 1, Z::After}};
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
        return {{0, 6, Z::Inside, 3, 45, 51}, {6, 1, Z::After}};
    default:
        return {};
    }
}

// The part of the band from start to end pixels along the symbol, measured
// from the edge where the symbol starts; the band's whole depth.
QRect AlongBand(const QRect& band, int face, int start, int end) {
    const int l = band.left(), t = band.top();
    const int r = l + band.width(), b = t + band.height();
    switch (face) {
    case 1:
        return Edges(l, b - end, r, b - start);
    case 2:
        return Edges(r - end, t, r - start, b);
    case 3:
        return Edges(l, t + start, r, t + end);
    default:
        return Edges(l + start, t, l + end, b);
    }
}
} // namespace

TLabelBar1D::TLabelBar1D(TLabelPrint* owner) : TLabelItem(owner), FFontName(DefaultFontName()) {
    SetBarcodeType(Code128);
    SetBox(10_mm, 10_mm, 20_mm, 10_mm);
    SetText(QStringLiteral("1234567890"));
    try {
        BarWidth = EncodeValue(FRotation);
    } catch (...) {
        // Only an unusual system code page can spoil the default text.
        BarWidth = 0;
    }
}

std::unique_ptr<TLabelItem> TLabelBar1D::Copy() const {
    std::unique_ptr<TLabelBar1D> copy(new TLabelBar1D(*this));
    copy->FIsCheckField = false;
    copy->AfterCopy();
    return copy;
}

void TLabelBar1D::ConfigureEncoder(int rotation) {
    ObjBarcode.FText = Value();
    ObjBarcode.FTyp = FBarcodeType;
    ObjBarcode.FCheckSum = true;
    ObjBarcode.FAngle = QuarterTurns(rotation) * 90;
}

int TLabelBar1D::EncodeValue(int rotation) {
    ConfigureEncoder(rotation);
    return ObjBarcode.GetWidth();
}

QRect TLabelBar1D::OptimisedBox(const QRect& box, int rotation, int n) const {
    if (!FPrintBetter)
        return box;
    if (n <= 0)
        return box;
    int l = box.left(), t = box.top();
    int r = l + box.width(), b = t + box.height();
    switch (QuarterTurns(rotation)) {
    case 0:
        r -= (r - l) % n;
        if (r == l)
            r = l + n;
        break;
    case 1:
        t += (b - t) % n;
        if (t == b)
            t = b - n;
        break;
    case 2:
        l += (r - l) % n;
        if (l == r)
            l = r - n;
        break;
    default:
        b -= (b - t) % n;
        if (b == t)
            b = t + n;
        break;
    }
    return Edges(l, t, r, b);
}

void TLabelBar1D::DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double, bool) {
    const double density = (FOwner ? FOwner->FDPI : DefaultDPI) / 25.4;
    const QRect box = TItemDrawing::Box(*this, xOff, yOff, density, density);
    if (!CheckContent()) {
        // One line in the text's font, centred, in place of the bars.
        TFontRecord font;
        font.FaceName = FFontName;
        font.Height = TDevice::TruncLength(FFontHeight, density);
        font.Weight = FFontWeight;
        canvas.SelectFont(font);
        canvas.SetCharacterExtra(0);
        const QString message = QStringLiteral("内容错误:") + TextValue();
        const QSize size = canvas.TextExtent(message);
        canvas.TextOut(box.left() + (box.width() - size.width()) / 2,
                       box.top() + (box.height() - size.height()) / 2, message, &box);
        return;
    }
    const int modules = DrawSymbol(canvas, box, QuarterTurns(FRotation), density);
    if (modules > 0)
        BarWidth = modules;
}

void TLabelBar1D::Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle) {
    const QRect flat = TItemDrawing::Box(*this, xOff, yOff, dx, dx);
    const TSheetRotation sheet = TItemDrawing::Sheet(FOwner, Angle, dx, dy);
    const QRect box =
        sheet.MapRect(flat.left(), flat.top(), flat.left() + flat.width(), flat.top() + flat.height());
    if (FIsCheckField && FOwner)
        FOwner->CheckItemStr = TextValue();
    // The print engine has encoded the value before the job started.
    DrawSymbol(canvas, box, QuarterTurns(Angle + FRotation), dx);
}

int TLabelBar1D::DrawSymbol(TCanvas& canvas, const QRect& box, int rotation, double density) {
    int modules = 0;
    TItemDrawing::Guarded(canvas, box, [&] {
        // One encoding for the bars and the text under them: encoding pads
        // the encoder's text and appends check digits, so a second run would
        // encode its own output.
        ConfigureEncoder(rotation);
        const QByteArray data = ObjBarcode.MakeData();
        modules = ObjBarcode.WidthOf(data);
        const QRect bars = OptimisedBox(box, rotation, modules);
        std::optional<THumanText> text;
        if (FShowText)
            text = LayoutHumanText(bars, rotation, density);
        QImage upright = ObjBarcode.UprightImage(data, bars);
        if (text)
            CutTextBand(upright, *text, rotation % 2 == 0 ? bars.height() : bars.width());
        canvas.StretchDraw(bars, ObjBarcode.Turned(upright), true);
        if (text)
            DrawHumanText(canvas, *text);
    });
    return modules;
}

TLabelBar1D::THumanText TLabelBar1D::LayoutHumanText(const QRect& box, int face, double density) const {
    THumanText human;
    TTextLayoutInput& input = human.input;
    input.text = TCodePage::ToUnicode(ObjBarcode.FTextReal, TCodePage::SystemCodePage());
    input.box = box;
    input.face = face;
    input.sizes = {TDevice::TruncLength(FFontHeight, density), TDevice::TruncLength(FFontWidth, density),
                   TDevice::TruncLength(FCharSpace, density), 0};
    input.fontName = FFontName;
    input.fontWeight = FFontWeight;
    // Shrink a block that does not fit, but stop once a size has run out: a
    // natural width (0) thus shrinks the text at most once.
    TTextLayoutResult layout = TTextLayout::Layout(input);
    while (layout.neededWidth > box.width() || layout.neededHeight > box.height()) {
        TTextSizes& z = input.sizes;
        z = {TDevice::Trunc(z.fontHeight * 0.95), TDevice::Trunc(z.fontWidth * 0.95),
             TDevice::Trunc(z.charSpace * 0.95), TDevice::Trunc(z.lineSpace * 0.95)};
        if (z.fontWidth == 0 || z.fontHeight == 0)
            break;
        layout = TTextLayout::Layout(input);
    }
    const int H = input.sizes.fontHeight;
    if (H <= 0)
        return human;

    // The band lies along the bottom of the bars, which turns with the face.
    const int l = box.left(), t = box.top();
    const int r = l + box.width(), b = t + box.height();
    switch (face) {
    case 1:
        human.band = Edges(r - H - 2, t, r, b);
        break;
    case 2:
        human.band = Edges(l, t, r, t + H + 2);
        break;
    case 3:
        human.band = Edges(l, t, l + H + 2, b);
        break;
    default:
        human.band = Edges(l, b - H - 2, r, b);
        break;
    }
    human.depth = std::min(H + 2, face % 2 == 0 ? box.height() : box.width());
    const int L = face % 2 == 0 ? human.band.width() : human.band.height();
    const std::vector<TZone> zones = ZonesOf(FBarcodeType);
    if (zones.empty()) {
        human.zones.push_back({human.band, input.text, true, 0, 1, 1});
        return human;
    }
    for (const TZone& zone : zones) {
        int start = 0, end = 0;
        switch (zone.place) {
        case TZone::Before:
            start = -H;
            break;
        case TZone::After:
            start = L;
            end = L + H;
            break;
        default:
            start = TDevice::Round(double(L) * zone.from / zone.den);
            end = TDevice::Round(double(L) * zone.to / zone.den);
            break;
        }
        human.zones.push_back({AlongBand(human.band, face, start, end),
                               input.text.mid(zone.first, zone.count), zone.place == TZone::Inside, zone.from,
                               zone.to, zone.den});
    }
    return human;
}

void TLabelBar1D::CutTextBand(QImage& upright, const THumanText& human, int deviceRows) {
    // The bars end where the text begins: clearing the band in the symbol's
    // own picture, rather than painting white over the bars, leaves no bar
    // edge under the text on a page that smooths its shapes.
    const int w = upright.width(), h = upright.height();
    // The picture has a row per device pixel, unless the symbol is taller
    // than any picture it may have.
    const int depth = h >= deviceRows ? human.depth : int(std::lround(double(human.depth) * h / deviceRows));
    const int top = std::max(0, h - depth);
    for (const THumanZone& zone : human.zones) {
        if (!zone.inside)
            continue;
        const int from = TDevice::Round(double(w) * zone.from / zone.den);
        const int to = TDevice::Round(double(w) * zone.to / zone.den);
        for (int y = top; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(upright.scanLine(y));
            std::fill(line + std::clamp(from, 0, w), line + std::clamp(to, 0, w), ObjBarcode.FColor.rgb());
        }
    }
}

void TLabelBar1D::DrawHumanText(TCanvas& canvas, const THumanText& human) {
    for (const THumanZone& zone : human.zones) {
        // Zones inside the symbol were cleared with the bars; those before
        // and after it lie outside the item and are cleared here.
        if (!zone.inside)
            canvas.FillRect(zone.rect, Qt::white);
        TTextLayoutInput part = human.input;
        part.text = zone.text;
        part.box = zone.rect;
        TTextLayout::DrawLines(canvas, part, TTextLayout::Layout(part), FHAlign, 2);
    }
}

void TLabelBar1D::SizingBottomFont_d(Fixed4, Fixed4 Y) {
    if (FFontHeight > Fixed4())
        FFontHeight += Y;
    if (FFontHeight < MinFontHeight)
        FFontHeight = MinFontHeight;
}

void TLabelBar1D::SizingRightFont_d(Fixed4 X, Fixed4) {
    // A natural width stays natural; a set width never steps down to it.
    if (FFontWidth > Fixed4()) {
        FFontWidth += X;
        if (FFontWidth < MinFontWidth)
            FFontWidth = MinFontWidth;
    }
}

void TLabelBar1D::SetBarcodeType(int32_t value) {
    FBarcodeType = uint8_t(value);
    FIsGS1 = (FBarcodeType >= 5 && FBarcodeType <= 8) || (FBarcodeType >= 21 && FBarcodeType <= 24);
}

void TLabelBar1D::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    WriteGeometry(node);
    node->WriteInteger(u"BarcodeType", FBarcodeType);
    node->WriteBool(u"ShowText", FShowText);
    node->WriteBool(u"PrintBetter", FPrintBetter);
    node->WriteInteger(u"Rotation", FRotation);
    node->WriteString(u"Text", FText);
    node->WriteBool(u"IsCheckField", FIsCheckField);
    node->WriteString(u"FontName", FFontName);
    node->WriteFixed4(u"FontHeight", FFontHeight);
    node->WriteFixed4(u"FontWidth", FFontWidth);
    node->WriteInteger(u"FontSizeIndex", FFontSizeIndex);
    node->WriteInteger(u"FontWeight", FFontWeight);
    node->WriteInteger(u"HAlign", FHAlign);
    node->WriteFixed4(u"CharSpace", FCharSpace);
}

void TLabelBar1D::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    ReadGeometry(node);
    SetBarcodeType(node->ReadInteger(u"BarcodeType", 0));
    FShowText = node->ReadBool(u"ShowText", false);
    FPrintBetter = node->ReadBool(u"PrintBetter", true);
    FRotation = node->ReadInteger(u"Rotation", 0);
    const QString text = node->ReadString(u"Text");
    FIsCheckField = node->ReadBool(u"IsCheckField", false);
    FFontName = node->ReadString(u"FontName", DefaultFontName());
    FFontHeight = node->ReadFixed4(u"FontHeight", DefaultFontHeight);
    if (FFontHeight == Fixed4())
        FFontHeight = DefaultFontHeight;
    FFontWidth = node->ReadFixed4(u"FontWidth", Fixed4());
    FFontSizeIndex = node->ReadInteger(u"FontSizeIndex", 13);
    FFontWeight = node->ReadInteger(u"FontWeight", 400) == 800 ? 800 : 400;
    FHAlign = node->ReadInteger(u"HAlign", 0);
    FCharSpace = node->ReadFixed4(u"CharSpace", Fixed4());
    // The type has set IsGS1 by now, which the evaluation depends on.
    SetText(text);
}

QByteArray TLabelBar1D::Value() const {
    return TCodePage::FromUnicode(TextValue(), TCodePage::SystemCodePage());
}

bool TLabelBar1D::CheckContent() const {
    return CheckBarcodeStr(FBarcodeType, Value());
}

bool TLabelBar1D::CheckBarcodeStr(int type, const QByteArray& text) {
    if (text.isEmpty())
        return false;
    auto all = [&text](auto accepts) {
        return std::all_of(text.begin(), text.end(), [&](char c) { return accepts(uchar(c)); });
    };
    auto digit = [](uchar c) { return c >= '0' && c <= '9'; };
    auto upper = [](uchar c) { return c >= 'A' && c <= 'Z'; };
    auto among = [](uchar c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; };
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 8:
    case 24:
    case 11:
    case 12:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
        return all(digit);
    case 3:
        // "*" is the start and stop character: inside the text a reader
        // would take it for the end of the symbol.
        return all([&](uchar c) { return digit(c) || upper(c) || among(c, "-. $/+%"); });
    case 4:
    case 5:
    case 21:
    case 10:
        return all([](uchar c) { return c <= 127; });
    case 6:
    case 22:
        return all([](uchar c) { return c <= 95; });
    case 7:
    case 23:
        return all([](uchar c) { return c >= 32 && c <= 127; });
    case 9:
        return all([&](uchar c) { return digit(c) || upper(c) || among(c, "-. $/+%"); });
    case 13:
        // A to D are the start and stop characters, which the encoder adds
        // itself; inside the text they would end the symbol early.
        return all([&](uchar c) { return digit(c) || among(c, "-$:/.+"); });
    default:
        return true;
    }
}

void TLabelBar1D::SetProperty(TItemProperty property, const TPropertyValue& value) {
    // The font is the human-readable text's; the box stays as it is.
    if (SetFontProperty(*this, property, value))
        return;
    switch (property) {
    case TItemProperty::BarcodeType:
        SetBarcodeType(AsInt(value));
        break;
    case TItemProperty::Rotation: {
        const int32_t rotation = AsInt(value);
        if ((rotation & 1) != (FRotation & 1))
            SwapWidthAndHeight();
        FRotation = rotation;
        break;
    }
    case TItemProperty::PrintBetter:
        FPrintBetter = AsBool(value);
        break;
    case TItemProperty::ShowText:
        FShowText = AsBool(value);
        break;
    default:
        TLabelItem::SetProperty(property, value);
        break;
    }
}
