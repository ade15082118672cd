#include "print/PageRecording.h"

#include "items/TwoTone.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <variant>

namespace {

// Fonts and paths keep lazily filled caches inside their shared data, so a
// copy that another thread reads must not share it with the caller's.
QFont OwnFont(const QFont& font) {
    QFont own(font);
    // Changing a property detaches; the painter draws the decorations of a
    // run itself, so the run's font must not draw them again.
    own.setOverline(!font.overline());
    own.setOverline(false);
    own.setUnderline(false);
    own.setStrikeOut(false);
    return own;
}

QPainterPath OwnPath(const QPainterPath& path) {
    QPainterPath own;
    own.setFillRule(path.fillRule());
    own.addPath(path);
    return own;
}

QRegion OwnRegion(const QRegion& region) {
    QRegion own;
    own.setRects(region.begin(), int(region.rectCount()));
    return own;
}

// The painter state a call changed, in the order the changes are applied.
struct TState {
    QPaintEngine::DirtyFlags dirty;
    QPen pen;
    QBrush brush;
    QPointF brushOrigin;
    QFont font;
    Qt::BGMode backgroundMode = Qt::TransparentMode;
    QBrush background;
    QTransform transform;
    bool clipEnabled = false;
    Qt::ClipOperation clipOperation = Qt::NoClip;
    QRegion clipRegion;
    QPainterPath clipPath;
    QPainter::RenderHints hints;
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
    qreal opacity = 1;
};

struct TRects {
    std::vector<QRectF> rects;
};
struct TLines {
    std::vector<QLineF> lines;
};
struct TEllipse {
    QRectF rect;
};
struct TPath {
    QPainterPath path;
};
struct TPoints {
    std::vector<QPointF> points;
};
struct TPolygon {
    std::vector<QPointF> points;
    QPaintEngine::PolygonDrawMode mode;
};
struct TImage {
    QRectF target;
    QImage image;
    QRectF source;
    Qt::ImageConversionFlags flags;
};
struct TTiled {
    QRectF target;
    QImage image; // pixmaps belong to the thread that made them
    QPointF offset;
};
struct TText {
    QPointF baseline;
    QString text;
    QFont font;
    bool rightToLeft;
};

using TCommand =
    std::variant<TState, TRects, TLines, TEllipse, TPath, TPoints, TPolygon, TImage, TTiled, TText>;

} // namespace

class TPageRecording::TPage {
public:
    std::vector<TCommand> commands;
};

