#include "items/LinePainter.h"

#include "items/Canvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <span>

// Every part of the line is filled as a polygon or a circle, with smoothing
// off. The aliased raster takes a pixel when its integer point lies inside
// the shape, so the line's points act as pixel centres: a line of even width
// covers as many pixels on either side of its points.
//
// Sizes, w being the pen width:
// - dashes and gaps are multiples of w (dash 3 on 1 off, dot 1 on 1 off,
//   dash-dot 3 1 1 1, dash-dot-dot 3 1 1 1 1 1), the pattern starting at the
//   start point;
// - square, round and triangle caps reach w / 2 beyond the end point;
// - round and triangle dash caps are taken out of their dash, so a dot with
//   round caps is a disc of diameter w and the gaps stay open;
// - anchors are centred on the end point, 2a across with a = max(w, 2), so
//   that they stand out from the line even on a hairline: a square of side
//   2a, a disc of diameter 2a, a diamond with diagonals 2a. The arrow has its
//   tip on the end point, a base 2a wide and a length of sqrt(3) a (an
//   equilateral triangle); the line stops at its base.

namespace {
constexpr double Sqrt3 = 1.7320508075688772;

constexpr double DashPattern[] = {3, 1};
constexpr double DotPattern[] = {1, 1};
constexpr double DashDotPattern[] = {3, 1, 1, 1};
constexpr double DashDotDotPattern[] = {3, 1, 1, 1, 1, 1};

std::span<const double> Pattern(int dash) {
    switch (dash) {
    case 1:
        return DashPattern;
    case 2:
        return DotPattern;
    case 3:
        return DashDotPattern;
    case 4:
        return DashDotDotPattern;
    default:
        return {};
    }
}

// Positions along the line: s from the start point, offset to the left.
struct TAxis {
    QPointF Origin;
    QPointF U; // unit direction
    QPointF N; // unit normal
    QPointF At(double s, double offset = 0) const { return Origin + U * s + N * offset; }
};

// The shape that closes the body of a dash or of the line at one end.
enum class TEndShape { Flat, Square, Round, Triangle };

TEndShape LineEndShape(int cap) {
    switch (cap) {
    case TLinePen::Square:
        return TEndShape::Square;
    case TLinePen::Round:
        return TEndShape::Round;
    case TLinePen::Triangle:
        return TEndShape::Triangle;
    default:
        // Flat, and every anchor: the anchor is drawn over a flat end.
        return TEndShape::Flat;
    }
}

TEndShape DashEndShape(int cap) {
    switch (cap) {
    case TLinePen::DashRound:
        return TEndShape::Round;
    case TLinePen::DashTriangle:
        return TEndShape::Triangle;
    default:
        return TEndShape::Flat;
    }
}

class TFiller {
public:
    TFiller(QPainter& painter, const TAxis& axis, double half)
        : FPainter(painter), FAxis(axis), FHalf(half) {}

    void Polygon(std::initializer_list<QPointF> points) { FPainter.drawPolygon(QPolygonF(points)); }
    void Disc(QPointF centre, double radius) { FPainter.drawEllipse(centre, radius, radius); }

    // The body from a to b (a <= b) with its end shapes.
    void Body(double a, double b) {
        if (b > a)
            Polygon({FAxis.At(a, FHalf), FAxis.At(b, FHalf), FAxis.At(b, -FHalf), FAxis.At(a, -FHalf)});
    }

    // The end shape at s, facing dir (-1 backwards, +1 forwards).
    void End(double s, int dir, TEndShape shape) {
        switch (shape) {
        case TEndShape::Square:
            Body(std::min(s, s + dir * FHalf), std::max(s, s + dir * FHalf));
            break;
        case TEndShape::Round:
            Disc(FAxis.At(s), FHalf);
            break;
        case TEndShape::Triangle:
            Polygon({FAxis.At(s, FHalf), FAxis.At(s + dir * FHalf), FAxis.At(s, -FHalf)});
            break;
        case TEndShape::Flat:
            break;
        }
    }

