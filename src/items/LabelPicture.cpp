/*
 * Shared behaviour of picture-like items. Painting stretches one of two cached bitmaps: bits for
 * the design canvas and bitsP for printing. Each bitmap is stored with a TBitsKey recording the
 * content version, box size, angle, sheet parity, density and black flag. DrawSelf and Print_com
 * build the current key and call GenBits only when it differs from the stored one. A path
 * parameter whose value changes triggers LoadPathFile before the key check. Rotation and the
 * proportion syncs reshape the box and leave the kind's hooks to supply the content.
 */
#include "items/LabelPicture.h"

#include "app/KelvoraApp.h"
#include "app/Log.h"
#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "items/PictureBits.h"
#include "model/LabelPrint.h"
#include "platform/XmlNode.h"

#include <QFileInfo>
#include <QPainter>
#include <cmath>

namespace {
constexpr double MmPerInch = 25.4;

// Keeps four decimal places, e.g. 4/3 = 1.33333… becomes 1.3333, so SyncWidth and SyncHeight use
// the same rounded ratio.
double Round4(double value) {
    return std::round(value * 10000.0) / 10000.0;
}
} // namespace

TLabelPicture::TLabelPicture(TLabelPrint* owner) : TLabelItem(owner) {
    SetBox(10_mm, 10_mm, 10_mm, 10_mm);
}

// On a sheet turned an odd number of quarters, the bitmap is transposed so it matches the box as
// the sheet shows it. The angle is brought into 0..3 even when negative: -1 becomes 3 and 5
// becomes 1.
void TLabelPicture::GenBits(int theAngle, QImage& theBits, double density, int sheetAngle) const {
    QSize size = TPictureBits::BoxSize(Width(), Height(), density);
    if (sheetAngle % 2 != 0)
        size.transpose();
    theAngle = ((theAngle % 4) + 4) % 4;
    theBits = TPictureBits::Build(size, theAngle, FIsBlack, WhiteTransparent(theAngle),
                                  [this](QPainter& painter, QSize area) { PaintUnturned(painter, area); });
}

TLabelPicture::TBitsKey TLabelPicture::KeyFor(int theAngle, double density, int sheetAngle) const {
    // Only the parity of the sheet angle enters the key, because the sheet turn itself is already
    // folded into theAngle by the callers.
    return TBitsKey{FVersion, Width(), Height(), ((theAngle % 4) + 4) % 4, sheetAngle % 2, density, FIsBlack};
}

double TLabelPicture::ScreenDensity() const {
    // With no owner, 300 dpi is assumed, about 11.81 pixels per mm.
    return (FOwner ? FOwner->FDPI : 300) / MmPerInch;
}

void TLabelPicture::UpdatePicBits() {
    const double density = ScreenDensity();
    GenBits(FAngle, bits, density);
    // Stored with sheet angle 0, which is exactly the key DrawSelf compares against.
    FBitsKey = KeyFor(FAngle, density, 0);
}

void TLabelPicture::UpdatePicBitsP(double density, int sheetAngle) {
    // Example: sheet -1 becomes 3, and FAngle 2 gives (2 + 3) % 4 = 1.
    sheetAngle = ((sheetAngle % 4) + 4) % 4;
    const int angle = (FAngle + sheetAngle) % 4;
    GenBits(angle, bitsP, density, sheetAngle);
    FBitsPKey = KeyFor(angle, density, sheetAngle);
}

void TLabelPicture::DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double, bool) {
    const double density = ScreenDensity();
    const QRect box = TItemDrawing::Box(*this, xOff, yOff, density, density).normalized();
    TItemDrawing::Guarded(canvas, box, [&] {
        // A reload needs both a changed path and an existing file. A missing file keeps the old
        // content and leaves FPathParaValue unchanged, so it is retried on the next drawing.
        if (!FPathPara.isEmpty() && FOwner) {
            const QString path = FOwner->GetParaValue(FPathPara);
            if (path != FPathParaValue && QFileInfo(path).isFile()) {
                FPathParaValue = path;
                LoadPathFile(path);
                UpdatePicBits();
            }
        }
        // Catches everything else that staled the bitmap: a resized box, a density change or a
        // bump of FVersion.
        if (KeyFor(FAngle, density, 0) != FBitsKey)
            UpdatePicBits();
        canvas.StretchDraw(box, bits);
        const QString error = ShownError();
        if (!error.isEmpty())
            TItemDrawing::DrawErrorText(canvas, box, error);
    });
}