// Keeps what the painter hands it; draws nothing.
class TRecordingEngine final : public QPaintEngine {
public:
    TRecordingEngine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override {
        setActive(true);
        return true;
    }
    bool end() override {
        setActive(false);
        return true;
    }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        TState change;
        change.dirty = state.state();
        const auto dirty = [&](DirtyFlag flag) { return change.dirty.testFlag(flag); };
        if (dirty(DirtyPen))
            FPen = change.pen = state.pen();
        if (dirty(DirtyBrush))
            change.brush = state.brush();
        if (dirty(DirtyBrushOrigin))
            change.brushOrigin = state.brushOrigin();
        if (dirty(DirtyFont))
            change.font = OwnFont(state.font());
        if (dirty(DirtyBackground))
            change.background = state.backgroundBrush();
        if (dirty(DirtyBackgroundMode))
            change.backgroundMode = state.backgroundMode();
        if (dirty(DirtyTransform))
            FTransform = change.transform = state.transform();
        if (dirty(DirtyClipEnabled))
            change.clipEnabled = state.isClipEnabled();
        if (dirty(DirtyClipRegion) || dirty(DirtyClipPath))
            change.clipOperation = state.clipOperation();
        if (dirty(DirtyClipRegion))
            change.clipRegion = OwnRegion(state.clipRegion());
        if (dirty(DirtyClipPath))
            change.clipPath = OwnPath(state.clipPath());
        if (dirty(DirtyHints))
            change.hints = state.renderHints();
        if (dirty(DirtyCompositionMode))
            change.composition = state.compositionMode();
        if (dirty(DirtyOpacity))
            change.opacity = state.opacity();
        Remember(change);
        FPage->commands.emplace_back(std::move(change));
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i)
            Inked(rects[i], true);
        FPage->commands.emplace_back(TRects{{rects, rects + count}});
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            Inked(QRectF(lines[i].p1(), lines[i].p2()).normalized(), true);
        FPage->commands.emplace_back(TLines{{lines, lines + count}});
    }
    void drawEllipse(const QRectF& rect) override {
        Inked(rect, true);
        FPage->commands.emplace_back(TEllipse{rect});
    }
    void drawPath(const QPainterPath& path) override {
        Inked(path.controlPointRect(), true);
        FPage->commands.emplace_back(TPath{OwnPath(path)});
    }
    void drawPoints(const QPointF* points, int count) override {
        Inked(Bounds(points, count), true);
        FPage->commands.emplace_back(TPoints{{points, points + count}});
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        Inked(Bounds(points, count), true);
        FPage->commands.emplace_back(TPolygon{{points, points + count}, mode});
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }
    void drawTiledPixmap(const QRectF& target, const QPixmap& pixmap, const QPointF& offset) override {
        Inked(target, false);
        FPage->commands.emplace_back(TTiled{target, pixmap.toImage(), offset});
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override {
        // A black-and-white picture whose white lets the page show through
        // can only be written in full colour with a mask; where nothing lies
        // under it yet, white paper shows through, and opaque white is the
        // same: it stays one bit a pixel.
        const bool opaque = TTwoTone::IsTransparentMono(image) && !UnderInk(FTransform.mapRect(target));
        Inked(target, false);
        FPage->commands.emplace_back(TImage{target, opaque ? TTwoTone::Opaque(image) : image, source, flags});
    }
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        // A run of bare glyphs has no text to lay out again: it is kept as
        // its outline.
        if (item.text().isEmpty()) {
            QPaintEngine::drawTextItem(baseline, item);
            return;
        }
        Inked(TextReach(baseline, item), false);
        FPage->commands.emplace_back(TText{baseline, item.text(), OwnFont(item.font()),
                                           item.renderFlags().testFlag(QTextItem::RightToLeft)});
    }

    std::shared_ptr<const TPageRecording::TPage> TakePage() {
        auto page = std::move(FPage);
        FPage = std::make_shared<TPageRecording::TPage>();
        FInk.clear();
        // The next page starts by setting the state it starts from, so that it
        // also plays on a painter of its own.
        if (FNow.dirty) {
            TState start = FNow;
            start.font = OwnFont(FNow.font);
            start.clipRegion = OwnRegion(FNow.clipRegion);
            start.clipPath = OwnPath(FNow.clipPath);
            FPage->commands.emplace_back(std::move(start));
        }
        return page;
    }

private:
    // Keeps the painter state as it stands: every value ever changed, and of
    // the clip only the kind set last.
    void Remember(const TState& change) {
        const auto dirty = [&](DirtyFlag flag) { return change.dirty.testFlag(flag); };
        if (dirty(DirtyPen))
            FNow.pen = change.pen;
        if (dirty(DirtyBrush))
            FNow.brush = change.brush;
        if (dirty(DirtyBrushOrigin))
            FNow.brushOrigin = change.brushOrigin;
        // Shared with the page, which may be playing on another thread: only
        // its settings are read again, when the next page takes a copy.
        if (dirty(DirtyFont))
            FNow.font = change.font;
        if (dirty(DirtyBackground))
            FNow.background = change.background;
        if (dirty(DirtyBackgroundMode))
            FNow.backgroundMode = change.backgroundMode;
        if (dirty(DirtyTransform))
            FNow.transform = change.transform;
        if (dirty(DirtyClipEnabled))
            FNow.clipEnabled = change.clipEnabled;
        if (dirty(DirtyClipRegion) || dirty(DirtyClipPath))
            FNow.clipOperation = change.clipOperation;
        if (dirty(DirtyClipRegion))
            FNow.clipRegion = change.clipRegion;
        if (dirty(DirtyClipPath))
            FNow.clipPath = change.clipPath;
        if (dirty(DirtyHints))
            FNow.hints = change.hints;
        if (dirty(DirtyCompositionMode))
            FNow.composition = change.composition;
        if (dirty(DirtyOpacity))
            FNow.opacity = change.opacity;
        QPaintEngine::DirtyFlags seen = FNow.dirty | change.dirty;
        if (dirty(DirtyClipRegion) && !dirty(DirtyClipPath))
            seen &= ~DirtyClipPath;
        if (dirty(DirtyClipPath) && !dirty(DirtyClipRegion))
            seen &= ~DirtyClipRegion;
        FNow.dirty = seen;
    }

    static QRectF Bounds(const QPointF* points, int count) {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i)
            polygon.append(points[i]);
        return polygon.boundingRect();
    }

    // Everything a run of text can cover, generously: no glyph is wider
    // than two ems (stretched as the font is), nor reaches further than two
    // ems above its baseline or one below.
    QRectF TextReach(const QPointF& baseline, const QTextItem& item) const {
        const QFont font = item.font();
        const QPaintDevice* device = paintDevice();
        const double dpi = device ? device->logicalDpiY() : 1200;
        const double em = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72;
        const double stretch = font.stretch() > 0 ? font.stretch() / 100.0 : 1.0;
        const double spacing = font.letterSpacingType() == QFont::AbsoluteSpacing
                                   ? std::max(0.0, font.letterSpacing())
                                   : em * std::max(0.0, font.letterSpacing() / 100.0 - 1.0);
        const double width = item.text().size() * (2 * em * std::max(1.0, stretch) + spacing);
        return QRectF(baseline.x() - width - em, baseline.y() - 2 * em, 2 * width + 2 * em, 3 * em);
    }

    // Keeps where a drawing call may have put ink, in page pixels; stroked
    // shapes reach half the pen further.
    void Inked(QRectF rect, bool stroked) {
        if (stroked && FPen.style() != Qt::NoPen) {
            const double half = std::max(1.0, FPen.widthF()) / 2 + 1;
            rect.adjust(-half, -half, half, half);
        }
        FInk.push_back(FTransform.mapRect(rect).adjusted(-1, -1, 1, 1));
    }

    bool UnderInk(const QRectF& area) const {
        return std::any_of(FInk.begin(), FInk.end(), [&](const QRectF& ink) { return ink.intersects(area); });
    }

    QTransform FTransform;
    QPen FPen;
    std::vector<QRectF> FInk;
    TState FNow;
    std::shared_ptr<TPageRecording::TPage> FPage = std::make_shared<TPageRecording::TPage>();
};

