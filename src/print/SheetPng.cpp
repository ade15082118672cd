#include "print/SheetPng.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {
constexpr QRgb White = 0xffffffffu;
constexpr QRgb Black = 0xff000000u;

// Packs a row into bits, 1 for white, the padding white too; false at the
// first pixel that is neither black nor white. The row is not changed.
bool PackRow(const QRgb* line, int width, uchar* bits) {
    const int whole = width / 8;
    for (int b = 0; b < whole;) {
        // Most of a sheet is blank paper: sixteen white pixels at once.
        if (b + 2 <= whole) {
            quint64 q[8];
            std::memcpy(q, line + b * 8, sizeof q);
            if ((q[0] & q[1] & q[2] & q[3] & q[4] & q[5] & q[6] & q[7]) == ~quint64(0)) {
                bits[b] = bits[b + 1] = 0xff;
                b += 2;
                continue;
            }
        }
        const QRgb* p = line + b * 8;
        uchar byte = 0;
        for (int i = 0; i < 8; ++i) {
            if (p[i] == White)
                byte |= uchar(0x80u >> i);
            else if (p[i] != Black)
                return false;
        }
        bits[b++] = byte;
    }
    if (width % 8 != 0) {
        uchar byte = 0xff;
        for (int i = 0; i < width % 8; ++i) {
            const QRgb p = line[whole * 8 + i];
            if (p == Black)
                byte &= uchar(~(0x80u >> i));
            else if (p != White)
                return false;
        }
        bits[whole] = byte;
    }
    return true;
}

// Whitens the groups of eight pixels of a packed row that hold black.
void WhitenRow(QRgb* line, int width, const uchar* bits) {
    const int bytes = (width + 7) / 8;
    for (int b = 0; b < bytes; ++b)
        if (bits[b] != 0xff)
            std::fill(line + b * 8, line + std::min(width, b * 8 + 8), White);
}

void PutBE32(uchar* to, quint32 value) {
    to[0] = uchar(value >> 24);
    to[1] = uchar(value >> 16);
    to[2] = uchar(value >> 8);
    to[3] = uchar(value);
}

void AppendChunk(QByteArray& png, const char (&type)[5], const uchar* data, quint32 size) {
    uchar word[4];
    PutBE32(word, size);
    png.append(reinterpret_cast<const char*>(word), 4);
    png.append(type, 4);
    if (size > 0)
        png.append(reinterpret_cast<const char*>(data), qsizetype(size));
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0)
        crc = crc32(crc, data, size);
    PutBE32(word, quint32(crc));
    png.append(reinterpret_cast<const char*>(word), 4);
}

// A PNG of one channel (grey) of depth bits a pixel, its rows made by row(y,
// out). Rows of bits go unfiltered; grey rows are filtered against the row
// above, so rows that repeat (bars, blank paper) become runs of zeros, which
// the run-length strategy packs fastest.
template <class Row> QByteArray GreyPng(int width, int height, int depth, int dotsPerMetre, const Row& row) {
    const size_t rowBytes = size_t(width) * size_t(depth) / 8 + (size_t(width) * size_t(depth) % 8 ? 1 : 0);
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, depth == 1 ? Z_DEFAULT_STRATEGY : Z_RLE) != Z_OK)
        return {};
    thread_local std::vector<uchar> out, lines;
    out.resize(deflateBound(&z, uLong(rowBytes + 1) * uLong(height)));
    lines.assign(3 * (rowBytes + 1), 0);
    uchar* above = lines.data() + 1;
    uchar* here = above + rowBytes + 1;
    uchar* filtered = here + rowBytes;
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    int result = Z_OK;
    for (int y = 0; y < height && result == Z_OK; ++y) {
        row(y, here);
        if (depth == 1) {
            here[-1] = 0; // filter "none"
            z.next_in = here - 1;
        } else {
            filtered[0] = 2; // filter "up"
            for (size_t i = 0; i < rowBytes; ++i)
                filtered[i + 1] = uchar(here[i] - above[i]);
            std::swap(above, here);
            z.next_in = filtered;
        }
        z.avail_in = uInt(rowBytes + 1);
        result = deflate(&z, Z_NO_FLUSH);
    }
    if (result == Z_OK)
        result = deflate(&z, Z_FINISH);
    const uLong produced = z.total_out;
    deflateEnd(&z);
    if (result != Z_STREAM_END)
        return {};

    QByteArray png;
    png.reserve(qsizetype(produced) + 64);
    png.append("\x89PNG\r\n\x1a\n", 8);
    uchar header[13] = {};
    PutBE32(header, quint32(width));
    PutBE32(header + 4, quint32(height));
    header[8] = uchar(depth); // colour type 0 (grey), deflate, adaptive filters, no interlace
    AppendChunk(png, "IHDR", header, sizeof header);
    if (dotsPerMetre > 0) {
        uchar physical[9];
        PutBE32(physical, quint32(dotsPerMetre));
        PutBE32(physical + 4, quint32(dotsPerMetre));
        physical[8] = 1; // the unit is the metre
        AppendChunk(png, "pHYs", physical, sizeof physical);
    }
    AppendChunk(png, "IDAT", out.data(), quint32(produced));
    AppendChunk(png, "IEND", nullptr, 0);
    return png;
}

