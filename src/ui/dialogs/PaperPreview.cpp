/*
 * Paints the stored sheet scaled to fit inside a margin and centred. It then draws each label of
 * the row-by-column grid as a rectangle, counting those drawn for LabelsDrawn. All lengths are
 * converted to millimetres before scaling.
 */
#include "ui/dialogs/PaperPreview.h"

#include <QPainter>
#include <algorithm>

TPaperPreview::TPaperPreview(QWidget* parent) : QWidget(parent) {
    setMinimumSize(240, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TPaperPreview::SetSheet(const TPaperItem& sheet) {
    FSheet = sheet;
    update();
}

void TPaperPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // Reset first so an early return leaves a count of 0.
    FLabelsDrawn = 0;
    const double paperW = FSheet.PaperWidth.ToMM(), paperH = FSheet.PaperHeight.ToMM();
    if (paperW <= 0 || paperH <= 0)
        return;
    constexpr int Margin = 6;
    // One scale for both axes keeps the proportions. A 210 by 297 mm sheet in a 300 by 300 widget
    // takes min(288/210, 288/297), about 0.97 pixels per mm.
    const double scale = std::min((width() - 2 * Margin) / paperW, (height() - 2 * Margin) / paperH);
    // A widget no larger than its margins gives a scale of zero or less, so nothing is drawn.
    if (scale <= 0)
        return;
    const QPointF origin((width() - paperW * scale) / 2, (height() - paperH * scale) / 2);
    const QRectF sheet(origin, QSizeF(paperW * scale, paperH * scale));
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    painter.drawRect(sheet);

    const double w = FSheet.Width.ToMM(), h = FSheet.Height.ToMM();
    const double stepX = w + FSheet.ColumnMargin.ToMM(), stepY = h + FSheet.RowMargin.ToMM();
    painter.setBrush(Qt::white);
    // Labels past the sheet's edge are not drawn: a thousand columns of a
    // typing error must not hold the dialog up.
    for (int r = 0; r < FSheet.RowCount; ++r) {
        const double top = FSheet.Top.ToMM() + r * stepY;
        // A step of zero or less would stack every further row on or above the first, so only the
        // first row is drawn then; columns follow the same rule.
        if (top >= paperH || (r > 0 && stepY <= 0))
            break;
        for (int c = 0; c < FSheet.ColumnCount; ++c) {
            const double left = FSheet.Left.ToMM() + c * stepX;
            if (left >= paperW || (c > 0 && stepX <= 0))
                break;
            painter.drawRect(
                QRectF(origin.x() + left * scale, origin.y() + top * scale, w * scale, h * scale));
            ++FLabelsDrawn;
        }
    }
}
