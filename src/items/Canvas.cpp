#include "items/Canvas.h"

#include "items/TwoTone.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

// The resolution Qt measures fonts at when no device is given.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace TDevice {
int Round(double value) {
    return int(RoundHalfEven(value));
}

int Trunc(double value) {
    return int(std::trunc(value));
}

int Coord(Fixed4 offset, Fixed4 coordinate, double density) {
    return Round(double((offset + coordinate).Count()) * density / 10000.0);
}

int Length(Fixed4 length, double density) {
    return Round(double(length.Count()) * density / 10000.0);
}

int TruncLength(Fixed4 length, double density) {
    return Trunc(double(length.Count()) * density / 10000.0);
}

int PenWidth(Fixed4 width, double density) {
    return std::max(1, Length(width, density));
}
} // namespace TDevice

QPoint TSheetRotation::Map(QPoint p) const {
    switch (angle) {
    case 1:
        return QPoint(p.y(), W - p.x());
    case 2:
        return QPoint(W - p.x(), H - p.y());
    case 3:
        return QPoint(H - p.y(), p.x());
    default:
        return p;
    }
}

QRect TSheetRotation::MapRect(int l, int t, int r, int b) const {
    int nl = l, nt = t, nr = r, nb = b;
    switch (angle) {
    case 1:
        nl = t, nt = W - r, nr = b, nb = W - l;
        break;
    case 2:
        nl = W - r, nt = H - b, nr = W - l, nb = H - t;
        break;
    case 3:
        nl = H - b, nt = l, nr = H - t, nb = r;
        break;
    default:
        break;
    }
    return QRect(nl, nt, nr - nl, nb - nt);
}

int TFontRecord::EscapementOfFace(int face) {
    switch (((face % 4) + 4) % 4) {
    case 1:
        return 900;
    case 2:
        return 1800;
    case 3:
        return -900;
    default:
        return 0;
    }
}

