#include "print/PageRecording.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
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
            change.pen = state.pen();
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
            change.transform = state.transform();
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
        FPage->commands.emplace_back(std::move(change));
    }

    void drawRects(const QRectF* rects, int count) override {
        FPage->commands.emplace_back(TRects{{rects, rects + count}});
    }
    void drawLines(const QLineF* lines, int count) override {
        FPage->commands.emplace_back(TLines{{lines, lines + count}});
    }
    void drawEllipse(const QRectF& rect) override { FPage->commands.emplace_back(TEllipse{rect}); }
    void drawPath(const QPainterPath& path) override { FPage->commands.emplace_back(TPath{OwnPath(path)}); }
    void drawPoints(const QPointF* points, int count) override {
        FPage->commands.emplace_back(TPoints{{points, points + count}});
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        FPage->commands.emplace_back(TPolygon{{points, points + count}, mode});
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        FPage->commands.emplace_back(TImage{target, pixmap.toImage(), source, Qt::AutoColor});
    }
    void drawTiledPixmap(const QRectF& target, const QPixmap& pixmap, const QPointF& offset) override {
        FPage->commands.emplace_back(TTiled{target, pixmap.toImage(), offset});
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override {
        FPage->commands.emplace_back(TImage{target, image, source, flags});
    }
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        // A run of bare glyphs has no text to lay out again: it is kept as
        // its outline.
        if (item.text().isEmpty()) {
            QPaintEngine::drawTextItem(baseline, item);
            return;
        }
        FPage->commands.emplace_back(TText{baseline, item.text(), OwnFont(item.font()),
                                           item.renderFlags().testFlag(QTextItem::RightToLeft)});
    }

    std::shared_ptr<const TPageRecording::TPage> TakePage() {
        auto page = std::move(FPage);
        FPage = std::make_shared<TPageRecording::TPage>();
        return page;
    }

private:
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
        painter.setRenderHints(~change.hints, false);
        painter.setRenderHints(change.hints, true);
    }
    if (dirty(QPaintEngine::DirtyCompositionMode))
        painter.setCompositionMode(change.composition);
    if (dirty(QPaintEngine::DirtyOpacity))
        painter.setOpacity(change.opacity);
}

} // namespace

void TPageRecording::Play(const TPage& page, QPainter& painter) {
    for (const TCommand& command : page.commands) {
        std::visit(
            [&painter](const auto& c) {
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
                    painter.drawImage(c.target, c.image, c.source, c.flags);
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
                    painter.drawText(c.baseline, c.text);
                    if (other)
                        painter.setFont(font);
                    painter.setLayoutDirection(direction);
                }
            },
            command);
    }
}
