#pragma once

#include "model/LabelPrint.h"
#include "platform/Fixed4.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

// Rendering labels for the drawing tests and reading back what a user would
// see: where the ink lies and what the barcodes say.
namespace TRenderTest {
// A label whose sheet is the label itself (one row, one column, no margins),
// width x height millimetres, at sheet rotation angle and design density dpi.
std::unique_ptr<TLabelPrint> MakeLabel(Fixed4 width, Fixed4 height, int angle = 0, int dpi = 300);
// The label printed alone on its sheet at dpi (the sheet turned by the label's rotation).
QImage Print(TLabelPrint& label, double dpi);
// The design drawing at the label's FDPI.
QImage Design(TLabelPrint& label);
// The smallest rectangle holding every pixel darker than threshold (grey
// level 0..255) inside within (the whole image when within is null); null
// when there is none.
QRect InkBox(const QImage& image, const QRect& within = QRect(), int threshold = 128);
// Counts the dark pixels inside rect.
int DarkPixels(const QImage& image, const QRect& rect, int threshold = 128);
// Where the label-millimetre rectangle (l, t, r, b) lands on the printed sheet
// at dpi with the label's rotation: the device rectangle, r and b exclusive.
QRect Expected(const TLabelPrint& label, double dpi, Fixed4 l, Fixed4 t, Fixed4 r, Fixed4 b);
// Whether two rectangles agree to within tolerance pixels on every edge.
bool Near(const QRect& actual, const QRect& expected, int tolerance);
// Decodes the one barcode (linear or 2D) found in the image with zxing-cpp;
// nothing when none is found. A quiet zone is added around the image.
std::optional<QString> Decode(const QImage& image);
} // namespace TRenderTest
