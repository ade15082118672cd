/*
 * Converts images to Format_Mono, where bit 0 is black and bit 1 is white or transparent, and
 * reads or resets the transparency held in the two-entry colour table. One-bit input is checked
 * through its colour table, and its bit sense is flipped where needed. Any other format is
 * classified pixel by pixel after conversion to ARGB32. Any table entry or pixel that is not pure
 * black, pure white or fully transparent gives a null image. IsTransparentMono and Opaque read and
 * rewrite the table that WithTable sets.
 */
#include "items/TwoTone.h"

#include <cstring>

namespace {
constexpr QRgb Black = 0xff000000u;
constexpr QRgb White = 0xffffffffu;
constexpr QRgb Clear = 0x00ffffffu;

enum class TPixel { Black, White, Clear, Other };

// Any pixel with zero alpha counts as Clear whatever its colour, so 0x00000000 is transparent, not
// black. Partial alpha or grey, such as 0x80000000 or 0xff808080, is Other.
TPixel Classify(QRgb pixel) {
    if (qAlpha(pixel) == 0)
        return TPixel::Clear;
    if (pixel == Black)
        return TPixel::Black;
    return pixel == White ? TPixel::White : TPixel::Other;
}

QImage WithTable(QImage mono, bool transparent) {
    // Only the colour table is replaced; the bits are untouched.
    mono.setColorTable({Black, transparent ? Clear : White});
    return mono;
}
} // namespace

namespace TTwoTone {

QImage Mono(const QImage& image, bool* transparent) {
    // The flag is reset first, so every null return reports false.
    if (transparent)
        *transparent = false;
    if (image.isNull())
        return {};
    const int w = image.width(), h = image.height();
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        const QList<QRgb> table = image.colorTable();
        if (table.size() != 2)
            return {};
        const TPixel first = Classify(table[0]), second = Classify(table[1]);
        const auto light = [](TPixel p) { return p == TPixel::White || p == TPixel::Clear; };
        // Rejects any other colour, and rejects a table pairing white with transparent: both are
        // light, so once 1 means light the bits could not tell them apart.
        if (first == TPixel::Other || second == TPixel::Other ||
            (first != second && light(first) && light(second)))
            return {};
        // Index 0 dark and 1 light in the bits, whatever the table said.
        QImage mono = image.convertToFormat(QImage::Format_Mono);
        // With two alike entries, every pixel looks the same, so all bits take that one index;
        // {White, White} gives all ones. A light first entry is inverted so that 0 is dark. For
        // {Clear, Black}, the bits are inverted and the result is transparent.
        if (light(first) == light(second))
            mono.fill(light(first) ? 1 : 0);
        else if (light(first))
            mono.invertPixels();
        const bool clear = first == TPixel::Clear || second == TPixel::Clear;
        if (transparent)
            *transparent = clear;
        return WithTable(mono, clear);
    }

    // Other formats: ARGB32 lets each pixel be read as one QRgb.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage mono(w, h, QImage::Format_Mono);
    if (mono.isNull())
        return {};
    bool clear = false;
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* bits = mono.scanLine(y);
        // Clearing the whole line, padding included, makes every pixel black first, so only light
        // pixels set bits. Bits run from the most significant bit: x 0 is 0x80 of byte 0, and x 9
        // is 0x40 of byte 1.
        std::memset(bits, 0, size_t(mono.bytesPerLine()));
        for (int x = 0; x < w; ++x) {
            switch (Classify(line[x])) {
            case TPixel::Black:
                break;
            case TPixel::Clear:
                clear = true;
                [[fallthrough]];
            case TPixel::White:
                bits[x >> 3] |= uchar(0x80u >> (x & 7));
                break;
            case TPixel::Other:
                // The first such pixel abandons the whole image, and transparent stays false.
                return {};
            }
        }
    }
    // The source resolution is carried to the new image.
    mono.setDotsPerMeterX(image.dotsPerMeterX());
    mono.setDotsPerMeterY(image.dotsPerMeterY());
    if (transparent)
        *transparent = clear;
    return WithTable(mono, clear);
}

bool IsTransparentMono(const QImage& image) {
    // True only for Format_Mono with exactly {Black, Clear} in that order; MonoLSB or a reversed
    // table does not count.
    return image.format() == QImage::Format_Mono && image.colorTable() == QList<QRgb>{Black, Clear};
}

QImage Opaque(const QImage& mono) {
    // Returns the same bits with the table {Black, White}.
    return WithTable(mono, false);
}

} // namespace TTwoTone
