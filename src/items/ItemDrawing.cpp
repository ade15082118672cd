/*
 * Turns an item's edges and a print's paper size into device pixels, and draws the clipped red
 * message an item shows in place of its content.
 */
#include "items/ItemDrawing.h"

#include "model/LabelItem.h"
#include "model/LabelPrint.h"

#include <QPainter>

namespace TItemDrawing {
QRect Box(const TLabelItem& item, Fixed4 xOff, Fixed4 yOff, double densityX, double densityY) {
    const int l = TDevice::Coord(xOff, item.Left(), densityX);
    const int t = TDevice::Coord(yOff, item.Top(), densityY);
    const int r = TDevice::Coord(xOff, item.Right(), densityX);
    const int b = TDevice::Coord(yOff, item.Bottom(), densityY);
    return QRect(l, t, r - l, b - t);
}

TSheetRotation Sheet(const TLabelPrint* owner, int angle, double densityW, double densityH) {
    TSheetRotation sheet;
    // Brings any angle code into 0..3: -1 gives (-1 + 4) % 4 = 3, and 5 gives 1.
    sheet.angle = ((angle % 4) + 4) % 4;
    if (owner) {
        sheet.W = TDevice::Length(owner->FPaperWidth, densityW);
        sheet.H = TDevice::Length(owner->FPaperHeight, densityH);
    }
    return sheet;
}

void DrawErrorText(TCanvas& canvas, const QRect& box, const QString& message) {
    QPainter& painter = canvas.Painter();
    const QRect area = box.normalized();
    if (area.isEmpty())
        return;
    painter.save();
    // Intersecting keeps any clip the caller has set, so the text cannot spill past it.
    painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    QFont font(QStringLiteral("DejaVu Sans"));
    // The font is a third of the box height, kept within 6 to 48 pixels: a height of 30 gives 10,
    // and a height of 12 gives 6.
    font.setPixelSize(std::max(6, std::min(area.height() / 3, 48)));
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, message);
    painter.restore();
}
} // namespace TItemDrawing