    // The anchor at s; dir points away from the line.
    void Anchor(double s, int dir, int cap, double a) {
        const QPointF c = FAxis.At(s);
        const QPointF u = FAxis.U * double(dir), n = FAxis.N;
        switch (cap) {
        case TLinePen::SquareAnchor:
            Polygon({c + (u + n) * a, c + (u - n) * a, c + (-u - n) * a, c + (-u + n) * a});
            break;
        case TLinePen::RoundAnchor:
            Disc(c, a);
            break;
        case TLinePen::DiamondAnchor:
            Polygon({c + u * a, c + n * a, c - u * a, c - n * a});
            break;
        case TLinePen::ArrowAnchor: {
            const QPointF base = c - u * (Sqrt3 * a);
            Polygon({c, base + n * a, base - n * a});
            break;
        }
        default:
            break;
        }
    }

private:
    QPainter& FPainter;
    const TAxis& FAxis;
    double FHalf;
};

// The part [lo, hi] of the line (length len) that can reach the painter's
// device, margin included; false when none can.
bool VisibleSpan(QPainter& painter, const TAxis& axis, double len, double margin, double& lo, double& hi) {
    lo = 0;
    hi = len;
    const QPaintDevice* device = painter.device();
    if (!device)
        return true;
    bool invertible = false;
    const QTransform toLocal = painter.worldTransform().inverted(&invertible);
    if (!invertible)
        return true;
    const QRectF area = toLocal.mapRect(QRectF(0, 0, device->width(), device->height()))
                            .adjusted(-margin, -margin, margin, margin);
    // Clip the parameter range against each side of the area.
    const double p0[2] = {axis.Origin.x(), axis.Origin.y()};
    const double d[2] = {axis.U.x(), axis.U.y()};
    const double mins[2] = {area.left(), area.top()};
    const double maxs[2] = {area.right(), area.bottom()};
    for (int k = 0; k < 2; ++k) {
        if (std::abs(d[k]) < 1e-12) {
            if (p0[k] < mins[k] || p0[k] > maxs[k])
                return false;
            continue;
        }
        double t1 = (mins[k] - p0[k]) / d[k], t2 = (maxs[k] - p0[k]) / d[k];
        if (t1 > t2)
            std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
    }
    return lo <= hi;
}
} // namespace

void DrawPenLine(TCanvas& canvas, QPoint start, QPoint end, const TLinePen& pen) {
    QPainter& painter = canvas.Painter();
    const double w = std::max(1, pen.Width);
    const double half = w / 2.0;
    const double a = std::max(w, 2.0);

    const QPointF p0(start), p1(end);
    const QPointF delta = p1 - p0;
    const double len = std::hypot(delta.x(), delta.y());
    TAxis axis;
    axis.Origin = p0;
    // A line without length still shows its caps, facing right.
    axis.U = len > 0 ? delta / len : QPointF(1, 0);
    axis.N = QPointF(-axis.U.y(), axis.U.x());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0));
    TFiller fill(painter, axis, half);

    // The arrow covers the end of the line; the line stops at its base.
    const double startInset = pen.StartCap == TLinePen::ArrowAnchor ? Sqrt3 * a : 0.0;
    const double endInset = pen.EndCap == TLinePen::ArrowAnchor ? Sqrt3 * a : 0.0;
    const double bodyFrom = startInset, bodyTo = len - endInset;
    const TEndShape startShape = LineEndShape(pen.StartCap), endShape = LineEndShape(pen.EndCap);
    const TEndShape dashShape = DashEndShape(pen.DashCap);

    // One dash from s0 to s1; ends on the line's ends take the line caps,
    // inner ends the dash cap, carved out of the dash.
    auto dash = [&](double s0, double s1) {
        s0 = std::max(s0, bodyFrom);
        s1 = std::min(s1, bodyTo);
        if (s1 < s0 || (s1 == s0 && len > 0))
            return;
        const bool outerStart = s0 <= 0, outerEnd = s1 >= len;
        const TEndShape shape0 = outerStart ? startShape : s0 <= bodyFrom ? TEndShape::Flat : dashShape;
        const TEndShape shape1 = outerEnd ? endShape : s1 >= bodyTo ? TEndShape::Flat : dashShape;
        const bool carve0 = !outerStart && shape0 != TEndShape::Flat;
        const bool carve1 = !outerEnd && shape1 != TEndShape::Flat;
        double inset0 = carve0 ? half : 0, inset1 = carve1 ? half : 0;
        const double room = s1 - s0;
        if (inset0 + inset1 > room) {
            const double scale = room / (inset0 + inset1);
            inset0 *= scale;
            inset1 *= scale;
        }
        const double b0 = s0 + inset0, b1 = s1 - inset1;
        fill.Body(b0, b1);
        fill.End(b0, -1, shape0);
        fill.End(b1, +1, shape1);
    };

    const std::span<const double> pattern = Pattern(pen.Dash);
    if (pattern.empty() || len == 0) {
        dash(0, len);
    } else {
        double period = 0;
        for (double unit : pattern)
            period += unit * w;
        // Only the dashes that can reach the device are walked, so that an
        // absurdly long line does not cost a dash per pixel of its length.
        double lo = 0, hi = len;
        if (VisibleSpan(painter, axis, len, 4 * a, lo, hi)) {
            double s = std::floor(lo / period) * period;
            for (; s <= hi && s < len;) {
                for (size_t i = 0; i < pattern.size() && s < len; ++i) {
                    const double next = s + pattern[i] * w;
                    if (i % 2 == 0)
                        dash(s, std::min(next, len));
                    s = next;
                }
            }
        }
    }

    fill.Anchor(0, -1, pen.StartCap, a);
    fill.Anchor(len, +1, pen.EndCap, a);
    painter.restore();
}
