#pragma once

#include <QImage>

// Black-and-white pictures as one bit per pixel. Vector pages keep a
// picture in the form they are handed: a one-bit picture stays two colours
// at one bit a pixel, any other becomes full colour.
namespace TTwoTone {
// The image in Format_Mono (index 0 black, 1 white) when every pixel is
// opaque black, opaque white or fully transparent; a null image otherwise.
// Transparent pixels become white, and the white entry of the colour table
// is then transparent too (transparent is set).
QImage Mono(const QImage& image, bool* transparent = nullptr);
// Whether image is such a picture with transparent white.
bool IsTransparentMono(const QImage& image);
// The same bits with opaque white.
QImage Opaque(const QImage& mono);
} // namespace TTwoTone