TPageRecording::TPageRecording(QSize size, int dpi)
    : FSize(size), FDpi(dpi > 0 ? dpi : 300), FEngine(std::make_unique<TRecordingEngine>()) {}

TPageRecording::~TPageRecording() = default;

QPaintEngine* TPageRecording::paintEngine() const {
    return FEngine.get();
}

std::shared_ptr<const TPageRecording::TPage> TPageRecording::TakePage() {
    return FEngine->TakePage();
}

int TPageRecording::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return FSize.width();
    case PdmHeight:
        return FSize.height();
    case PdmWidthMM:
        return qRound(FSize.width() * 25.4 / FDpi);
    case PdmHeightMM:
        return qRound(FSize.height() * 25.4 / FDpi);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return FDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

namespace {

// A run of text on a device of black and white dots: drawn smoothed on white
// as on any raster page, and every dot darker than mid-grey inked, so the
// glyphs come out dot for dot as a one-bit printer gets them from a grey page.
void DrawInDots(QPainter& painter, const QPointF& baseline, const QString& text) {
    const QPaintDevice* device = painter.device();
    const QFontMetricsF metrics(painter.font(), device);
    const double reach = metrics.height();
    const QRectF around =
        metrics.boundingRect(text).translated(baseline).adjusted(-reach, -reach, reach, reach);
    const QRect area =
        painter.transform().mapRect(around).toAlignedRect() & QRect(0, 0, device->width(), device->height());
    if (area.isEmpty())
        return;
    // The same format and resolution as the page, moved by whole dots only,
    // so every glyph is smoothed exactly as it would be there.
    QImage smooth(area.size(), QImage::Format_RGB32);
    smooth.fill(Qt::white);
    const int dotsPerMetre = int(std::lround(device->logicalDpiY() / 0.0254));
    smooth.setDotsPerMeterX(dotsPerMetre);
    smooth.setDotsPerMeterY(dotsPerMetre);
    {
        QPainter scratch(&smooth);
        scratch.setRenderHints(painter.renderHints());
        scratch.setLayoutDirection(painter.layoutDirection());
        scratch.setFont(painter.font());
        scratch.setPen(painter.pen());
        scratch.setTransform(painter.transform() * QTransform::fromTranslate(-area.left(), -area.top()));
        scratch.drawText(baseline, text);
    }
    QImage ink(area.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < ink.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(smooth.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(ink.scanLine(y));
        for (int x = 0; x < ink.width(); ++x)
            to[x] = qGray(from[x]) < 128 ? 0xff000000u : 0u;
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(area.topLeft(), ink);
    painter.restore();
}

void Apply(const TState& change, QPainter& painter) {
    const auto dirty = [&](QPaintEngine::DirtyFlag flag) { return change.dirty.testFlag(flag); };
    if (dirty(QPaintEngine::DirtyPen))
        painter.setPen(change.pen);
    if (dirty(QPaintEngine::DirtyBrush))
        painter.setBrush(change.brush);
    if (dirty(QPaintEngine::DirtyBrushOrigin))
        painter.setBrushOrigin(change.brushOrigin);
    if (dirty(QPaintEngine::DirtyFont))
        painter.setFont(change.font);
    if (dirty(QPaintEngine::DirtyBackground))
        painter.setBackground(change.background);
    if (dirty(QPaintEngine::DirtyBackgroundMode))
        painter.setBackgroundMode(change.backgroundMode);
    if (dirty(QPaintEngine::DirtyTransform))
        painter.setTransform(change.transform);
    if (dirty(QPaintEngine::DirtyClipEnabled))
        painter.setClipping(change.clipEnabled);
    if (dirty(QPaintEngine::DirtyClipRegion))
        painter.setClipRegion(change.clipRegion, change.clipOperation);
    if (dirty(QPaintEngine::DirtyClipPath))
        painter.setClipPath(change.clipPath, change.clipOperation);
    if (dirty(QPaintEngine::DirtyHints)) {
        // Pictures stay lossless on the target whatever the page asked.
        const QPainter::RenderHints hints = change.hints | QPainter::LosslessImageRendering;
        painter.setRenderHints(~hints, false);
        painter.setRenderHints(hints, true);
    }
    if (dirty(QPaintEngine::DirtyCompositionMode))
        painter.setCompositionMode(change.composition);
    if (dirty(QPaintEngine::DirtyOpacity))
        painter.setOpacity(change.opacity);
}

// Where a picture goes on a vector page: a hundredth of a pixel short of its
// right and bottom edges. A reader fills every device pixel a picture
// touches, so one that ends exactly on a pixel edge would be stretched by a
// pixel and smoothed into grey (poppler does so); this way it lands pixel
// for pixel at the device resolution it was made for.
QRectF PictureBox(const QRectF& target) {
    constexpr double Short = 0.01;
    return target.adjusted(0, 0, target.width() > 0 ? -Short : Short, target.height() > 0 ? -Short : Short);
}

} // namespace

void TPageRecording::Play(const TPage& page, QPainter& painter, TTarget target) {
    const bool dots = target == TTarget::Dots;
    for (const TCommand& command : page.commands) {
        std::visit(
            [&painter, dots](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, TState>) {
                    Apply(c, painter);
                } else if constexpr (std::is_same_v<T, TRects>) {
                    painter.drawRects(c.rects.data(), int(c.rects.size()));
                } else if constexpr (std::is_same_v<T, TLines>) {
                    painter.drawLines(c.lines.data(), int(c.lines.size()));
                } else if constexpr (std::is_same_v<T, TEllipse>) {
                    painter.drawEllipse(c.rect);
                } else if constexpr (std::is_same_v<T, TPath>) {
                    painter.drawPath(c.path);
                } else if constexpr (std::is_same_v<T, TPoints>) {
                    painter.drawPoints(c.points.data(), int(c.points.size()));
                } else if constexpr (std::is_same_v<T, TPolygon>) {
                    if (c.mode == QPaintEngine::PolylineMode)
                        painter.drawPolyline(c.points.data(), int(c.points.size()));
                    else
                        painter.drawPolygon(c.points.data(), int(c.points.size()),
                                            c.mode == QPaintEngine::OddEvenMode ? Qt::OddEvenFill
                                                                                : Qt::WindingFill);
                } else if constexpr (std::is_same_v<T, TImage>) {
                    // A raster scales 32-bit pictures fastest; black and white
                    // stays black and white.
                    const bool mono = dots && c.image.depth() == 1;
                    painter.drawImage(dots ? c.target : PictureBox(c.target),
                                      mono ? c.image.convertToFormat(c.image.hasAlphaChannel()
                                                                         ? QImage::Format_ARGB32_Premultiplied
                                                                         : QImage::Format_RGB32)
                                           : c.image,
                                      c.source, c.flags);
                } else if constexpr (std::is_same_v<T, TTiled>) {
                    painter.save();
                    painter.setPen(Qt::NoPen);
                    painter.setBrushOrigin(c.target.topLeft() - c.offset);
                    painter.fillRect(c.target, QBrush(c.image));
                    painter.restore();
                } else if constexpr (std::is_same_v<T, TText>) {
                    // A run is one script in one direction: laid out again it
                    // comes out as it went in.
                    const Qt::LayoutDirection direction = painter.layoutDirection();
                    painter.setLayoutDirection(c.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
                    const QFont font = painter.font();
                    const bool other = font != c.font;
                    if (other)
                        painter.setFont(c.font);
                    if (dots)
                        DrawInDots(painter, c.baseline, c.text);
                    else
                        painter.drawText(c.baseline, c.text);
                    if (other)
                        painter.setFont(font);
                    painter.setLayoutDirection(direction);
                }
            },
            command);
    }
}