bool IsGrey(QRgb p) {
    return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
}

// The sheet once the rows from first on hold grey or colour: the rows above
// come back from their bits.
QByteArray EncodeMixed(const QImage& sheet, const uchar* bits, qsizetype bytesPerLine, int first) {
    const int w = sheet.width(), h = sheet.height();
    auto line = [&](int y) { return reinterpret_cast<const QRgb*>(sheet.constScanLine(y)); };
    auto white = [&](int y, int x) { return (bits[y * bytesPerLine + (x >> 3)] & (0x80u >> (x & 7))) != 0; };
    // Grey until a pixel says otherwise; the sheet is still whole then.
    bool grey = true;
    QByteArray encoded = GreyPng(w, h, 8, sheet.dotsPerMeterX(), [&](int y, uchar* row) {
        if (y < first) {
            for (int x = 0; x < w; ++x)
                row[x] = white(y, x) ? 255 : 0;
            return;
        }
        const QRgb* from = line(y);
        for (int x = 0; x < w; ++x) {
            grey &= IsGrey(from[x]);
            row[x] = uchar(qBlue(from[x]));
        }
    });
    if (grey)
        return encoded;

    // Colour is rare on labels: Qt's writer serves it.
    QImage page(w, h, QImage::Format_RGB32);
    if (page.isNull())
        return {};
    for (int y = 0; y < h; ++y) {
        QRgb* to = reinterpret_cast<QRgb*>(page.scanLine(y));
        if (y >= first)
            std::memcpy(to, line(y), size_t(w) * sizeof(QRgb));
        else
            for (int x = 0; x < w; ++x)
                to[x] = white(y, x) ? White : Black;
    }
    page.setDotsPerMeterX(sheet.dotsPerMeterX());
    page.setDotsPerMeterY(sheet.dotsPerMeterY());
    encoded.clear();
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!page.save(&buffer, "PNG"))
        return {};
    return encoded;
}
} // namespace

namespace TSheetPng {

QByteArray EncodeAndClear(QImage& sheet) {
    if (sheet.format() != QImage::Format_RGB32 || sheet.isNull())
        return {};
    const int w = sheet.width(), h = sheet.height();
    const qsizetype bytesPerLine = (w + 7) / 8;
    // Kept by each encoding thread from sheet to sheet: a fresh megabyte a
    // sheet costs more in page faults than packing it.
    thread_local std::vector<uchar> packed;
    packed.resize(size_t(bytesPerLine) * size_t(h));
    uchar* bits = packed.data();
    int y = 0;
    for (; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        uchar* row = bits + y * bytesPerLine;
        if (!PackRow(line, w, row))
            break;
        WhitenRow(line, w, row);
    }
    if (y == h)
        return OneBit(bits, bytesPerLine, w, h, sheet.dotsPerMeterX());
    const QByteArray encoded = EncodeMixed(sheet, bits, bytesPerLine, y);
    for (int r = y; r < h; ++r) {
        QRgb* line = reinterpret_cast<QRgb*>(sheet.scanLine(r));
        std::fill(line, line + w, White);
    }
    return encoded;
}

QByteArray OneBit(const uchar* bits, qsizetype bytesPerLine, int width, int height, int dotsPerMetre) {
    // Runs of white and black, and rows that repeat: the fastest level finds both.
    const size_t rowBytes = size_t(width + 7) / 8;
    return GreyPng(width, height, 1, dotsPerMetre,
                   [&](int y, uchar* row) { std::memcpy(row, bits + y * bytesPerLine, rowBytes); });
}

} // namespace TSheetPng
