/*
 * Passes the scroll area's scrollbar, resize and wheel events on as signals, and lets a receiver
 * take a wheel turn before the area scrolls.
 */
#include "ui/canvas/VecScrollBox.h"

#include <QScrollBar>
#include <QWheelEvent>

TVecScrollBox::TVecScrollBox(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TVecScrollBox::HorizontalScrolled);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TVecScrollBox::VerticalScrolled);
}

void TVecScrollBox::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    emit Resized();
}

void TVecScrollBox::wheelEvent(QWheelEvent* event) {
    // Cleared first, so that only a receiver's accept stops the default scrolling.
    event->ignore();
    emit WheelTurned(event);
    if (!event->isAccepted())
        QScrollArea::wheelEvent(event);
}
