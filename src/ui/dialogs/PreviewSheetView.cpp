#include "ui/dialogs/PreviewSheetView.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

TPreviewSheetView::TPreviewSheetView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgSheet"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateSize();
}

void TPreviewSheetView::SetSheet(QImage sheet) {
    FSheet = std::move(sheet);
    UpdateSize();
    update();
}

void TPreviewSheetView::SetScale(int percent) {
    FScale = std::max(percent, 1);
    UpdateSize();
    update();
}

void TPreviewSheetView::UpdateSize() {
    if (FSheet.isNull()) {
        setFixedSize(1, 1);
        return;
    }
    const auto stretched = [this](int length) {
        return std::max(1, int(std::lround(double(length) * FScale / 100)));
    };
    setFixedSize(stretched(FSheet.width()), stretched(FSheet.height()));
}

void TPreviewSheetView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    if (FSheet.isNull()) {
        painter.fillRect(exposed, palette().color(QPalette::Dark));
        return;
    }
    // The exposed part of the widget and the sheet pixels under it.
    const double toSheetX = double(FSheet.width()) / width();
    const double toSheetY = double(FSheet.height()) / height();
    const QRectF source(exposed.x() * toSheetX, exposed.y() * toSheetY, exposed.width() * toSheetX,
                        exposed.height() * toSheetY);
    // Shrunk, a sheet is smoothed so thin lines stay visible; enlarged, its
    // pixels stay sharp squares, as a printer would place them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, FScale < 100);
    painter.drawImage(QRectF(exposed), FSheet, source);
}
