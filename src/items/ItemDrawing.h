#pragma once

#include "items/Canvas.h"
#include "platform/Fixed4.h"

#include <QRect>
#include <QString>
#include <exception>

class TLabelItem;
class TLabelPrint;

// What the item kinds share when they draw: their box on the device and the
// sheet rotation of the page they print on.
namespace TItemDrawing {
// The item's box (l, t, r, b) on the device: every edge rnd((offset + edge)
// x density), x edges at densityX and y edges at densityY.
QRect Box(const TLabelItem& item, Fixed4 xOff, Fixed4 yOff, double densityX, double densityY);
// The sheet rotation for a print with code angle; the sheet's width is
// converted at densityW and its height at densityH.
TSheetRotation Sheet(const TLabelPrint* owner, int angle, double densityW, double densityH);
// Draws a message centred on one line in the box, in red, clipped to it:
// what an item shows when it cannot draw its content.
void DrawErrorText(TCanvas& canvas, const QRect& box, const QString& message);
// Runs a drawing step so that no exception leaves it: a paint handler that
// throws would end the program. A failure is drawn as the item's error text.
template <class F> void Guarded(TCanvas& canvas, const QRect& box, F&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        DrawErrorText(canvas, box, QString::fromUtf8(error.what()));
    } catch (...) {
        DrawErrorText(canvas, box, QStringLiteral("?"));
    }
}
} // namespace TItemDrawing
