/*
 * Turns pages drawn on a canvas at the device's own dot count into a CUPS raster stream in a spool
 * file. BlankPage and CanvasDpi size the canvas from the paper and the driver's header. Open
 * copies that header, fills in the paper's size, bounding box and dots, and opens a compressed
 * raster stream on the file's descriptor. WritePage turns each page upright, converts it to grey,
 * packs its rows in the device's format and writes header and pixels once per repeat. Close ends
 * stream and file; Open and the destructor both call it first.
 */
#include "print/CupsRaster.h"

#include "items/Canvas.h"
#include "platform/KelvoraError.h"

#include <QDir>
#include <QFile>
#include <QTransform>
#include <algorithm>

namespace {
// 72 points per inch over 25.4 mm per inch: a 100 mm paper (widthTenthMm 1000) is 1000 / 10 * 72 /
// 25.4 ≈ 283.46 points.
constexpr double PointsPerMm = 72 / 25.4;
// Grey levels below this are ink.
constexpr int InkBelow = 128;
} // namespace

TCupsRaster::TCupsRaster(const TCupsRasterDevice& device) : FDevice(device), FPage(device.Header) {}

TCupsRaster::~TCupsRaster() {
    Close();
}

QSize TCupsRaster::DevicePixels(const TPaperSpec& paper) const {
    // Millimetres times dots per inch over 25.4, rounded: 50 mm at 203 dpi gives 500 / 10 * 203 /
    // 25.4 ≈ 399.6, so 400 dots. At least one dot each way, so even a zero paper size yields an
    // image.
    return {std::max(1, TDevice::Round(paper.widthTenthMm / 10.0 * FDevice.Header.HWResolution[0] / 25.4)),
            std::max(1, TDevice::Round(paper.lengthTenthMm / 10.0 * FDevice.Header.HWResolution[1] / 25.4))};
}

QSizeF TCupsRaster::CanvasDpi(const TPaperSpec& paper) const {
    const QSizeF device(FDevice.Header.HWResolution[0], FDevice.Header.HWResolution[1]);
    // With orientation 2 the canvas lies across the device's rows, so its horizontal density is
    // the device's vertical one.
    return paper.orientation == 2 ? device.transposed() : device;
}

QImage TCupsRaster::BlankPage(const TPaperSpec& paper) const {
    const QSize device = DevicePixels(paper);
    QImage page(paper.orientation == 2 ? device.transposed() : device, QImage::Format_RGB32);
    if (page.isNull())
        throw EKelvoraError(QStringLiteral("A page of %1 x %2 dots does not fit in memory")
                                .arg(page.width())
                                .arg(page.height()));
    const QSizeF dpi = CanvasDpi(paper);
    // Dots per metre are dots per inch over 0.0254 m: 203 dpi gives about 7992.
    page.setDotsPerMeterX(TDevice::Round(dpi.width() / 0.0254));
    page.setDotsPerMeterY(TDevice::Round(dpi.height() / 0.0254));
    page.fill(Qt::white);
    return page;
}

void TCupsRaster::Open(const QString& fileName, const TPaperSpec& paper, int copies) {
    Close();
    FPaper = paper;
    // Starting again from the driver's header, so nothing set for an earlier paper carries over.
    FPage = FDevice.Header;
    const QSize dots = DevicePixels(paper);
    const double width = paper.widthTenthMm / 10.0 * PointsPerMm;
    const double length = paper.lengthTenthMm / 10.0 * PointsPerMm;
    // PageSize holds whole points, cupsPageSize the exact fractional ones.
    FPage.PageSize[0] = unsigned(TDevice::Round(width));
    FPage.PageSize[1] = unsigned(TDevice::Round(length));
    FPage.cupsPageSize[0] = float(width);
    FPage.cupsPageSize[1] = float(length);
    FPage.ImagingBoundingBox[0] = FPage.ImagingBoundingBox[1] = 0;
    FPage.ImagingBoundingBox[2] = FPage.PageSize[0];
    FPage.ImagingBoundingBox[3] = FPage.PageSize[1];
    FPage.cupsImagingBBox[0] = FPage.cupsImagingBBox[1] = 0;
    FPage.cupsImagingBBox[2] = FPage.cupsPageSize[0];
    FPage.cupsImagingBBox[3] = FPage.cupsPageSize[1];
    FPage.Margins[0] = FPage.Margins[1] = 0;
    FPage.Orientation = CUPS_ORIENT_0;
    // The driver's default size name would contradict the size given here.
    FPage.cupsPageSizeName[0] = '\0';
    FPage.cupsWidth = unsigned(dots.width());
    FPage.cupsHeight = unsigned(dots.height());
    // Bits per line rounded up to whole bytes: 400 dots at 1 bit give (400 + 7) / 8 = 50 bytes, at
    // 8 bits 400 bytes.
    FPage.cupsBytesPerLine = (FPage.cupsWidth * FPage.cupsBitsPerPixel + 7) / 8;
    // Copies below 1 count as one. For 3 copies, a driver that makes copies gets NumCopies 3 and
    // each page once; otherwise NumCopies is 1 and FRepeat 3.
    copies = std::max(copies, 1);
    FPage.NumCopies = unsigned(FDevice.MakesCopies ? copies : 1);
    FRepeat = FDevice.MakesCopies ? 1 : copies;

    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EKelvoraError(QStringLiteral("Cannot write the spool file %1: %2")
                                .arg(QDir::toNativeSeparators(fileName), file->errorString()),
                            TErrorKind::File);
    // The stream writes through the file's descriptor, so the QFile must stay open as long as the
    // stream does.
    FStream = cupsRasterOpen(file->handle(), CUPS_RASTER_WRITE_COMPRESSED);
    if (!FStream)
        throw EKelvoraError(QStringLiteral("Cannot start a raster stream: %1")
                                .arg(QString::fromUtf8(cupsRasterErrorString())),
                            TErrorKind::File);
    // Kept only once both steps succeed; on a throw the local pointer closes and releases the
    // file.
    FFile = std::move(file);
}

