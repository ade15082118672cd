#pragma once

#include <QByteArray>
#include <QtGlobal>

class QImage;

// A printed sheet as a PNG file, in the smallest form that holds it exactly:
// one bit per pixel when the sheet is black and white only, 8-bit grey when
// it has grey, colour otherwise.
namespace TSheetPng {
// Encodes a Format_RGB32 sheet and leaves it white for the next one; empty
// when encoding fails. One pass finds out whether the sheet is black and
// white, packs its bits and whitens what was drawn, so a sheet of labels
// costs about one read of its pixels.
QByteArray EncodeAndClear(QImage& sheet);

// A one-bit greyscale PNG (1 is white) of height rows of packed bits, the
// leftmost pixel in the most significant bit.
QByteArray OneBit(const uchar* bits, qsizetype bytesPerLine, int width, int height, int dotsPerMetre);
} // namespace TSheetPng
