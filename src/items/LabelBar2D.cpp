/*
 * Draws, prints and resizes a QR Code, Data Matrix or PDF417 item through a TBarcode2DView. Each
 * drawing or printing path first calls ConfigureView, which passes the stored symbology, that
 * symbology's options (through SetBarProp), the evaluated text and a rotation to the view. Render
 * then rasterises the view at scale 1 onto a white bitmap, and that bitmap is stretched over the
 * item's box. Resizing reads the view's natural bounds (RealBounds) and recomputes one side so the
 * box keeps the symbol's aspect in whole millimetres.
 */
#include "items/LabelBar2D.h"

#include "app/KelvoraApp.h"
#include "app/Log.h"
#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "items/PrintCopies.h"
#include "model/LabelPrint.h"
#include "platform/FileLimits.h"
#include "platform/XmlNode.h"
#include "symbols/DataMatrixProperties.h"
#include "symbols/PDF417Properties.h"
#include "symbols/QRProperties.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <optional>

namespace {
// The density of an item without a document: that of a new label.
constexpr int DefaultDPI = 300;

// Maps any int, negatives included, to 0..3: -1 % 4 is -1 in C++, plus 4 is 3, and % 4 gives 3; 5
// gives 1.
int QuarterTurns(int value) {
    return ((value % 4) + 4) % 4;
}

// An option number from a file as its enumeration; out of range is the default.
template <class E> E Option(int32_t value, int last) {
    // For example, Option<E>(12, 9) and Option<E>(-1, 9) both give E(0).
    return E(value >= 0 && value <= last ? value : 0);
}

// Whole millimetres, at least one.
Fixed4 WholeMM(double mm) {
    // Rounds to whole millimetres, with a floor of 1: 0.4 mm rounds to 0 and becomes 1 mm, so the
    // box never collapses to zero.
    return Fixed4::FromWholeMM(std::max<int64_t>(1, RoundHalfEven(mm)));
}

// Keeps a copy of every printed symbol beside the log (written in the
// background, see TPrintCopies).
void KeepCopy(const QImage& image) {
    // When the application has no log, a local TLog lives until the function returns, so the copy
    // still gets a file name.
    std::optional<TLog> own;
    TLog* log = TKelvoraApp::Log();
    if (!log)
        log = &own.emplace();
    TPrintCopies::Keep(log->GetBmpFileName(), image);
}
} // namespace

TLabelBar2D::TLabelBar2D(TLabelPrint* owner) : TLabelItem(owner) {
    SetBox(10_mm, 10_mm, 10_mm, 10_mm);
    SetText(QStringLiteral("1234567890"));
    ConfigureView(FRotation);
}

void TLabelBar2D::SetBarProp() {
    // Type numbers above QR are treated as QR, so 7 draws a QR Code. The field is unsigned, so it
    // cannot be negative.
    const auto type = TBarcode2DType(FBarcodeType <= uint8_t(bcCodeQR) ? FBarcodeType : uint8_t(bcCodeQR));
    ObjBarcode->SetBarType(type);
    switch (type) {
    case bcCodePDF417: {
        // The static_cast depends on SetBarType having switched GetProp to this symbology's
        // properties, so SetBarType must come before this switch.
        auto* prop = static_cast<TPDF417Properties*>(ObjBarcode->GetProp());
        prop->SetAspectRatio(FPDFAspectRatio);
        prop->SetColumns(FPDFColumns);
        prop->SetRows(FPDFRows);
        prop->SetErrorCorrection(Option<PDF417ErrorCorrection>(FPDFErrorCorrection, 9));
        prop->SetCodePage(FPDFCodePage);
        prop->SetCompactionMode(Option<PDF417CompactionMode>(FPDFCompactionMode, 3));
        prop->SetPixelWidth(FPDFPixelWidth);
        prop->SetPixelHeight(FPDFPixelHeight);
        break;
    }
    case bcCodeDataMatrix: {
        auto* prop = static_cast<TDataMatrixProperties*>(ObjBarcode->GetProp());
        prop->SetCodePage(FDMCodePage);
        prop->SetPixelSize(FDMPixelSize);
        prop->SetSymbolSize(
            Option<DatamatrixSymbolSize>(FDMSymbolSize, int(DatamatrixSymbolSize::Size144x144)));
        prop->SetEncoding(Option<DatamatrixEncoding>(FDMEncoding, int(DatamatrixEncoding::Edifact)));
        break;
    }
    default: {
        auto* prop = static_cast<TQRProperties*>(ObjBarcode->GetProp());
        // Unlike Option, an out-of-range encoding falls back to qrUTF8NoBOM rather than to value
        // 0.
        prop->SetEncoding(FQREncoding >= 0 && FQREncoding <= qrShift_JIS ? TQRCodeEncoding(FQREncoding)
                                                                         : qrUTF8NoBOM);
        // The symbol takes only 0 to 100 modules; any other value leaves the
        // quiet zone it had.
        prop->SetQuietZone(FQRQuietZone);
        prop->SetErrorLevels(Option<TQRErrorLevels>(FQRErrorLevels, ecH));
        prop->SetPixelSize(FQRPixelSize);
        break;
    }
    }
}