// One row of grey levels in the device's format: ink is a set bit or a high
// level for black (K), a clear bit or a low level for white (W, sRGB grey).
QByteArray TCupsRaster::Row(const uchar* grey, int width) const {
    // The row starts all zero: in 1-bit mode only the set bits need writing, and the bits past the
    // width stay zero.
    QByteArray row(qsizetype(FPage.cupsBytesPerLine), '\0');
    auto* out = reinterpret_cast<uchar*>(row.data());
    const bool black = FPage.cupsColorSpace == CUPS_CSPACE_K;
    // Bits run from the high bit: dot 10 lands in byte 1 under mask 0x80 >> 2 = 0x20. With K, a
    // grey of 40 (ink) sets its bit; with W, only grey at or above 128 does.
    if (FPage.cupsBitsPerColor == 1) {
        for (int x = 0; x < width; ++x)
            if ((grey[x] < InkBelow) == black)
                out[x >> 3] |= uchar(0x80 >> (x & 7));
    } else {
        // K inverts the level: grey 40 becomes 215; W keeps it.
        for (int x = 0; x < width; ++x)
            out[x] = black ? uchar(255 - grey[x]) : grey[x];
    }
    return row;
}

void TCupsRaster::WritePage(const QImage& page) {
    if (!FStream)
        throw EKelvoraError(QStringLiteral("No raster stream is open"));
    // A quarter turn counter-clockwise: the canvas's left edge becomes the
    // paper's bottom edge.
    const QImage upright = FPaper.orientation == 2 ? page.transformed(QTransform().rotate(270)) : page;
    const QImage grey = upright.convertToFormat(QImage::Format_Grayscale8);
    // A page not made by BlankPage for this paper would not match the header's dots.
    if (grey.width() != int(FPage.cupsWidth) || grey.height() != int(FPage.cupsHeight))
        throw EKelvoraError(QStringLiteral("The page of %1 x %2 dots does not match the paper's %3 x %4")
                                .arg(grey.width())
                                .arg(grey.height())
                                .arg(FPage.cupsWidth)
                                .arg(FPage.cupsHeight));
    QByteArray pixels;
    // All rows are packed once, so each repeat writes the same buffer.
    pixels.reserve(qsizetype(FPage.cupsBytesPerLine) * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        pixels += Row(grey.constScanLine(y), grey.width());
    bool written = true;
    // The loop stops at the first failed header or short pixel write.
    for (int copy = 0; written && copy < FRepeat; ++copy)
        written = cupsRasterWriteHeader2(FStream, &FPage) != 0 &&
                  cupsRasterWritePixels(FStream, reinterpret_cast<unsigned char*>(pixels.data()),
                                        unsigned(pixels.size())) == unsigned(pixels.size());
    if (!written)
        throw EKelvoraError(
            QStringLiteral("Cannot write the spool file %1").arg(QDir::toNativeSeparators(FFile->fileName())),
            TErrorKind::File);
}

// Every page was checked as it was written: ending the stream cannot fail.
void TCupsRaster::Close() {
    // Without an open stream Close does nothing to it, so repeated calls are harmless.
    if (FStream)
        cupsRasterClose(FStream);
    FStream = nullptr;
    // The file goes only after the stream has ended, since the stream writes through its
    // descriptor.
    FFile.reset();
}
