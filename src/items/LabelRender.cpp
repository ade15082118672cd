/*
 * Renders whole labels. The design drawing calls each item's DrawSelf at the label origin.
 * Printing dispatches each item to the PrintSelf variant matching the label's rotation. When the
 * label holds a reverse block and the canvas cannot invert, the label is drawn first into a white
 * raster covering its reach on the page. That raster is cropped to its ink, its white is made
 * transparent, and it is stretched back onto the canvas. DesignImage and SheetImage wrap these on
 * white bitmaps tagged with their resolution.
 */
#include "items/LabelRender.h"

#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "model/LabelItem.h"
#include "model/LabelPrint.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr double MmPerInch = 25.4;

void PrintItem(TLabelItem& item, TCanvas& canvas, int angle, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    // Angles 1 to 3 choose a turned variant; 0 and any other value print unturned.
    switch (angle) {
    case 1:
        item.PrintSelf90(canvas, xOff, yOff, dx, dy);
        break;
    case 2:
        item.PrintSelf180(canvas, xOff, yOff, dx, dy);
        break;
    case 3:
        item.PrintSelf270(canvas, xOff, yOff, dx, dy);
        break;
    default:
        item.PrintSelf(canvas, xOff, yOff, dx, dy);
        break;
    }
}

void PrintItems(TLabelPrint& label, TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    for (const auto& item : label.Items())
        PrintItem(*item, canvas, label.FRotateAngle, xOff, yOff, dx, dy);
}

// Reverse blocks are recognised by their kind name alone.
bool HasReverseBlock(const TLabelPrint& label) {
    for (const auto& item : label.Items())
        if (item->KindName() == u"TLabelConvert")
            return true;
    return false;
}

// The part of the page a label's drawing can reach: the label and every item
// box (with room for text drawn beside a barcode), within the page.
QRect ReachOnPage(const TLabelPrint& label, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    const TSheetRotation sheet = TItemDrawing::Sheet(&label, label.FRotateAngle, dx, dy);
    auto mapped = [&](Fixed4 l, Fixed4 t, Fixed4 r, Fixed4 b) {
        // min and max put each corner in order before mapping, so an inverted box still gives a
        // valid rectangle.
        const int L = TDevice::Coord(xOff, std::min(l, r), dx), R = TDevice::Coord(xOff, std::max(l, r), dx);
        const int T = TDevice::Coord(yOff, std::min(t, b), dy), B = TDevice::Coord(yOff, std::max(t, b), dy);
        return sheet.MapRect(L, T, R, B);
    };
    QRect reach = mapped(Fixed4(), Fixed4(), label.FWidth, label.FHeight);
    for (const auto& item : label.Items())
        reach |= mapped(item->Left(), item->Top(), item->Right(), item->Bottom());
    // Example: at 300 dpi the 10 mm margin is about 118 pixels on every side.
    const int margin = TDevice::Length(10_mm, dx);
    reach.adjust(-margin, -margin, margin, margin);
    const bool turned = sheet.angle % 2 == 1;
    // The page rectangle swaps width and height for an odd sheet turn, and the reach is clipped to
    // it.
    return reach & QRect(0, 0, turned ? sheet.H : sheet.W, turned ? sheet.W : sheet.H);
}
// The smallest rectangle holding every pixel of a white RGB32 raster that is
// not white; empty when there is none.
QRect InkOf(const QImage& raster) {
    int l = raster.width(), r = -1, t = -1, b = -1;
    for (int y = 0; y < raster.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(raster.constScanLine(y));
        int first = 0, last = raster.width() - 1;
        // Leading opaque white pixels are skipped; a row that is entirely white adds nothing.
        while (first <= last && line[first] == 0xffffffffu)
            ++first;
        if (first > last)
            continue;
        // This loop always stops, because line[first] is already known not to be white.
        while (line[last] == 0xffffffffu)
            --last;
        l = std::min(l, first), r = std::max(r, last);
        if (t < 0)
            t = y;
        b = y;
    }
    // Built from two inclusive corners, so a single inked pixel yields a 1×1 rectangle.
    return t < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}
} // namespace

namespace TLabelRender {
void DrawDesign(TLabelPrint& label, TCanvas& canvas) {
    for (const auto& item : label.Items())
        item->DrawSelf(canvas, Fixed4(), Fixed4(), 1.0, false);
}

void PrintLabel(TLabelPrint& label, TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    // Inverting canvases, and labels with no reverse block, draw straight onto the page.
    if (canvas.CanInvert() || !HasReverseBlock(label)) {
        PrintItems(label, canvas, xOff, yOff, dx, dy);
        return;
    }
    // The page cannot invert what is drawn on it: compose the label on a
    // raster at the device's resolution, invert there, and draw the result
    // with white left transparent so neighbouring labels stay untouched.
    const QRect reach = ReachOnPage(label, xOff, yOff, dx, dy);
    if (reach.isEmpty())
        return;
    QImage raster(reach.size(), QImage::Format_RGB32);
    raster.fill(Qt::white);
    {
        QPainter painter(&raster);
        // Shifts page coordinates so the reach's top-left lands at the raster's origin.
        painter.translate(-reach.topLeft());
        TCanvas inner(painter, canvas.Surface(), canvas.DpiX(), canvas.DpiY());
        // The painter's scope ends here, so drawing is finished before the raster is read.
        PrintItems(label, inner, xOff, yOff, dx, dy);
    }
    // Only the part that holds ink is drawn, so the picture stays clear of
    // the labels around it.
    const QRect ink = InkOf(raster);
    if (ink.isEmpty())
        return;
    // Converted to ARGB so that white can become fully transparent, value 0, in the loop below.
    QImage composed = raster.copy(ink).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < composed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(composed.scanLine(y));
        for (int x = 0; x < composed.width(); ++x)
            if (line[x] == 0xffffffffu)
                line[x] = 0;
    }
    // The ink rectangle is in raster coordinates and is shifted back to page coordinates.
    canvas.StretchDraw(ink.translated(reach.topLeft()), composed);
}

QImage DesignImage(TLabelPrint& label) {
    const double density = label.FDPI / MmPerInch;
    // At least one pixel each way, so a zero-sized label still yields a valid image.
    QImage image(std::max(1, TDevice::Length(label.FWidth, density)),
                 std::max(1, TDevice::Length(label.FHeight, density)), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dots per metre from dpi: 300 / 0.0254 ≈ 11811.
    const int dotsPerMeter = int(std::lround(label.FDPI / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    TCanvas canvas(painter, TCanvas::TSurface::DesignBitmap, label.FDPI, label.FDPI);
    DrawDesign(label, canvas);
    return image;
}

QImage SheetImage(TLabelPrint& label, double dpi, Fixed4 xOff, Fixed4 yOff) {
    const double density = dpi / MmPerInch;
    const TSheetRotation sheet = TItemDrawing::Sheet(&label, label.FRotateAngle, density, density);
    const bool turned = sheet.angle % 2 == 1;
    QImage image(std::max(1, turned ? sheet.H : sheet.W), std::max(1, turned ? sheet.W : sheet.H),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    TCanvas canvas(painter, TCanvas::TSurface::PreviewBitmap, dpi, dpi);
    // Called at the sheet density before printing the label onto the bitmap.
    label.UpdatePicBitsP(density);
    PrintLabel(label, canvas, xOff, yOff, density, density);
    return image;
}
} // namespace TLabelRender
