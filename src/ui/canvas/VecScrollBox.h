#pragma once

#include <QScrollArea>

// The scroll box around the design canvas; the main window moves the rulers
// from its scroll events.
class TVecScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TVecScrollBox(QWidget* parent = nullptr);

signals:
    void HorizontalScrolled(int position);
    void VerticalScrolled(int position);
    // The wheel turned over the box; accepted when a receiver handled it.
    void WheelTurned(QWheelEvent* event);
    // The visible area changed size.
    void Resized();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
