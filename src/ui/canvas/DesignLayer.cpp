#include "ui/canvas/DesignLayer.h"

#include "items/Canvas.h"
#include "model/LabelPrint.h"

#include <QPainter>
#include <algorithm>
#include <functional>

namespace {

const QColor Background(188, 208, 219);

// What an item can reach on the canvas, in canvas pixels: its box, with
// room for pens, and for a text that runs past its box by as much again
// (the other kinds draw within their box).
QRectF Reach(const TLabelPrint& doc, const TLabelItem& item, double zoom) {
    const double p = doc.FDPI / 25.4 * zoom;
    const double x = (doc.FLeft + item.Left()).ToMM() * p, y = (doc.FTop + item.Top()).ToMM() * p;
    const QRectF box = QRectF(x, y, item.Width().ToMM() * p, item.Height().ToMM() * p).normalized();
    const bool text = item.KindName() == u"TLabelText";
    const double margin = 3 * p + (text ? std::max(box.width(), box.height()) : 0);
    return box.adjusted(-margin, -margin, margin, margin);
}

void DrawItems(QPainter& painter, TLabelPrint& doc, double zoom, const QRect& area,
               const std::function<bool(const TLabelItem&)>& wanted) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom < 1);
    painter.scale(zoom, zoom);
    TCanvas canvas(painter, TCanvas::TSurface::DesignBitmap, doc.FDPI, doc.FDPI);
    // Enlarged, symbols are drawn as their dark blocks: sharp at any zoom,
    // and cheaper than stretching their pictures.
    canvas.SetVectorSymbols(zoom > 1);
    for (const auto& item : doc.Items()) {
        // Items far from the area are not drawn at all: the canvas costs what
        // is visible, not what the label holds.
        if (!wanted(*item) || !Reach(doc, *item, zoom).intersects(QRectF(area)))
            continue;
        // A paint handler never throws: an item that cannot draw itself is
        // left out, and the rest of the label still shows.
        try {
            item->DrawSelf(canvas, doc.FLeft, doc.FTop, 1.0, false);
        } catch (...) {
        }
    }
    painter.restore();
}

bool Contains(const std::vector<const TLabelItem*>& items, const TLabelItem& item) {
    return std::find(items.begin(), items.end(), &item) != items.end();
}

} // namespace

void TDesignLayer::SetLive(std::vector<const TLabelItem*> items) {
    if (items == FLive)
        return;
    FLive = std::move(items);
    FValid = false;
}

void TDesignLayer::DrawLabel(QPainter& painter, TLabelPrint& doc, double zoom, const QRect& area,
                             const std::vector<const TLabelItem*>& skip) {
    painter.fillRect(area, Background);
    const double p = doc.FDPI / 25.4 * zoom;
    const QRectF label(doc.FLeft.ToMM() * p, doc.FTop.ToMM() * p, doc.FWidth.ToMM() * p,
                       doc.FHeight.ToMM() * p);
    painter.fillRect(label.intersected(QRectF(area)), Qt::white);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    DrawItems(painter, doc, zoom, area, [&](const TLabelItem& item) { return !Contains(skip, item); });
    painter.restore();
}

void TDesignLayer::Render(TLabelPrint& doc, const QRect& area) {
    FArea = area;
    // The buffer is kept while its size holds: a redraw allocates nothing.
    if (FPixmap.size() != FArea.size() * FRatio) {
        FPixmap = QPixmap(FArea.size() * FRatio);
        FPixmap.setDevicePixelRatio(FRatio);
    }
    QPainter layer(&FPixmap);
    layer.translate(-FArea.topLeft());
    DrawLabel(layer, doc, FZoom, FArea, FLive);
    FValid = true;
    ++FRenders;
}

QRect TDesignLayer::WithMargin(const QRect& near, const QRect& whole) {
    const int mx = near.width() / 8, my = near.height() / 8;
    return near.adjusted(-mx, -my, mx, my).intersected(whole);
}

void TDesignLayer::ExtendMargin(TLabelPrint& doc, const QRect& near, const QRect& whole) {
    if (!FValid || !FMarginPending)
        return;
    FMarginPending = false;
    const QRect area = WithMargin(near, whole).united(FArea);
    if (area != FArea)
        Render(doc, area);
}

void TDesignLayer::Paint(QPainter& painter, TLabelPrint& doc, double zoom, const QRect& exposed,
                         const QRect& near, const QRect& whole) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const bool stale = !FValid || zoom != FZoom || ratio != FRatio;
    if (stale || !FArea.contains(exposed)) {
        FZoom = zoom;
        FRatio = ratio;
        if (stale) {
            // After a change only what is visible is drawn at once, so the
            // change shows soonest; the margin follows when the window is
            // idle (ExtendMargin).
            Render(doc, near.united(exposed).intersected(whole));
            FMarginPending = true;
        } else {
            // Scrolled past the cache: take a margin, so scrolling on a
            // little and dragging near the edge draw from the cache.
            Render(doc, WithMargin(near, whole).united(exposed).intersected(whole));
            FMarginPending = false;
        }
    }
    painter.drawPixmap(
        exposed, FPixmap,
        QRectF(QPointF(exposed.topLeft() - FArea.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));
    if (FLive.empty())
        return;
    painter.save();
    painter.setClipRect(exposed);
    DrawItems(painter, doc, zoom, exposed, [&](const TLabelItem& item) { return Contains(FLive, item); });
    painter.restore();
}
