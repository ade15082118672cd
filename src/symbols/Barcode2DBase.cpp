#include "symbols/Barcode2DBase.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

void FillDirect(QImage& image, const QRect& rect, QRgb color) {
    const QRect area = rect & image.rect();
    if (area.isEmpty())
        return;
    // One detaching call for the whole fill; scanLine would check for every row.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(line + area.left(), line + area.right() + 1, color);
    }
}

// Paints every module as its own rectangle at the given scale. The module
// colours are always black and white, whatever the symbol's colours say:
// scanners need the full contrast.
void DrawModules(const TBarcode2DBase& symbol, QPainter& canvas, int X, int Y, double sx, double sy, int qx,
                 int qy) {
    const double pw = symbol.FPixelWidth;
    const double ph = symbol.FPixelHeight;
    const double W = std::round(symbol.FWidth * pw * sx);
    const double H = std::round(symbol.FHeight * ph * sy);
    // A caller that has filled the area white already needs no white modules.
    const bool whiteGround = symbol.FGroundIsWhite;
    // On a plain 32-bit bitmap the modules are filled in memory: the same
    // pixels as the painter's, without its per-call cost.
    QImage* direct = nullptr;
    if (canvas.device() && canvas.device()->devType() == QInternal::Image &&
        canvas.transform().isIdentity() && !canvas.hasClipping()) {
        auto* image = static_cast<QImage*>(canvas.device());
        if (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32)
            direct = image;
    }
    for (int r = 0; r < symbol.FHeight; ++r) {
        for (int c = 0; c < symbol.FWidth; ++c) {
            const bool dark = symbol.IsDark(r, c);
            if (!dark && whiteGround)
                continue;
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            switch (symbol.FRotation) {
            case 90:
                x1 = X + r * ph * sx;
                x2 = X + (r + 1) * ph * sx;
                y1 = Y + W - c * pw * sy;
                y2 = Y + W - (c + 1) * pw * sy;
                break;
            case 180:
                x1 = X + W - c * pw * sx;
                x2 = X + W - (c + 1) * pw * sx;
                y1 = Y + H - r * ph * sy;
                y2 = Y + H - (r + 1) * ph * sy;
                break;
            case 270:
                x1 = X + H - r * ph * sx;
                x2 = X + H - (r + 1) * ph * sx;
                y1 = Y + c * pw * sy;
                y2 = Y + (c + 1) * pw * sy;
                break;
            default:
                x1 = X + c * pw * sx;
                x2 = X + (c + 1) * pw * sx;
                y1 = Y + r * ph * sy;
                y2 = Y + (r + 1) * ph * sy;
                break;
            }
            int left = int(std::lround(x1)) + qx, right = int(std::lround(x2)) + qx;
            int top = int(std::lround(y1)) + qy, bottom = int(std::lround(y2)) + qy;
            if (left > right)
                std::swap(left, right);
            if (top > bottom)
                std::swap(top, bottom);
            // The half-open rectangle: neighbouring modules meet without overlap.
            const QRect module(left, top, right - left, bottom - top);
            if (direct)
                FillDirect(*direct, module, dark ? 0xff000000u : 0xffffffffu);
            else
                canvas.fillRect(module, dark ? Qt::black : Qt::white);
        }
    }
}

} // namespace

TBarcode2DBase::TBarcode2DBase() {
    FFont = QFont(QStringLiteral("Arial"), 9);
}

TBarcode2DBase::~TBarcode2DBase() = default;

void TBarcode2DBase::SetShowText(bool value) {
    FShowText = value;
}

void TBarcode2DBase::SetRotation(int value) {
    FRotation = value;
}

void TBarcode2DBase::SetText(const QString& value) {
    if (value != FText)
        FText = value;
}

void TBarcode2DBase::SetZoom(double value) {
    FZoom = value;
}

void TBarcode2DBase::SetFontScaled(bool value) {
    FFontScaled = value;
}

void TBarcode2DBase::SetFont(const QFont& value) {
    FFont = value;
}

void TBarcode2DBase::SetColor(const QColor& value) {
    FColor = value;
}

void TBarcode2DBase::SetColorBar(const QColor& value) {
    FColorBar = value;
}

void TBarcode2DBase::SetErrorText(const QString& value) {
    FErrorText = value;
}

