// The CUPS raster a label printer's driver receives, read back with CUPS'
// own reader: the page's size in the device's dots, the format the driver
// asked for, and every ink dot where the canvas drew it.
#include "print/CupsRaster.h"

#include "platform/KelvoraError.h"

#include <QPainter>
#include <QTemporaryDir>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

struct TCase {
    const char* name;
    cups_cspace_t colorSpace;
    unsigned bits;
    unsigned dpiX, dpiY;
    TPaperSpec paper;
    // Whether the driver makes the copies; otherwise each comes as a page.
    bool makesCopies;
    // The canvas's size and dpi, and where a mark drawn at (10, 20) 30 x 5
    // on the canvas lands on the device's page.
    QSize canvas;
    QSizeF canvasDpi;
    QSize device;
    QRect mark;
};

TCupsRasterDevice Device(const TCase& c) {
    cups_page_header2_t header{};
    header.HWResolution[0] = c.dpiX;
    header.HWResolution[1] = c.dpiY;
    header.cupsColorSpace = c.colorSpace;
    header.cupsBitsPerColor = header.cupsBitsPerPixel = c.bits;
    header.cupsNumColors = 1;
    // A driver setting of the PPD, which the pages keep.
    header.cupsRowStep = 200;
    std::strcpy(header.cupsPageSizeName, "w288h360");
    return {header, c.makesCopies};
}

bool Ink(const TCase& c, const std::vector<unsigned char>& row, int x) {
    if (c.bits == 1) {
        const bool set = row[size_t(x >> 3)] & (0x80 >> (x & 7));
        return set == (c.colorSpace == CUPS_CSPACE_K);
    }
    return (row[size_t(x)] >= 128) == (c.colorSpace == CUPS_CSPACE_K);
}

void PrintTo(const TCase& c, std::ostream* os) {
    *os << c.name;
}

class CupsRaster : public ::testing::TestWithParam<TCase> {};

} // namespace

// Portrait pages lie on the device as drawn; a landscape canvas is turned a
// quarter counter-clockwise onto the paper, its left edge at the bottom.
// Ink is a set bit or a high level for black (K), the opposite for white.
// Two copies of two pages: the driver is asked for two copies of each page
// when it makes copies, else it gets each page twice in a row.
TEST_P(CupsRaster, PagesArriveInTheDevicesDotsAndFormat) {
    const TCase c = GetParam();
    TCupsRaster raster(Device(c));
    EXPECT_EQ(raster.CanvasDpi(c.paper), c.canvasDpi);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("job.ras"));
    QImage page = raster.BlankPage(c.paper);
    ASSERT_EQ(page.size(), c.canvas);
    raster.Open(file, c.paper, 2);
    QPainter(&page).fillRect(QRect(10, 20, 30, 5), Qt::black);
    raster.WritePage(page);
    raster.WritePage(raster.BlankPage(c.paper));
    raster.Close();

    const int fd = open(QFile::encodeName(file).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    cups_raster_t* stream = cupsRasterOpen(fd, CUPS_RASTER_READ);
    cups_page_header2_t header;
    const int pages = c.makesCopies ? 2 : 4;
    for (int page = 0; page < pages; ++page) {
        const bool marked = page < pages / 2;
        SCOPED_TRACE(page);
        ASSERT_TRUE(cupsRasterReadHeader2(stream, &header));
        EXPECT_EQ(header.HWResolution[0], c.dpiX);
        EXPECT_EQ(header.HWResolution[1], c.dpiY);
        EXPECT_EQ(QSize(int(header.cupsWidth), int(header.cupsHeight)), c.device);
        EXPECT_EQ(header.cupsBytesPerLine, (header.cupsWidth * c.bits + 7) / 8);
        EXPECT_EQ(header.cupsBitsPerColor, c.bits);
        EXPECT_EQ(header.cupsColorSpace, c.colorSpace);
        // The paper in points, as declared: width x length.
        EXPECT_EQ(header.PageSize[0], unsigned(qRound(c.paper.widthTenthMm / 254.0 * 72)));
        EXPECT_EQ(header.PageSize[1], unsigned(qRound(c.paper.lengthTenthMm / 254.0 * 72)));
        EXPECT_EQ(header.NumCopies, c.makesCopies ? 2u : 1u);
        EXPECT_EQ(header.cupsRowStep, 200u);
        EXPECT_STREQ(header.cupsPageSizeName, "");

        QRect inked;
        int dots = 0;
        std::vector<unsigned char> row(header.cupsBytesPerLine);
        for (unsigned y = 0; y < header.cupsHeight; ++y) {
            ASSERT_EQ(cupsRasterReadPixels(stream, row.data(), header.cupsBytesPerLine),
                      header.cupsBytesPerLine);
            for (int x = 0; x < int(header.cupsWidth); ++x)
                if (Ink(c, row, x)) {
                    inked |= QRect(x, int(y), 1, 1);
                    ++dots;
                }
        }
        EXPECT_EQ(inked, marked ? c.mark : QRect());
        EXPECT_EQ(dots, marked ? 150 : 0);
    }
    EXPECT_FALSE(cupsRasterReadHeader2(stream, &header));
    cupsRasterClose(stream);
    close(fd);
}

// 60 x 40 mm is 480 x 320 dots at 203 dpi, 709 x 472 at 300 dpi, 236 dots
// long at 150 dpi. Across a landscape canvas is down the device: its dpi turn
// with it.
// clang-format off
const TCase Cases[] = {
    {"Black1Bit", CUPS_CSPACE_K, 1, 203, 203, {600, 400, 1}, true,
     {480, 320}, {203, 203}, {480, 320}, {10, 20, 30, 5}},
    {"White1BitLandscape", CUPS_CSPACE_W, 1, 300, 300, {400, 600, 2}, false,
     {709, 472}, {300, 300}, {472, 709}, {20, 709 - 40, 5, 30}},
    {"Black8Bit", CUPS_CSPACE_K, 8, 300, 150, {600, 400, 1}, false,
     {709, 236}, {300, 150}, {709, 236}, {10, 20, 30, 5}},
    {"Grey8BitLandscape", CUPS_CSPACE_SW, 8, 150, 300, {400, 600, 2}, true,
     {709, 236}, {300, 150}, {236, 709}, {20, 709 - 40, 5, 30}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Formats, CupsRaster, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CupsRasterFile, AFileThatCannotBeWrittenFailsAtOpen) {
    cups_page_header2_t header{};
    header.HWResolution[0] = header.HWResolution[1] = 203;
    header.cupsColorSpace = CUPS_CSPACE_K;
    header.cupsBitsPerColor = header.cupsBitsPerPixel = 1;
    TCupsRaster raster({header, true});
    EXPECT_THROW(raster.Open(QStringLiteral("/nonexistent-folder/job.ras"), {600, 400, 1}, 1), EKelvoraError);
    EXPECT_THROW(raster.WritePage(raster.BlankPage({600, 400, 1})), EKelvoraError);
}
