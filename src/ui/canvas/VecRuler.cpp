/*
 * Paints a millimetre ruler in either orientation: a base-coloured strip from FOffset pixels, a
 * tick for each millimetre counted from FStart, a number every ten, and an optional black bar over
 * a span. Each setter stores one value and schedules a repaint, and paintEvent reads them all,
 * turning millimetres into pixels with FDPI / 25.4 × FScale. A single routine draws both
 * orientations by swapping the along and across coordinates.
 */
#include "ui/canvas/VecRuler.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

TVecRuler::TVecRuler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), FOrientation(orientation) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (orientation == Qt::Horizontal)
        setFixedHeight(Thickness);
    else
        setFixedWidth(Thickness);
}

QSize TVecRuler::sizeHint() const {
    return FOrientation == Qt::Horizontal ? QSize(200, Thickness) : QSize(Thickness, 200);
}

void TVecRuler::SetBlackArea(bool IsShowBlack, double LenBlack, double StartBlack) {
    FIsShowBlack = IsShowBlack;
    FLenBlack = LenBlack;
    FStartBlack = StartBlack;
    update();
}

void TVecRuler::SetOffset(int offset) {
    FOffset = offset;
    update();
}

// A DPI or scale that is not positive becomes 300 or 1, which keeps the pixels-per-millimetre
// factor positive.
void TVecRuler::SetDPI(double dpi) {
    FDPI = dpi > 0 ? dpi : 300;
    update();
}

void TVecRuler::SetScale(double scale) {
    FScale = scale > 0 ? scale : 1;
    update();
}

void TVecRuler::SetStart(double start) {
    FStart = start;
    update();
}

void TVecRuler::SetUnits(int units) {
    FUnits = units;
    update();
}

void TVecRuler::SetSize(int size) {
    FSize = size;
    update();
}

void TVecRuler::SetPosition(int position) {
    FPosition = position;
    update();
}

void TVecRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool horizontal = FOrientation == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    const int across = horizontal ? height() : width();
    // Along and across become x and y, or y and x on the vertical ruler.
    auto rect = [&](double along, double at, double alongLen, double acrossLen) {
        return horizontal ? QRectF(along, at, alongLen, acrossLen) : QRectF(at, along, acrossLen, alongLen);
    };
    painter.fillRect(rect(0, 0, length, across), palette().button());
    // A positive FSize fixes the strip's length in pixels; otherwise it runs to the ruler's end.
    // It is inset 3 pixels on each side across the ruler.
    const int stripLen = FSize > 0 ? FSize : length - FOffset;
    painter.fillRect(rect(FOffset, 3, std::max(0, stripLen), across - 6), palette().base());

    const double x = FDPI / 25.4 * FScale;
    painter.setPen(palette().windowText().color());
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    painter.setFont(font);
    // Whole millimetres from the first visible one to the ruler's end; the
    // count is bounded by the ruler's length in pixels.
    const long first = long(std::ceil(FStart));
    // For example, with a length of 500, an offset of 20, 11.81 px/mm and FStart 0: last =
    // ceil(480 / 11.81) = 41.
    const long last = long(std::ceil((length - FOffset) / x + FStart));
    for (long m = first; m <= last && m - first <= length; ++m) {
        const double pos = std::round(x * (double(m) - FStart)) + FOffset;
        int from = 0, to = 0;
        // Ten-millimetre ticks are the longest and always drawn; five-millimetre ticks are skipped
        // below 2.1 px/mm and single-millimetre ticks below 4.1, so the ticks never crowd.
        if (m % 10 == 0) {
            from = 6;
            to = 12;
        } else if (m % 5 == 0) {
            if (x < 2.1)
                continue;
            from = 7;
            to = 11;
        } else {
            if (x < 4.1)
                continue;
            from = 8;
            to = 10;
        }
        if (horizontal)
            painter.drawLine(QPointF(pos, from), QPointF(pos, to));
        else
            painter.drawLine(QPointF(from, pos), QPointF(to, pos));
        if (m % 10 == 0) {
            // The number is in centimetres (m / 10), centred 18 pixels across the ruler; on the
            // vertical ruler it is turned by -90°.
            const QString label = QString::number(m / 10);
            painter.save();
            if (horizontal) {
                painter.translate(pos, 18);
            } else {
                painter.translate(18, pos);
                painter.rotate(-90);
            }
            const QRectF box(-30, -5, 60, 10);
            painter.drawText(box, Qt::AlignCenter, label);
            painter.restore();
        }
    }
    if (FIsShowBlack) {
        // The bar starts at FStartBlack's pixel position and is at least one pixel long.
        const double start = std::round(x * (FStartBlack - FStart)) + FOffset;
        const double len = std::max(1.0, std::round(x * FLenBlack));
        painter.fillRect(rect(start, 12, len, 6), Qt::black);
    }
}