void TLabelBar2D::ConfigureView(int rotation) {
    SetBarProp();
    ObjBarcode->SetText(FTextValue);
    // Only the symbol is drawn; the view's own text is always turned off.
    ObjBarcode->SetShowText(false);
    // For example, rotation 5 normalises to 1 and gives 90 degrees.
    ObjBarcode->SetRotation(QuarterTurns(rotation) * 90);
}

QRectF TLabelBar2D::RealBounds() {
    // Reconfigures the view with the design rotation, so the bounds are those of the symbol as
    // turned on the canvas.
    ConfigureView(FRotation);
    return ObjBarcode->GetRealBounds();
}

QImage TLabelBar2D::Render() {
    // Relies on ConfigureView having just run. The size is rounded and held to at least 1x1 so an
    // empty symbol still yields a valid image.
    const QRectF bounds = ObjBarcode->GetRealBounds();
    QImage image(std::max(1, TDevice::Round(bounds.width())), std::max(1, TDevice::Round(bounds.height())),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ObjBarcode->Draw(painter, 1.0, 1.0, 0, 0);
    return image;
}

void TLabelBar2D::DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double, bool) {
    // The zoom argument is ignored; the box is computed at the document's density, or 300 dpi
    // without an owner.
    const double density = (FOwner ? FOwner->FDPI : DefaultDPI) / 25.4;
    const QRect box = TItemDrawing::Box(*this, xOff, yOff, density, density);
    TItemDrawing::Guarded(canvas, box, [&] {
        ConfigureView(FRotation);
        // The rendered bitmap is kept in the member bit rather than a local.
        bit = Render();
        canvas.StretchDraw(box, bit);
    });
}

void TLabelBar2D::Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle) {
    const QRect flat = TItemDrawing::Box(*this, xOff, yOff, dx, dx);
    const TSheetRotation sheet = TItemDrawing::Sheet(FOwner, Angle, dx, dy);
    // Maps the unturned box's corners onto the sheet turned by Angle.
    const QRect box =
        sheet.MapRect(flat.left(), flat.top(), flat.left() + flat.width(), flat.top() + flat.height());
    // The check value is recorded on the owner before the symbol is drawn.
    if (FIsCheckField && FOwner)
        FOwner->CheckItemStr = TextValue();
    TItemDrawing::Guarded(canvas, box, [&] {
        // The sheet turn and the item's rotation add up: Angle 3 plus FRotation 2 is 5, which
        // gives 90 degrees.
        ConfigureView(Angle + FRotation);
        const QImage image = Render();
        KeepCopy(image);
        canvas.StretchDraw(box, image, true);
    });
}

void TLabelBar2D::AdjustWidth() {
    const QRectF real = RealBounds();
    if (real.width() <= 0 || real.height() <= 0)
        return;
    // Example: the symbol is 20 by 40 units and the height is 10 mm, so the width is 20 * (10 /
    // 40) = 5 mm.
    SetWidth(WholeMM(real.width() * (Height().ToMM() / real.height())));
}

