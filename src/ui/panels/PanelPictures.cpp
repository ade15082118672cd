/*
 * Draws the small pictures for the pen-style lists, the shape lists and the keep-proportions
 * buttons through one Picture helper. It also fills a combo box with one picture per index.
 */
#include "ui/panels/PanelPictures.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr QSize ProportionsSize(16, 16);

// Draws on a transparent picture of size at twice the pixels, so the
// pictures stay sharp on high-density screens.
template <class TDraw> QIcon Picture(QSize size, TDraw draw) {
    constexpr qreal Ratio = 2;
    // The pixmap is size * 2 pixels at ratio 2; for example, ProportionsSize, 16 by 16, becomes a
    // pixmap of 32 by 32 pixels shown as 16 by 16.
    QPixmap pixmap(size * Ratio);
    pixmap.setDevicePixelRatio(Ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

namespace TPanelPictures {

QIcon PenStyle(int style) {
    static constexpr Qt::PenStyle Styles[PenStyleCount] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                           Qt::DashDotLine, Qt::DashDotDotLine};
    return Picture(PenStyleSize, [&](QPainter& painter) {
        // An index outside 0 to PenStyleCount - 1 draws the solid line.
        QPen pen(Qt::black, 2, Styles[style >= 0 && style < PenStyleCount ? style : 0], Qt::FlatCap);
        painter.setPen(pen);
        const qreal y = PenStyleSize.height() / 2.0;
        painter.drawLine(QPointF(2, y), QPointF(PenStyleSize.width() - 2, y));
    });
}

QIcon Shape(int shape) {
    return Picture(ShapeSize, [&](QPainter& painter) {
        painter.setPen(QPen(Qt::black, 1.5));
        // The box is inset by 1.5 on each side so that the stroke, 1.5 wide, stays inside the
        // picture.
        const QRectF box(1.5, 1.5, ShapeSize.width() - 3, ShapeSize.height() - 3);
        if (shape == 1)
            painter.drawRoundedRect(box, 5, 5);
        else if (shape == 2)
            painter.drawEllipse(box);
        else
            painter.drawRect(box);
    });
}

QIcon KeepProportions(bool horizontal) {
    return Picture(ProportionsSize, [&](QPainter& painter) {
        painter.setPen(QPen(QColor(0x37, 0x47, 0x4f), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (!horizontal) {
            // The same arrow turned upright.
            painter.translate(ProportionsSize.width(), 0);
            painter.rotate(90);
        }
        const qreal w = ProportionsSize.width(), mid = ProportionsSize.height() / 2.0;
        painter.drawLine(QPointF(2, mid), QPointF(w - 2, mid));
        painter.drawPolyline(QPolygonF{{5.5, mid - 3.5}, {2, mid}, {5.5, mid + 3.5}});
        painter.drawPolyline(QPolygonF{{w - 5.5, mid - 3.5}, {w - 2, mid}, {w - 5.5, mid + 3.5}});
    });
}

void FillPictures(QComboBox& list, int count, QIcon (*picture)(int), QSize size) {
    list.setIconSize(size);
    // Entries are appended with empty text, so entry i shows picture(i) only when the list starts
    // empty.
    for (int i = 0; i < count; ++i)
        list.addItem(picture(i), QString());
}

} // namespace TPanelPictures
