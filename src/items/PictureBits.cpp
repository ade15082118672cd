/*
 * Builds the cached picture bitmaps. BoxSize picks a pixel size for the box, capped near
 * MaxPixels. Build paints the picture on an unturned white bitmap, turns it with Turn, then can
 * reduce it to one bit per pixel with ToBlackWhite and make white transparent with
 * WithWhiteTransparent. Each step returns a null image unchanged.
 */
#include "items/PictureBits.h"

#include "items/Canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace TPictureBits {

QSize BoxSize(Fixed4 width, Fixed4 height, double density) {
    // abs takes a negative width or height as its size, and max keeps at least one pixel either
    // way.
    int w = std::max(1, std::abs(TDevice::Length(width, density)));
    int h = std::max(1, std::abs(TDevice::Length(height, density)));
    // A box bigger than any label (a file may say 200 m) gets fewer pixels
    // per millimetre instead of a bitmap of gigabytes; it still fills its box.
    const double area = double(w) * double(h);
    if (area > MaxPixels) {
        // For example, 4000 x 4000 is 16e6 pixels, so scale is sqrt(0.5), about 0.707, giving 2828
        // x 2828, about 8e6; int cuts toward zero.
        const double scale = std::sqrt(MaxPixels / area);
        w = std::max(1, int(w * scale));
        h = std::max(1, int(h * scale));
    }
    return QSize(w, h);
}

QImage Build(const QSize& size, int angle, bool black, bool whiteTransparent, const TPaint& paint) {
    // Brings any angle into 0..3; -1 becomes 3.
    angle = ((angle % 4) + 4) % 4;
    // For an odd angle the paint surface is transposed, so after the quarter turn the bitmap has
    // the requested size.
    const QSize unturned = angle % 2 == 1 ? size.transposed() : size;
    QImage bitmap(unturned, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    if (paint) {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paint(painter, unturned);
    }
    // The turn comes before the mono reduction, so Turn always works on 32-bit pixels.
    bitmap = Turn(bitmap, angle);
    if (black)
        bitmap = ToBlackWhite(bitmap);
    if (whiteTransparent)
        bitmap = WithWhiteTransparent(bitmap);
    return bitmap;
}

QImage Turn(const QImage& source, int angle) {
    angle = ((angle % 4) + 4) % 4;
    if (angle == 0 || source.isNull())
        return source;
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const int W = src.width(), H = src.height();
    QImage dst(angle == 2 ? QSize(W, H) : QSize(H, W), QImage::Format_RGB32);
    const int dw = dst.width(), dh = dst.height();
    auto at = [&](int x, int y) { return reinterpret_cast<const QRgb*>(src.constScanLine(y))[x]; };
    for (int y = 0; y < dh; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(dst.scanLine(y));
        for (int x = 0; x < dw; ++x) {
            switch (angle) {
            case 1:
                // With W = 3 and H = 2, destination (0, 0) takes source (2, 0), the top-right
                // pixel, which is a counter-clockwise turn.
                line[x] = at(W - 1 - y, x);
                break;
            case 2:
                line[x] = at(W - 1 - x, H - 1 - y);
                break;
            default:
                line[x] = at(y, H - 1 - x);
                break;
            }
        }
    }
    return dst;
}

QImage ToBlackWhite(const QImage& image) {
    if (image.isNull())
        return image;
    // Down to 24 bits first, so that an alpha channel plays no part.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    return rgb.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
}

QImage WithWhiteTransparent(const QImage& image) {
    if (image.isNull())
        return image;
    // For palette formats only the colour table changes; pixel indices stay as they are.
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB ||
        image.format() == QImage::Format_Indexed8) {
        QImage result = image;
        QList<QRgb> table = result.colorTable();
        for (QRgb& entry : table)
            if ((entry & 0xffffff) == 0xffffff)
                entry = qRgba(255, 255, 255, 0);
        result.setColorTable(table);
        return result;
    }
    // In the other formats the alpha byte is ignored when testing for white.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0xffffff) == 0xffffff)
                line[x] = qRgba(255, 255, 255, 0);
    }
    return result;
}

} // namespace TPictureBits