void TLabelBar2D::AdjustHeight() {
    const QRectF real = RealBounds();
    if (real.width() <= 0 || real.height() <= 0)
        return;
    // Example: the symbol is 20 by 40 units and the width is 10 mm, so the height is 40 * (10 /
    // 20) = 20 mm.
    SetHeight(WholeMM(real.height() * (Width().ToMM() / real.width())));
}

void TLabelBar2D::AdjustWH() {
    const QRectF real = RealBounds();
    if (real.width() <= 0 || real.height() <= 0)
        return;
    const double sx = Width().ToMM() / real.width();
    const double sy = Height().ToMM() / real.height();
    // Shrinks the side that is too long. For a 10 by 30 mm box and a 20 by 20 symbol, sx is 0.5
    // and sy is 1.5, so the height becomes 20 * 0.5 = 10 mm. A box already at the symbol's aspect
    // stays unchanged.
    if (sy > sx)
        SetHeight(WholeMM(real.height() * sx));
    else if (sy < sx)
        SetWidth(WholeMM(real.width() * sy));
}

void TLabelBar2D::StopSizing() {
    TLabelItem::StopSizing();
    // When a drag ends, the box is snapped to the symbol's aspect.
    AdjustWH();
}

void TLabelBar2D::SizingBottom_d(Fixed4 X, Fixed4 Y) {
    TLabelItem::SizingBottom_d(X, Y);
    const QRectF real = RealBounds();
    // Dragging the bottom edge changes the height, and the width follows it. A symbol with an
    // empty extent leaves the width as it is.
    if (real.width() > 0 && real.height() > 0)
        SetWidth(WholeMM(Height().ToMM() * real.width() / real.height()));
}

void TLabelBar2D::SizingRight_d(Fixed4 X, Fixed4 Y) {
    TLabelItem::SizingRight_d(X, Y);
    const QRectF real = RealBounds();
    if (real.width() > 0 && real.height() > 0)
        SetHeight(WholeMM(Width().ToMM() * real.height() / real.width()));
}

std::unique_ptr<TLabelItem> TLabelBar2D::Copy() const {
    std::unique_ptr<TLabelBar2D> copy(new TLabelBar2D(*this));
    // A copy never starts as the check field, even when the original is.
    copy->FIsCheckField = false;
    copy->AfterCopy();
    return copy;
}

void TLabelBar2D::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    // Saves the unevaluated text, not the evaluated value.
    node->WriteString(u"Text", FText);
    node->WriteInteger(u"Rotation", FRotation);
    node->WriteInteger(u"BarcodeType", FBarcodeType);
    node->WriteBool(u"IsCheckField", FIsCheckField);
    node->WriteInteger(u"QREncoding", FQREncoding);
    node->WriteInteger(u"QRQuietZone", FQRQuietZone);
    node->WriteInteger(u"QRErrorLevels", FQRErrorLevels);
    node->WriteInteger(u"QRPixelSize", FQRPixelSize);
    node->WriteInteger(u"DMCodePage", FDMCodePage);
    node->WriteInteger(u"DMPixelSize", FDMPixelSize);
    node->WriteInteger(u"DMSymbolSize", FDMSymbolSize);
    node->WriteInteger(u"DMEncoding", FDMEncoding);
    node->WriteRealGeneral15(u"PDFAspectRatio", FPDFAspectRatio);
    node->WriteInteger(u"PDFColumns", FPDFColumns);
    node->WriteInteger(u"PDFRows", FPDFRows);
    node->WriteInteger(u"PDFErrorCorrection", FPDFErrorCorrection);
    node->WriteInteger(u"PDFCodePage", FPDFCodePage);
    node->WriteInteger(u"PDFCompactionMode", FPDFCompactionMode);
    node->WriteInteger(u"PDFPixelWidth", FPDFPixelWidth);
    node->WriteInteger(u"PDFPixelHeight", FPDFPixelHeight);
}

