#pragma once

#include "platform/Fixed4.h"

#include <QImage>
#include <QSize>
#include <functional>

class QPainter;

// The cached bitmaps of pictures and PDF pages: the picture drawn unturned on
// white, turned in quarter turns, optionally reduced to black and white.
namespace TPictureBits {
// How the picture is painted over the whole of a white bitmap of size.
using TPaint = std::function<void(QPainter& painter, const QSize& size)>;

// The most pixels a cached bitmap holds (32 MB at 32 bits): a picture of
// 100 x 130 mm keeps 600 dpi, one the size of an A4 sheet about 245 dpi.
constexpr double MaxPixels = 8e6;

// The size of a bitmap for a width x height box at density pixels per mm:
// rnd(width x density) by rnd(height x density), never below one pixel; a
// box of more than MaxPixels shrinks to that many, keeping its shape.
QSize BoxSize(Fixed4 width, Fixed4 height, double density);

// A bitmap whose turned result fills the box: size is the box on the device,
// paint draws the picture unturned on a white 32-bit bitmap (size swapped for
// an odd angle), which is then turned by angle quarter turns counter-
// clockwise and, with black, reduced to one bit per pixel. With
// whiteTransparent white pixels let the surface show through; pictures ask
// for it only when turned, PDF pages always.
QImage Build(const QSize& size, int angle, bool black, bool whiteTransparent, const TPaint& paint);

// Turns pixel by pixel, W and H the source's size:
// 1 (counter-clockwise): destination (x, y) takes source (W - 1 - y, x);
// 2: (W - 1 - x, H - 1 - y); 3 (clockwise): (y, H - 1 - x); 0 copies.
QImage Turn(const QImage& source, int angle);

// One bit per pixel: each pixel becomes black or white by its grey level
// (no dithering, so grey areas do not turn into noise).
QImage ToBlackWhite(const QImage& image);

// White pixels become fully transparent.
QImage WithWhiteTransparent(const QImage& image);
} // namespace TPictureBits