void TLabelPicture::Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int angle) {
    // Items shown only on the design canvas produce nothing at all on a printer or preview.
    if (FIsJustShow)
        return;
    const TSheetRotation sheet = TItemDrawing::Sheet(FOwner, angle, dx, dy);
    const QRect box = TItemDrawing::Box(*this, xOff, yOff, dx, dy).normalized();
    const QRect onSheet =
        sheet.MapRect(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    TItemDrawing::Guarded(canvas, onSheet, [&] {
        if (!FPathPara.isEmpty() && FOwner) {
            const QString path = FOwner->GetParaValue(FPathPara);
            // Unlike DrawSelf, a missing file is logged. Because FPathParaValue stays unchanged,
            // the message is written again on each print while the path stays missing.
            if (path != FPathParaValue) {
                if (QFileInfo(path).isFile()) {
                    FPathParaValue = path;
                    LoadPathFile(path);
                } else if (TLog* log = TKelvoraApp::Log()) {
                    log->WriteString(QStringLiteral("该图像文件不存在"));
                }
            }
        }
        // The print bitmap uses dx alone as its density; dy only affects the placement through the
        // sheet and box.
        if (KeyFor(FAngle + sheet.angle, dx, sheet.angle) != FBitsPKey)
            UpdatePicBitsP(dx, sheet.angle);
        canvas.StretchDraw(onSheet, bitsP);
    });
}

void TLabelPicture::StopSizing() {
    TLabelItem::StopSizing();
    // Resizing changes the box, so the screen bitmap is rebuilt at the new size.
    UpdatePicBits();
}

// Three counter-clockwise quarters equal one clockwise quarter.
void TLabelPicture::Rotate() {
    TurnBy(3);
}

void TLabelPicture::Rotate2() {
    TurnBy(1);
}

void TLabelPicture::TurnBy(int quarters) {
    // Example: FAngle 2 turned by 3 gives 5 % 4 = 1.
    FAngle = (FAngle + quarters) % 4;
    const Fixed4 width = Width(), height = Height();
    SetWidth(height);
    SetHeight(width);
    UpdatePicBits();
}

void TLabelPicture::SyncWidth() {
    const TProportions source = Proportions();
    // An empty size returns early, which leaves the box unchanged and avoids dividing by zero.
    if (source.Size.isEmpty())
        return;
    const double r = Round4(source.Size.width() / source.Size.height());
    // Example: a 400×300 picture gives r = 1.3333. A 30 mm height then gives a 40 mm width, or
    // 22.5 mm when the picture lies across the box.
    SetWidth(Fixed4::FromMM(source.Across ? Height().ToMM() / r : Height().ToMM() * r));
}

void TLabelPicture::SyncHeight() {
    const TProportions source = Proportions();
    if (source.Size.isEmpty())
        return;
    const double r = Round4(source.Size.width() / source.Size.height());
    SetHeight(Fixed4::FromMM(source.Across ? Width().ToMM() * r : Width().ToMM() / r));
}

void TLabelPicture::SetPathPara(const QString& Value) {
    // Setting the same value again does not clear FPathParaValue, so no reload is forced.
    if (Value == FPathPara)
        return;
    FPathPara = Value;
    // The next drawing loads the file the parameter names now.
    FPathParaValue.clear();
}

void TLabelPicture::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    node->WriteBool(u"IsJustShow", FIsJustShow);
    node->WriteString(u"PathPara", FPathPara);
    node->WriteString(u"PathParaValue", FPathParaValue);
    SaveContent(node);
    node->WriteInteger(u"Angle", FAngle);
    node->WriteBool(u"IsBlack", FIsBlack);
}

void TLabelPicture::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    FIsJustShow = node->ReadBool(u"IsJustShow", false);
    FPathPara = node->ReadString(u"PathPara");
    FPathParaValue = node->ReadString(u"PathParaValue");
    LoadContent(node);
    FAngle = node->ReadInteger(u"Angle", 0);
    FIsBlack = node->ReadBool(u"IsBlack", false);
}

void TLabelPicture::SetProperty(TItemProperty property, const TPropertyValue& value) {
    switch (property) {
    case TItemProperty::IsJustShow:
        FIsJustShow = AsBool(value);
        break;
    case TItemProperty::Rotate:
        Rotate();
        break;
    case TItemProperty::Rotate2:
        Rotate2();
        break;
    case TItemProperty::IsBlack:
        FIsBlack = AsBool(value);
        // Rebuilt at once; the key would otherwise catch the change on the next drawing.
        UpdatePicBits();
        break;
    case TItemProperty::PicPathPara:
    case TItemProperty::PdfPathPara:
        // The two boolean tests are compared: PicPathPara applies only to TLabelPic and
        // PdfPathPara only to other kinds. For example, PdfPathPara on a TLabelPic compares false
        // with true and is ignored.
        if ((property == TItemProperty::PicPathPara) == (KindName() == u"TLabelPic"))
            SetPathPara(AsText(value));
        break;
    default:
        TLabelItem::SetProperty(property, value);
        break;
    }
}
