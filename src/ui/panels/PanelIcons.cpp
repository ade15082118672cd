/*
 * Paints the icons of the panel buttons with QPainter each time they are asked for. Each function
 * draws into a transparent square 20 units wide through Painted, with a pen in the palette's
 * button-text colour, and picks its drawing from the integer it is given.
 */
#include "ui/panels/PanelIcons.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <functional>

namespace {

constexpr int Side = 20;

// Painted at twice the size so the icon stays sharp on dense screens.
QIcon Painted(const std::function<void(QPainter&)>& paint) {
    // 40 by 40 pixels at ratio 2 give a logical icon of 20 by 20.
    QPixmap pixmap(Side * 2, Side * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour comes from the palette as it is when the icon is made; a later change of palette
    // does not repaint the icon.
    painter.setPen(
        QPen(QApplication::palette().color(QPalette::ButtonText), 1.5, Qt::SolidLine, Qt::FlatCap));
    paint(painter);
    painter.end();
    return QIcon(pixmap);
}

QFont Letter(int pixels) {
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

QIcon TPanelIcons::Face(int face) {
    return Painted([face](QPainter& p) {
        p.translate(Side / 2.0, Side / 2.0);
        // Faces turn counter-clockwise; the painter turns clockwise.
        p.rotate(-90.0 * face);
        p.setFont(Letter(15));
        p.drawText(QRectF(-Side / 2.0, -Side / 2.0, Side, Side), Qt::AlignCenter, QStringLiteral("A"));
        // The bar under the letter is drawn after the turn, so it marks the foot of the letter in
        // every direction.
        p.drawLine(QPointF(-6, 8.5), QPointF(6, 8.5));
    });
}

QIcon TPanelIcons::HAlign(int align) {
    return Painted([align](QPainter& p) {
        const double lengths[] = {14, 9, 14, 7};
        for (int i = 0; i < 4; ++i) {
            const double len = lengths[i];
            // For example, align 2 with the line of length 9 gives left = 20 - 3 - 9 = 8. Any
            // value other than 1 or 2 starts at 3. The rows sit 3.8 apart, at y = 4.5, 8.3, 12.1
            // and 15.9.
            const double left = align == 1 ? (Side - len) / 2 : align == 2 ? Side - 3 - len : 3;
            const double y = 4.5 + i * 3.8;
            p.drawLine(QPointF(left, y), QPointF(left + len, y));
        }
    });
}

QIcon TPanelIcons::VAlign(int align) {
    return Painted([align](QPainter& p) {
        p.drawRect(QRectF(2.5, 2.5, Side - 5, Side - 5));
        // top is where the first of the two lines goes; the second line sits 3 below it and ends 3
        // units sooner on the right.
        const double top = align == 1 ? 7.5 : align == 2 ? 11.5 : 5.5;
        p.drawLine(QPointF(5.5, top), QPointF(Side - 5.5, top));
        p.drawLine(QPointF(5.5, top + 3), QPointF(Side - 8.5, top + 3));
    });
}

QIcon TPanelIcons::Style(int style) {
    return Painted([style](QPainter& p) {
        QFont font = Letter(15);
        font.setBold(style == 0);
        font.setItalic(style == 1);
        font.setUnderline(style == 2);
        p.setFont(font);
        const QString letter = style == 0   ? QStringLiteral("B")
                               : style == 1 ? QStringLiteral("I")
                                            : QStringLiteral("U");
        p.drawText(QRectF(0, 0, Side, Side), Qt::AlignCenter, letter);
    });
}