void TLabelBar2D::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    const QString text = node->ReadString(u"Text");
    FRotation = node->ReadInteger(u"Rotation", 0);
    FBarcodeType = uint8_t(node->ReadInteger(u"BarcodeType", 0));
    FIsCheckField = node->ReadBool(u"IsCheckField", false);
    FQREncoding = node->ReadInteger(u"QREncoding", 4);
    FQRQuietZone = node->ReadInteger(u"QRQuietZone", 0);
    FQRErrorLevels = node->ReadInteger(u"QRErrorLevels", 0);
    // Pixel sizes are capped above at TFileLimits::ModulePixels. The lower bound is int32's
    // minimum, so only the upper limit applies.
    FQRPixelSize =
        node->ReadBounded(u"QRPixelSize", 4, std::numeric_limits<int32_t>::min(), TFileLimits::ModulePixels);
    FDMCodePage = node->ReadInteger(u"DMCodePage", 1251);
    FDMPixelSize =
        node->ReadBounded(u"DMPixelSize", 4, std::numeric_limits<int32_t>::min(), TFileLimits::ModulePixels);
    FDMSymbolSize = node->ReadInteger(u"DMSymbolSize", 0);
    FDMEncoding = node->ReadInteger(u"DMEncoding", 0);
    FPDFAspectRatio = node->ReadReal(u"PDFAspectRatio", 0.5, 0.5);
    FPDFColumns = node->ReadInteger(u"PDFColumns", 0);
    FPDFRows = node->ReadInteger(u"PDFRows", 0);
    FPDFErrorCorrection = node->ReadInteger(u"PDFErrorCorrection", 0);
    FPDFCodePage = node->ReadInteger(u"PDFCodePage", 437);
    FPDFCompactionMode = node->ReadInteger(u"PDFCompactionMode", 0);
    FPDFPixelWidth = node->ReadBounded(u"PDFPixelWidth", 2, std::numeric_limits<int32_t>::min(),
                                       TFileLimits::ModulePixels);
    FPDFPixelHeight = node->ReadBounded(u"PDFPixelHeight", 8, std::numeric_limits<int32_t>::min(),
                                        TFileLimits::ModulePixels);
    // The text is applied last, after every option has been loaded.
    SetText(text);
}

void TLabelBar2D::SetProperty(TItemProperty property, const TPropertyValue& value) {
    // The number is read once for all cases, even those that do not use it.
    const int32_t number = AsInt(value);
    switch (property) {
    case TItemProperty::Width:
        TLabelItem::SetProperty(property, value);
        // A new width makes the height follow the symbol's aspect; a new height (below) makes the
        // width follow.
        AdjustHeight();
        return;
    case TItemProperty::Height:
        TLabelItem::SetProperty(property, value);
        AdjustWidth();
        return;
    case TItemProperty::Rotation2D:
        // Returns without updating the view. The new rotation takes effect at the next
        // ConfigureView.
        FRotation = number;
        return;
    case TItemProperty::BarcodeType2D:
        FBarcodeType = uint8_t(number);
        // These cases break rather than return, so they reach the common update after the switch.
        break;
    case TItemProperty::PDFErrorCorrection:
        FPDFErrorCorrection = number;
        break;
    case TItemProperty::PDFCodePage:
        FPDFCodePage = number;
        break;
    case TItemProperty::PDFCompactionMode:
        FPDFCompactionMode = number;
        break;
    case TItemProperty::DMCodePage:
        FDMCodePage = number;
        break;
    case TItemProperty::DMSymbolSize:
        FDMSymbolSize = number;
        break;
    case TItemProperty::DMEncoding:
        FDMEncoding = number;
        break;
    case TItemProperty::QREncoding:
        FQREncoding = number;
        break;
    case TItemProperty::QRErrorLevels:
        FQRErrorLevels = number;
        break;
    default:
        TLabelItem::SetProperty(property, value);
        return;
    }
    // The symbol changed: the view takes it, and the box its new aspect.
    SetBarProp();
    ObjBarcode->SetShowText(false);
    // The height is kept and the width is recomputed from it.
    AdjustWidth();
}