int TBarcode2DBase::GetWidth() const {
    return FWidth * FPixelWidth + 2 * FQuietZone;
}

int TBarcode2DBase::GetHeight() const {
    return FHeight * FPixelHeight + 2 * FQuietZone + (FShowText ? GetFooterHeight() : 0);
}

int TBarcode2DBase::GetFooterHeight() const {
    // Pixels at the screen's nominal 96 dots per inch, so the layout does not
    // depend on the device the symbol is measured on.
    const int pixels =
        FFont.pixelSize() > 0 ? FFont.pixelSize() : int(std::lround(FFont.pointSizeF() * 96.0 / 72.0));
    return pixels + pixels / 4;
}

void TBarcode2DBase::Assign(const TBarcode2DBase& source) {
    FShowText = source.FShowText;
    FRotation = source.FRotation;
    FZoom = source.FZoom;
    FPixelWidth = source.FPixelWidth;
    FPixelHeight = source.FPixelHeight;
    FFontScaled = source.FFontScaled;
    FFont = source.FFont;
    FColor = source.FColor;
    FColorBar = source.FColorBar;
    FQuietZone = source.FQuietZone;
    // The matrix comes along so that a copy draws at once; a symbology then
    // re-encodes the text through its own SetText.
    FImage = source.FImage;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    SetText(source.FText);
    FErrorText = source.FErrorText;
}

void TBarcode2DBase::Draw2DBarcode(QPainter& canvas, int X, int Y, double ScaleX, double ScaleY) const {
    const double sx = ScaleX * FZoom;
    const double sy = ScaleY * FZoom;
    const int W = int(std::lround(FWidth * FPixelWidth * sx));
    const int H = int(std::lround(FHeight * FPixelHeight * sy));
    const int qx = int(std::lround(FQuietZone * sx));
    const int qy = int(std::lround(FQuietZone * sy));
    const bool turned = FRotation == 90 || FRotation == 270;
    if (sx >= 1 && sy >= 1) {
        DrawModules(*this, canvas, X, Y, sx, sy, qx, qy);
        return;
    }
    // Modules smaller than a pixel would round to nothing or overlap: draw at
    // full size once and let the stretch pick the pixels.
    int bw = FWidth * FPixelWidth, bh = FHeight * FPixelHeight;
    if (turned)
        std::swap(bw, bh);
    if (bw <= 0 || bh <= 0)
        return;
    QImage bitmap(bw, bh, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        DrawModules(*this, painter, 0, 0, 1.0, 1.0, 0, 0);
    }
    const QRect target = turned ? QRect(X + qx, Y + qy, H, W) : QRect(X + qx, Y + qy, W, H);
    canvas.drawImage(target, bitmap);
}

bool TBarcode2DBase::CreateMetaFile(const QString& FileName) const {
    if (FWidth <= 0 || FHeight <= 0)
        return false;
    constexpr int cell = 50;
    QSvgGenerator generator;
    generator.setFileName(FileName);
    generator.setSize(QSize(FWidth * cell, FHeight * cell));
    generator.setViewBox(QRect(0, 0, FWidth * cell, FHeight * cell));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    painter.setPen(QPen(Qt::blue, 2));
    painter.setBrush(Qt::blue);
    for (int r = 0; r < FHeight; ++r)
        for (int c = 0; c < FWidth; ++c)
            if (IsDark(r, c))
                painter.drawEllipse(QRect(c * cell, r * cell, cell, cell));
    return painter.end();
}

void TBarcode2DBase::SetMatrix(const TModuleMatrix& matrix) {
    FWidth = matrix.Width();
    FHeight = matrix.Height();
    const int stride = (FWidth + 7) / 8;
    FImage = QByteArray(stride * FHeight, '\0');
    for (int r = 0; r < FHeight; ++r)
        for (int c = 0; c < FWidth; ++c)
            if (matrix.Get(c, r))
                FImage[r * stride + c / 8] = char(uchar(FImage[r * stride + c / 8]) | (0x80 >> (c % 8)));
}

bool TBarcode2DBase::IsDark(int row, int column) const {
    const int stride = (FWidth + 7) / 8;
    return (uchar(FImage[row * stride + column / 8]) & (0x80 >> (column % 8))) != 0;
}
