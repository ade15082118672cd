/*
 * Builds one-label sheets, renders them as sheet and design images through TLabelRender, and
 * measures ink on grey-level copies of those images. Expected maps label millimetres through the
 * same sheet rotation the drawing code uses, so the tests can compare ink with where a box should
 * land.
 */
#include "RenderSupport.h"

#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "items/LabelRender.h"

#include "symbols/SymbolTestSupport.h"

#include <QPainter>

namespace TRenderTest {
std::unique_ptr<TLabelPrint> MakeLabel(Fixed4 width, Fixed4 height, int angle, int dpi) {
    auto label = std::make_unique<TLabelPrint>();
    // With equal paper and label size, one row and column and no offset, the sheet holds exactly
    // one label.
    label->FPaperWidth = label->FWidth = width;
    label->FPaperHeight = label->FHeight = height;
    label->FRowCount = label->FColumnCount = 1;
    label->FLeft = label->FTop = Fixed4();
    label->FRotateAngle = angle;
    label->FDPI = dpi;
    return label;
}

QImage Print(TLabelPrint& label, double dpi) {
    return TLabelRender::SheetImage(label, dpi);
}

QImage Design(TLabelPrint& label) {
    return TLabelRender::DesignImage(label);
}

QRect InkBox(const QImage& source, const QRect& within, int threshold) {
    // An 8-bit grey copy lets a single threshold judge each pixel, whatever the source format.
    const QImage image = source.convertToFormat(QImage::Format_Grayscale8);
    // A given area is clipped to the image, so any part outside it is never read.
    const QRect area = within.isNull() ? image.rect() : within & image.rect();
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            if (line[x] < threshold) {
                l = std::min(l, x), r = std::max(r, x);
                t = std::min(t, y), b = std::max(b, y);
            }
        }
    }
    // If l is still INT_MAX, no pixel was dark.
    if (l == INT_MAX)
        return QRect();
    // The rectangle is built from corner points, so its right and bottom edges are inclusive.
    return QRect(QPoint(l, t), QPoint(r, b));
}

int DarkPixels(const QImage& source, const QRect& rect, int threshold) {
    const QImage image = source.convertToFormat(QImage::Format_Grayscale8);
    const QRect area = rect & image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            count += line[x] < threshold;
    }
    return count;
}

QRect Expected(const TLabelPrint& label, double dpi, Fixed4 l, Fixed4 t, Fixed4 r, Fixed4 b) {
    const double density = dpi / 25.4;
    // The same density is used on both axes, and the label's FRotateAngle turns the mapped
    // rectangle.
    const TSheetRotation sheet = TItemDrawing::Sheet(&label, label.FRotateAngle, density, density);
    return sheet.MapRect(TDevice::Coord(Fixed4(), l, density), TDevice::Coord(Fixed4(), t, density),
                         TDevice::Coord(Fixed4(), r, density), TDevice::Coord(Fixed4(), b, density));
}

bool Near(const QRect& actual, const QRect& expected, int tolerance) {
    // A null actual, meaning no ink at all, never counts as near.
    return !actual.isNull() && std::abs(actual.left() - expected.left()) <= tolerance &&
           std::abs(actual.top() - expected.top()) <= tolerance &&
           std::abs(actual.right() - expected.right()) <= tolerance &&
           std::abs(actual.bottom() - expected.bottom()) <= tolerance;
}

std::optional<QString> Decode(const QImage& source) {
    // Only the first barcode found is returned.
    const std::vector<ZXing::Result> found = TSymbolTest::ReadFramed(source, false);
    if (found.empty())
        return std::nullopt;
    return QString::fromStdString(found.front().text());
}
} // namespace TRenderTest
