#pragma once

#include <QPixmap>
#include <QRect>
#include <vector>

class QPainter;
class TLabelItem;
class TLabelPrint;

// What the design canvas shows of the label, drawn by the items' own design
// drawing (the one a printout is checked against) at the zoom and the
// screen's pixel ratio, and cached for the part of the canvas around the
// visible area. Items that are being dragged stay out of the cache and are
// drawn over it each time, so a drag repaints only what it moves.
class TDesignLayer {
public:
    // The document changed: the next paint draws the label again.
    void Invalidate() { FValid = false; }

    // Items drawn over the cache instead of into it; changing the set
    // redraws the cache once.
    void SetLive(std::vector<const TLabelItem*> items);
    const std::vector<const TLabelItem*>& Live() const { return FLive; }

    // Paints the exposed part of the canvas (canvas pixels); near is the part
    // the cache should cover (the visible area), whole the canvas itself.
    void Paint(QPainter& painter, TLabelPrint& doc, double zoom, const QRect& exposed, const QRect& near,
               const QRect& whole);

    // Whether the cache holds only the visible part since the last change;
    // ExtendMargin then draws the surroundings too, when the window is idle.
    bool MarginPending() const { return FMarginPending; }
    void ExtendMargin(TLabelPrint& doc, const QRect& near, const QRect& whole);

    // Draws the background, the label's white area and the items (but those
    // in skip) over area, with no cache.
    static void DrawLabel(QPainter& painter, TLabelPrint& doc, double zoom, const QRect& area,
                          const std::vector<const TLabelItem*>& skip);

    // How many times the cache was drawn, for the benchmark and the tests.
    int Renders() const { return FRenders; }

private:
    void Render(TLabelPrint& doc, const QRect& area);
    static QRect WithMargin(const QRect& near, const QRect& whole);

    QPixmap FPixmap;
    QRect FArea;
    double FZoom = 0;
    qreal FRatio = 0;
    bool FValid = false;
    bool FMarginPending = false;
    std::vector<const TLabelItem*> FLive;
    int FRenders = 0;
};