namespace {
// Label files name Windows faces; map them to faces a Linux machine has.
void InstallSubstitutions() {
    static std::once_flag once;
    std::call_once(once, [] {
        const QStringList cjk{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                              QStringLiteral("DejaVu Sans")};
        for (const char* face : {"微软雅黑", "Microsoft YaHei", "宋体", "SimSun", "黑体", "SimHei", "新宋体",
                                 "NSimSun", "楷体", "KaiTi", "仿宋", "FangSong"})
            QFont::insertSubstitutions(QString::fromUtf8(face), cjk);
        QFont::insertSubstitutions(QStringLiteral("Arial"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                                   {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
        QFont::insertSubstitutions(QStringLiteral("Courier New"),
                                   {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    });
}

bool SameFont(const TFontRecord& a, const TFontRecord& b) {
    return a.Height == b.Height && a.Width == b.Width && a.Weight == b.Weight && a.Italic == b.Italic &&
           a.Underline == b.Underline && a.FaceName == b.FaceName;
}

// A Qt font whose cell (ascent plus descent) is the record's height and whose
// average character is the record's width, with the metrics that go with it.
struct TResolvedFont {
    TFontRecord key;
    int charExtra = 0;
    QFont font;
    double ascent = 0;
    std::unique_ptr<QFontMetricsF> metrics;
    // Widths of texts measured in this font.
    mutable QHash<QString, int> widths;
};

QFont BaseFont(const TFontRecord& record) {
    InstallSubstitutions();
    QFont font(record.FaceName.left(31));
    font.setWeight(record.Weight == 800 ? QFont::Bold : QFont::Normal);
    font.setItalic(record.Italic);
    font.setUnderline(record.Underline);
    // Unhinted outlines scale linearly, so a run measures in proportion to
    // its height on every surface and at every density.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// (ascent + descent) / pixel size of a face, measured once per face and style.
double CellRatio(const QFont& base) {
    static std::mutex lock;
    static QHash<QString, double> ratios;
    const QString key = base.key();
    std::lock_guard guard(lock);
    auto it = ratios.constFind(key);
    if (it != ratios.constEnd())
        return *it;
    QFont probe(base);
    probe.setPixelSize(1000);
    const QFontMetricsF metrics(probe);
    double ratio = (metrics.ascent() + metrics.descent()) / 1000.0;
    if (!(ratio > 0.1))
        ratio = 1.0;
    ratios.insert(key, ratio);
    return ratio;
}

QString FontKey(const TFontRecord& record, int charExtra) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(record.FaceName)
        .arg(record.Height)
        .arg(record.Width)
        .arg(record.Weight)
        .arg(int(record.Italic) * 2 + int(record.Underline))
        .arg(charExtra)
        .arg(0);
}

TResolvedFont ResolveUncached(const TFontRecord& record, int charExtra) {
    TResolvedFont resolved;
    QFont font = BaseFont(record);
    const int height = std::max(1, record.Height);
    const double ratio = CellRatio(font);
    font.setPixelSize(std::max(1, int(std::lround(height / ratio))));
    if (record.Width > 0) {
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(int(std::lround(100.0 * record.Width / natural)), 1, 4000));
    }
    if (charExtra != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, charExtra);
    resolved.key = record;
    resolved.charExtra = charExtra;
    resolved.font = font;
    resolved.metrics = std::make_unique<QFontMetricsF>(font);
    const double cell = resolved.metrics->ascent() + resolved.metrics->descent();
    resolved.ascent = cell > 0 ? height * resolved.metrics->ascent() / cell : height * 0.8;
    return resolved;
}

// Fonts are resolved once per thread and kept: a label uses a handful, and
// finding a face in the font database costs far more than drawing a run.
const TResolvedFont& Resolve(const TFontRecord& record, int charExtra) {
    thread_local const TResolvedFont* last = nullptr;
    if (last && SameFont(last->key, record) && last->charExtra == charExtra)
        return *last;
    thread_local std::unordered_map<QString, std::unique_ptr<TResolvedFont>> fonts;
    const QString key = FontKey(record, charExtra);
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        if (fonts.size() >= 256)
            fonts.clear();
        it = fonts.emplace(key, std::make_unique<TResolvedFont>(ResolveUncached(record, charExtra))).first;
    }
    last = it->second.get();
    return *last;
}

QPen MakePen(const QColor& color, int width, TDashStyle style) {
    QPen pen(color, std::max(1, width));
    switch (style) {
    case TDashStyle::Dash:
        pen.setStyle(Qt::DashLine);
        break;
    case TDashStyle::Dot:
        pen.setStyle(Qt::DotLine);
        break;
    case TDashStyle::DashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case TDashStyle::DashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(width > 1 ? Qt::SquareCap : Qt::FlatCap);
    return pen;
}
} // namespace

TCanvas::TCanvas(QPainter& painter, TSurface surface, double dpiX, double dpiY)
    : FPainter(painter), FSurface(surface), FDpiX(dpiX), FDpiY(dpiY) {
    InstallSubstitutions();
    // Bars and rules stay crisp; only glyphs are smoothed.
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    FPainter.setRenderHint(QPainter::TextAntialiasing, true);
}

bool TCanvas::CanInvert() const {
    const QPaintEngine* engine = FPainter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

bool TCanvas::VectorSymbols() const {
    const QPaintEngine* engine = FPainter.paintEngine();
    return FVectorSymbols || (engine && engine->type() == QPaintEngine::Pdf);
}

void TCanvas::SelectFont(const TFontRecord& font) {
    FFont = font;
}

QSize TCanvas::TextExtent(const QString& text) const {
    return MeasureText(FFont, FCharExtra, text);
}

QSize TCanvas::MeasureText(const TFontRecord& font, int charExtra, const QString& text) {
    const TResolvedFont& resolved = Resolve(font, charExtra);
    int width = 0;
    if (!text.isEmpty()) {
        // Labels measure the same few texts over and over (every record,
        // layout then drawing); shaping is the costly part.
        auto it = resolved.widths.constFind(text);
        if (it != resolved.widths.constEnd()) {
            width = *it;
        } else {
            width = std::max(0, int(std::lround(resolved.metrics->horizontalAdvance(text))));
            if (resolved.widths.size() >= 512)
                resolved.widths.clear();
            resolved.widths.insert(text, width);
        }
    }
    return QSize(width, std::max(1, font.Height));
}

void TCanvas::TextOut(int x, int y, const QString& text, const QRect* clip) {
    if (text.isEmpty())
        return;
    const TResolvedFont& resolved = Resolve(FFont, FCharExtra);
    FPainter.save();
    if (clip)
        FPainter.setClipRect(*clip, FPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    FPainter.setPen(QPen(Qt::black));
    FPainter.translate(x, y);
    if (FFont.Escapement != 0)
        FPainter.rotate(-FFont.Escapement / 10.0);
    if (FCharExtra != 0 && SpacingScale() < 1) {
        // A device too coarse for Qt's spacing: the characters are placed one
        // by one, each after the measured advance and the extra.
        FPainter.setFont(resolved.font);
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        qsizetype from = 0;
        double along = 0;
        while (graphemes.toNextBoundary() > 0) {
            const qsizetype to = graphemes.position();
            const QString piece = text.mid(from, to - from);
            FPainter.drawText(QPointF(along, resolved.ascent), piece);
            // The measuring font carries the extra already.
            along += resolved.metrics->horizontalAdvance(piece);
            from = to;
        }
    } else {
        FPainter.setFont(DeviceFont(resolved.font, FCharExtra));
        FPainter.drawText(QPointF(0, resolved.ascent), text);
    }
    FPainter.restore();
}

int TCanvas::SpacingScale() const {
    // Qt takes absolute letter spacing in pixels of the resolution it
    // measures at and multiplies it, when it draws, by the whole number of
    // times the device's resolution holds that one (a whole number: 203 dpi
    // counts twice 96, 72 dpi not at all).
    const QPaintDevice* device = FPainter.device();
    if (!device || device->logicalDpiY() <= 0)
        return 1;
    return device->logicalDpiY() / qt_defaultDpiY();
}

QFont TCanvas::DeviceFont(const QFont& font, int charExtra) const {
    // The runs were measured without a device: the spacing is given back so
    // that it comes out as the same device pixels as measured, which is the
    // same millimetres on every surface.
    const int scale = SpacingScale();
    if (charExtra == 0 || scale <= 1)
        return font;
    QFont spaced(font);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, double(charExtra) / scale);
    return spaced;
}

void TCanvas::SetPen(const QColor& color, int width, TDashStyle style) {
    FPenColor = color;
    FPenWidth = std::max(1, width);
    FPenStyle = style;
    FClearPen = false;
}

void TCanvas::SetClearPen() {
    FClearPen = true;
}

void TCanvas::SetBrush(const QColor& color) {
    FBrushColor = color;
    FClearBrush = false;
}

void TCanvas::SetClearBrush() {
    FClearBrush = true;
}

void TCanvas::FillRect(const QRect& rect, const QColor& color) {
    FPainter.fillRect(rect, color);
}

namespace {
// GDI's shapes run from (l, t) to (r - 1, b - 1). Qt's aliased outline of a
// rectangle of width w covers w + 1 pixels, and its pen-less fill w pixels,
// which is GDI's fill without a pen as well.
QRect ShapeRect(int l, int t, int r, int b) {
    const int left = std::min(l, r), top = std::min(t, b);
    return QRect(left, top, std::max(l, r) - left - 1, std::max(t, b) - top - 1);
}
} // namespace

template <class Draw>
static void WithPenAndBrush(QPainter& painter, bool clearPen, const QPen& pen, bool clearBrush,
                            const QColor& brush, Draw draw) {
    painter.save();
    painter.setPen(clearPen ? QPen(Qt::NoPen) : pen);
    painter.setBrush(clearBrush ? QBrush(Qt::NoBrush) : QBrush(brush));
    draw();
    painter.restore();
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
    const QRect box = ShapeRect(l, t, r, b);
    WithPenAndBrush(FPainter, FClearPen, MakePen(FPenColor, FPenWidth, FPenStyle), FClearBrush, FBrushColor,
                    [&] { FPainter.drawRect(box); });
}

void TCanvas::RoundRect(int l, int t, int r, int b, int cornerWidth, int cornerHeight) {
    const QRect box = ShapeRect(l, t, r, b);
    WithPenAndBrush(
        FPainter, FClearPen, MakePen(FPenColor, FPenWidth, FPenStyle), FClearBrush, FBrushColor, [&] {
            FPainter.drawRoundedRect(QRectF(box), cornerWidth / 2.0, cornerHeight / 2.0, Qt::AbsoluteSize);
        });
}

void TCanvas::Ellipse(int l, int t, int r, int b) {
    const QRect box = ShapeRect(l, t, r, b);
    WithPenAndBrush(FPainter, FClearPen, MakePen(FPenColor, FPenWidth, FPenStyle), FClearBrush, FBrushColor,
                    [&] { FPainter.drawEllipse(box); });
}

void TCanvas::Polygon(const QPolygon& points) {
    WithPenAndBrush(FPainter, FClearPen, MakePen(FPenColor, FPenWidth, FPenStyle), FClearBrush, FBrushColor,
                    [&] { FPainter.drawPolygon(points, Qt::OddEvenFill); });
}

void TCanvas::MoveTo(int x, int y) {
    FPenPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    const QPoint from = FPenPos;
    const QPoint to(x, y);
    FPenPos = to;
    if (FClearPen || from == to)
        return;
    QPen pen = MakePen(FPenColor, FPenWidth, FPenStyle);
    FPainter.save();
    FPainter.setBrush(Qt::NoBrush);
    if (FPenWidth <= 1) {
        // A one-pixel line with a flat cap leaves its last pixel out, as
        // GDI's does.
        pen.setCapStyle(Qt::FlatCap);
        FPainter.setPen(pen);
        FPainter.drawLine(from, to);
    } else {
        // Wide lines end in round caps like a geometric GDI pen.
        pen.setCapStyle(Qt::RoundCap);
        FPainter.setPen(pen);
        FPainter.drawLine(from, to);
    }
    FPainter.restore();
}

void TCanvas::InvertRect(const QRect& rect) {
    if (!CanInvert() || rect.isEmpty())
        return;
    FPainter.save();
    FPainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    FPainter.fillRect(rect.normalized(), QColor(255, 255, 255));
    FPainter.restore();
}

void TCanvas::StretchDraw(const QRect& rect, const QImage& image, bool sharp) {
    if (image.isNull() || rect.isEmpty())
        return;
    FPainter.save();
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (sharp && VectorSymbols()) {
        // A PDF page gets the dark blocks as rectangles filled at once: exact
        // at any zoom, and no picture to compress for every symbol.
        const QImage grid = Condensed(image);
        const int gw = grid.width(), gh = grid.height();
        // Block edges on whole device pixels, as a raster page has them; a run
        // of dark blocks that repeats on the next row grows downwards.
        auto edgeX = [&](int c) { return rect.x() + int(std::lround(double(c) * rect.width() / gw)); };
        auto edgeY = [&](int r) { return rect.y() + int(std::lround(double(r) * rect.height() / gh)); };
        struct TRun {
            int start, end, rect;
        };
        QList<QRect> dark;
        QList<TRun> above, here;
        dark.reserve(gw * 4);
        above.reserve(gw);
        here.reserve(gw);
        const uchar* previous = nullptr;
        for (int y = 0; y < gh; ++y) {
            const uchar* line = grid.constScanLine(y);
            // Bars are many rows of one pattern: such a row only grows the
            // rectangles of the row above.
            if (previous && std::memcmp(line, previous, size_t(gw)) == 0) {
                int last = y + 1;
                while (last < gh && std::memcmp(grid.constScanLine(last), previous, size_t(gw)) == 0)
                    ++last;
                const int bottom = edgeY(last) - 1;
                for (const TRun& run : std::as_const(above))
                    dark[run.rect].setBottom(bottom);
                y = last - 1;
                continue;
            }
            previous = line;
            here.clear();
            qsizetype a = 0;
            for (int x = 0; x < gw;) {
                if (line[x] >= 128) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < gw && line[x] < 128)
                    ++x;
                while (a < above.size() && above[a].start < from)
                    ++a;
                if (a < above.size() && above[a].start == from && above[a].end == x) {
                    QRect& grown = dark[above[a].rect];
                    grown.setBottom(edgeY(y + 1) - 1);
                    here.append({from, x, above[a].rect});
                } else {
                    dark.append(QRect(QPoint(edgeX(from), edgeY(y)), QPoint(edgeX(x) - 1, edgeY(y + 1) - 1)));
                    here.append({from, x, int(dark.size() - 1)});
                }
            }
            std::swap(above, here);
        }
        FPainter.setRenderHint(QPainter::Antialiasing, false);
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(Qt::black);
        FPainter.drawRects(dark.constData(), int(dark.size()));
    } else if (!CanInvert()) {
        // Vector pages keep every picture losslessly (a symbol as a small
        // picture, one pixel a block), and black and white at one bit a pixel.
        // Any other picture goes at the device's resolution, stretched the
        // way a raster page stretches it, so a reader need not resample it.
        FPainter.setRenderHint(QPainter::LosslessImageRendering, true);
        QImage picture = sharp ? Condensed(image) : image;
        if (!sharp && picture.size() != rect.size())
            picture = picture.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage mono = TTwoTone::Mono(picture);
        FPainter.drawImage(rect, mono.isNull() ? picture : mono);
    } else {
        FPainter.drawImage(rect, image);
    }
    FPainter.restore();
}

namespace {
int Gcd(int a, int b) {
    while (b) {
        const int t = a % b;
        a = b;
        b = t;
    }
    return a;
}
} // namespace

namespace {
// The block grid of an image whose pixels are of type T, reduced to one
// pixel a block and returned in 8-bit grey.
template <class T> QImage CondensedOf(const QImage& image, uchar (*grey)(T)) {
    const int w = image.width(), h = image.height();
    // Every place where a column differs from the one before it, in any row,
    // and every row that differs from the row above, must fall on the grid.
    int kx = w, ky = h;
    const size_t bytes = size_t(w) * sizeof(T);
    for (int y = 0; y < h; ++y) {
        const T* line = reinterpret_cast<const T*>(image.constScanLine(y));
        // A row like the one above has the same column changes.
        if (y > 0 && std::memcmp(line, image.constScanLine(y - 1), bytes) == 0)
            continue;
        if (y > 0)
            ky = Gcd(ky, y);
        for (int x = 1; x < w && kx > 1; ++x)
            if (line[x] != line[x - 1])
                kx = Gcd(kx, x);
    }
    const int sw = w / kx, sh = h / ky;
    QImage small(sw, sh, QImage::Format_Grayscale8);
    uchar* bits = small.bits();
    const qsizetype stride = small.bytesPerLine();
    const T* last = nullptr;
    for (int y = 0; y < sh; ++y) {
        const T* from = reinterpret_cast<const T*>(image.constScanLine(y * ky));
        uchar* to = bits + y * stride;
        // Rows like the one before come out like it.
        if (last && std::memcmp(from, last, bytes) == 0) {
            std::memcpy(to, to - stride, size_t(sw));
            continue;
        }
        last = from;
        for (int x = 0; x < sw; ++x)
            to[x] = grey(from[x * kx]);
    }
    return small;
}
} // namespace

QImage Condensed(const QImage& image) {
    if (image.isNull())
        return image;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return CondensedOf<QRgb>(image, [](QRgb pixel) { return uchar(qGray(pixel)); });
    case QImage::Format_Grayscale8:
        return CondensedOf<uchar>(image, [](uchar pixel) { return pixel; });
    default:
        return Condensed(image.convertToFormat(QImage::Format_RGB32));
    }
}

bool PtInPolygon(const QPolygon& polygon, QPoint point) {
    // Even-odd crossing test at the centre of the point's pixel.
    const double px = point.x() + 0.5, py = point.y() + 0.5;
    bool inside = false;
    const int n = polygon.size();
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const QPointF a = polygon[i], b = polygon[j];
        if ((a.y() > py) != (b.y() > py)) {
            const double x = a.x() + (py - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (px < x)
                inside = !inside;
        }
    }
    return inside;
}
