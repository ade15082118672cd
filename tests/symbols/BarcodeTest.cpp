#include "SymbolTestSupport.h"

#include "symbols/BarcodeError.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(Barcode, WidthClassesFollowModuleAndClampedRatio) {
    const struct {
        int type;
        double ratio;
        std::array<int8_t, 4> widths;
        double stored;
    } cases[] = {
        {bcCodeEAN13, 2.0, {1, 2, 3, 4}, 2.0},       {bcCode_2_5_matrix, 2.0, {1, 2, 3, 4}, 2.25},
        {bcCode_2_5_matrix, 2.5, {1, 2, 3, 4}, 2.5}, {bcCode39, 3.5, {1, 3, 4, 6}, 3.0},
        {bcCode39, 1.0, {1, 2, 3, 4}, 2.0},          {bcCode128, 3.5, {1, 4, 6, 8}, 3.5},
        {bcCodePostNet, 1.0, {1, 1, 1, 2}, 1.0},     {bcCodeMSI, 2.5, {1, 2, 3, 4}, 2.5},
    };
    for (const auto& c : cases) {
        TBarcode barcode;
        barcode.FTyp = c.type;
        barcode.FRatio = c.ratio;
        barcode.MakeModules();
        EXPECT_EQ(barcode.modules, c.widths) << c.type << " " << c.ratio;
        EXPECT_DOUBLE_EQ(barcode.FRatio, c.stored);
    }
    // Every type gets whole widths 1, 2, 3, 4 from the defaults.
    for (int type = 0; type < BarcodeTypeCount; ++type) {
        TBarcode barcode;
        barcode.FTyp = type;
        barcode.MakeModules();
        EXPECT_EQ(barcode.modules, (std::array<int8_t, 4>{1, 2, 3, 4})) << type;
    }
}

TEST(Barcode, BadTypesAndNonNumericTextsAreRefused) {
    TBarcode barcode;
    barcode.FTyp = 25;
    barcode.FText = "1";
    try {
        barcode.MakeData();
        FAIL();
    } catch (const EBarcodeError& e) {
        EXPECT_STREQ(e.what(), "TBarcode: wrong BarcodeType");
    }
    for (int type : {0, 1, 2, 8, 11, 12, 14, 15, 16, 17, 18, 19, 20, 24}) {
        barcode.FTyp = type;
        barcode.FText = "12a4";
        try {
            barcode.MakeData();
            FAIL() << type;
        } catch (const EBarcodeError& e) {
            EXPECT_STREQ(e.what(), "Barcode must be numeric") << type;
        }
    }
    // Numeric texts are trimmed of spaces and control characters first.
    barcode.FTyp = bcCode_2_5_interleaved;
    barcode.FText = " \t1234\r\n";
    barcode.FCheckSum = true;
    barcode.MakeData();
    EXPECT_EQ(barcode.FTextReal, QByteArray("1234"));
    EXPECT_THROW(barcode.ModuleWidth('4'), EBarcodeError);
}

// Pixel value along the symbol's reading direction at a distance from its start.
bool IsBar(const QImage& image, int quiet, int width, int angle, int along) {
    const int h = 20;
    QPoint p;
    switch (angle) {
    case 0:
        p = QPoint(quiet + along, quiet + h / 2);
        break;
    case 90:
        p = QPoint(quiet + h / 2, quiet + width - 1 - along);
        break;
    case 180:
        p = QPoint(quiet + width - 1 - along, quiet + h / 2);
        break;
    default:
        p = QPoint(quiet + h / 2, quiet + along);
        break;
    }
    return qGray(image.pixel(p)) < 128;
}

TEST(Barcode, DrawingTurnsTheSymbolAndStartsWhereItShould) {
    for (int angle : {0, 90, 180, 270}) {
        TBarcode barcode;
        barcode.FTyp = bcCode128B;
        barcode.FCheckSum = true;
        barcode.FText = "A";
        const int width = barcode.GetWidth();
        ASSERT_EQ(width, 46);
        const QImage image = TSymbolTest::Render(barcode, 1, 20, angle, 5);
        // Start B is 2 bar, 1 space, 1 bar, 2 space, 1 bar, 4 space.
        const bool start[] = {true, true, false, true, false, false, true, false, false, false, false};
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(IsBar(image, 5, width, angle, i), start[i]) << angle << " at " << i;
        // The stop ends in a bar of two modules.
        EXPECT_TRUE(IsBar(image, 5, width, angle, width - 1)) << angle;
        // Nothing is drawn outside the rectangle.
        EXPECT_EQ(qGray(image.pixel(2, 2)), 255);
    }
}

TEST(Barcode, DrawingStretchesOverTheWholeRectangle) {
    TBarcode barcode;
    barcode.FTyp = bcCode128B;
    barcode.FCheckSum = true;
    barcode.FText = "A";
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    barcode.DrawBarcode(painter, QRect(10, 5, 230, 30));
    painter.end();
    EXPECT_EQ(barcode.FHeight, 6);               // 30 px at 5 px per width unit
    EXPECT_LT(qGray(image.pixel(10, 20)), 128);  // first bar at the left edge
    EXPECT_LT(qGray(image.pixel(239, 20)), 128); // last bar at the right edge
    EXPECT_EQ(qGray(image.pixel(240, 20)), 255);
    EXPECT_EQ(qGray(image.pixel(100, 4)), 255);
}

} // namespace

// A symbol taller than any label (a file may state a box of 200 m) gets a
// picture of at most MaxRows rows, the same bars, instead of gigabytes.
TEST(Barcode, ASymbolTallerThanAnyLabelKeepsABoundedPicture) {
    TBarcode barcode;
    barcode.FTyp = bcCode128B;
    barcode.FCheckSum = true;
    barcode.FText = "A";
    const QByteArray data = barcode.MakeData();
    const QImage tall = barcode.UprightImage(data, QRect(0, 0, 460, 1'500'000));
    ASSERT_EQ(tall.height(), TBarcode::MaxRows);
    const QImage normal = barcode.UprightImage(data, QRect(0, 0, 460, 100));
    ASSERT_EQ(normal.height(), 100);
    EXPECT_EQ(tall.copy(0, tall.height() - 1, tall.width(), 1), normal.copy(0, 99, normal.width(), 1));
}
