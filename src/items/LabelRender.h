#pragma once

#include "platform/Fixed4.h"

#include <QImage>

class TCanvas;
class TLabelPrint;

// Draws a whole label: every item in stacking order, on the design canvas or
// on a printer or preview page at the label's sheet rotation.
namespace TLabelRender {
// The design drawing of the label at its own density (FDPI), label origin at
// the canvas origin.
void DrawDesign(TLabelPrint& label, TCanvas& canvas);
// One label of a printed sheet at (xOff, yOff) with the device's densities in
// pixels per millimetre. Reverse blocks invert what lies below them even on
// surfaces that cannot invert: there the label is composed into a raster
// image at the device's resolution first and that image is drawn.
void PrintLabel(TLabelPrint& label, TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy);
// A white bitmap of the design drawing, FDPI pixels per inch.
QImage DesignImage(TLabelPrint& label);
// A white bitmap of one label printed on a sheet of the label's paper size
// (turned by its rotation) at dpi, the label at (xOff, yOff).
QImage SheetImage(TLabelPrint& label, double dpi, Fixed4 xOff = Fixed4(), Fixed4 yOff = Fixed4());
} // namespace TLabelRender
