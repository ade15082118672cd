/*
 * Checks TDevice arithmetic, sheet rotation, the point-in-polygon edge rule and TCanvas drawing.
 * It paints onto white QImages and measures where dark pixels land using the TRenderTest helpers.
 * Each drawing test opens a QPainter on an image, builds a TCanvas on it with a surface kind and a
 * resolution, draws, and ends the painter before reading any pixel. The last test records a label
 * on a QPicture, replays it onto white and compares the result with the raster print of the same
 * label.
 */
#include "RenderSupport.h"

#include "items/Canvas.h"
#include "items/LabelConvert.h"
#include "items/LabelRect.h"
#include "items/LabelRender.h"

#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

namespace {
// Opaque RGB32 image filled white, so any dark pixel found later can only have come from the
// drawing under test.
QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Font record with a fixed face so text metrics stay comparable between cases; only the height is
// chosen here, and every other field keeps what TFontRecord starts with.
TFontRecord Dejavu(int height) {
    TFontRecord font;
    font.FaceName = QStringLiteral("DejaVu Sans");
    font.Height = height;
    return font;
}
} // namespace

TEST(DeviceTest, RoundsPositionsHalfToEvenAndCutsSizes) {
    const double d = 300 / 25.4; // 11.811 px per mm
    // Round sends ties to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Trunc
    // drops the fraction toward zero, so -2.7 gives -2.
    EXPECT_EQ(TDevice::Round(2.5), 2);
    EXPECT_EQ(TDevice::Round(3.5), 4);
    EXPECT_EQ(TDevice::Round(-2.5), -2);
    EXPECT_EQ(TDevice::Trunc(-2.7), -2);
    // The two lengths together make 15 mm, and 15 × 11.811 is 177.17, which rounds to 177.
    EXPECT_EQ(TDevice::Coord(10_mm, 5_mm, d), 177);                   // 177.17
    // A count of 31630 is 3.163 mm, so one count is 0.0001 mm; 3.163 × 11.811 is 37.36, cut down
    // to 37.
    EXPECT_EQ(TDevice::TruncLength(Fixed4::FromCount(31630), d), 37); // 37.36
    // PenWidth keeps at least one pixel, so a hairline stays visible. 0.5 mm (5000 counts) is 5.9
    // px and gives 6.
    EXPECT_EQ(TDevice::PenWidth(Fixed4::FromCount(100), d), 1);       // 0.12 px still one pixel
    EXPECT_EQ(TDevice::PenWidth(Fixed4::FromCount(5000), d), 6);
}

// Each quarter turn maps the point (10, 20) and the rectangle with corners (10, 20) and (30, 60)
// on a 100 × 200 sheet. For turn 1 the point becomes (20, 100 - 10) = (20, 90), and odd turns swap
// the 20 × 40 size to 40 × 20.
TEST(SheetRotationTest, MapsPointsAndRectanglesForEachQuarterTurn) {
    struct Case {
        int angle;
        QPoint point;
        QRect rect; // of (10, 20, 30, 60) on a 100 x 200 sheet
    };
    const Case cases[] = {
        {0, QPoint(10, 20), QRect(10, 20, 20, 40)},
        {1, QPoint(20, 90), QRect(20, 70, 40, 20)},
        {2, QPoint(90, 180), QRect(70, 140, 20, 40)},
        {3, QPoint(180, 10), QRect(140, 10, 40, 20)},
    };
    for (const Case& c : cases) {
        // Built from the turn count and the unrotated 100 × 200 sheet size.
        const TSheetRotation sheet{c.angle, 100, 200};
        EXPECT_EQ(sheet.Map(QPoint(10, 20)), c.point) << c.angle;
        EXPECT_EQ(sheet.MapRect(10, 20, 30, 60), c.rect) << c.angle;
    }
}

// The box covers x 10..20 and y 10..30. Points on its left and top edges count as inside, and
// points on its right and bottom edges do not. The diamond checks a slanted outline, where (1, 1)
// lies outside the cut corner.
TEST(PtInPolygonTest, LeftAndTopEdgesHitRightAndBottomDoNot) {
    const QPolygon box({QPoint(10, 10), QPoint(20, 10), QPoint(20, 30), QPoint(10, 30)});
    EXPECT_TRUE(PtInPolygon(box, QPoint(10, 10)));
    EXPECT_TRUE(PtInPolygon(box, QPoint(19, 29)));
    EXPECT_FALSE(PtInPolygon(box, QPoint(20, 15)));
    EXPECT_FALSE(PtInPolygon(box, QPoint(15, 30)));
    EXPECT_FALSE(PtInPolygon(box, QPoint(9, 15)));
    const QPolygon diamond({QPoint(0, 10), QPoint(10, 0), QPoint(20, 10), QPoint(10, 20)});
    EXPECT_TRUE(PtInPolygon(diamond, QPoint(10, 10)));
    EXPECT_FALSE(PtInPolygon(diamond, QPoint(1, 1)));
}

// MeasureText takes a font record, an extra width per character in pixels and the text. The height
// follows the font height, and doubling the height roughly doubles the width.
TEST(CanvasTextTest, ExtentFollowsHeightWidthAndCharacterExtra) {
    const QSize small = TCanvas::MeasureText(Dejavu(20), 0, QStringLiteral("ABCDEFGH"));
    const QSize large = TCanvas::MeasureText(Dejavu(40), 0, QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(small.height(), 20);
    EXPECT_EQ(large.height(), 40);
    EXPECT_NEAR(large.width(), 2 * small.width(), 2);
    // The extra is added after each of the eight characters.
    const QSize spaced = TCanvas::MeasureText(Dejavu(20), 5, QStringLiteral("ABCDEFGH"));
    // Five pixels after each of eight characters adds 40 px, within one pixel of rounding.
    EXPECT_NEAR(spaced.width(), small.width() + 40, 1);
    // A set width makes the average character that wide.
    TFontRecord narrow = Dejavu(40);
    // Width 10 condenses the 40 px font, so even ten characters measure less than eight characters
    // at the natural width.
    narrow.Width = 10;
    const QSize condensed = TCanvas::MeasureText(narrow, 0, QStringLiteral("xxxxxxxxxx"));
    EXPECT_LT(condensed.width(), large.width());
    // An empty text measures zero wide.
    EXPECT_EQ(TCanvas::MeasureText(Dejavu(20), 0, QString()).width(), 0);
}

// Escapement is in tenths of a degree, so 900 is the quarter turn that reads upwards. Each case
// draws four H's at (200, 200) and requires the ink to stay inside the quarter of the image the
// turn points into.
TEST(CanvasTextTest, RunStartsAtTheCellCornerAndTurnsWithTheEscapement) {
    struct Case {
        int escapement;
        QRect expected; // where the ink of "HHHH" at 40 px must lie around the origin (200, 200)
    };
    // Upright text lies right of and below the origin; 90 degrees reads
    // upwards from it, 180 lies left and above, -90 reads downwards.
    const Case cases[] = {
        {0, QRect(200, 200, 200, 40)},
        {900, QRect(200, 0, 40, 200)},
        {1800, QRect(0, 160, 200, 40)},
        {-900, QRect(160, 200, 40, 200)},
    };
    for (const Case& c : cases) {
        QImage image = White(400, 400);
        QPainter painter(&image);
        TCanvas canvas(painter, TCanvas::TSurface::DesignBitmap, 300, 300);
        TFontRecord font = Dejavu(40);
        font.Escapement = c.escapement;
        canvas.SelectFont(font);
        // The unrotated run length sets a floor for the ink's long side. A turn that drew only a
        // fragment therefore fails even when its ink sits in the right box.
        const int run = canvas.TextExtent(QStringLiteral("HHHH")).width();
        canvas.TextOut(200, 200, QStringLiteral("HHHH"));
        painter.end();
        const QRect ink = TRenderTest::InkBox(image);
        ASSERT_FALSE(ink.isNull()) << c.escapement;
        EXPECT_TRUE(c.expected.contains(ink)) << c.escapement << " ink " << ink.x() << "," << ink.y() << " "
                                              << ink.width() << "x" << ink.height();
        EXPECT_GT(std::max(ink.width(), ink.height()), run * 3 / 4) << c.escapement;
    }
}

// The last TextOut argument is a clip rectangle. Eight W's at 40 px run far past its 50 px width,
// so any ink drawn outside the clip would widen InkBox beyond it.
TEST(CanvasTextTest, ClipCutsTheRun) {
    QImage image = White(300, 100);
    QPainter painter(&image);
    TCanvas canvas(painter, TCanvas::TSurface::DesignBitmap, 300, 300);
    canvas.SelectFont(Dejavu(40));
    const QRect clip(10, 10, 50, 60);
    canvas.TextOut(10, 10, QStringLiteral("WWWWWWWW"), &clip);
    painter.end();
    EXPECT_TRUE(clip.contains(TRenderTest::InkBox(image)));
}

// Rectangle(10, 10, 30, 20) inks x 10..29 and y 10..19, and the line from (50, 50) to (60, 50)
// stops at x 59, so end coordinates are exclusive. InkBox searches each shape's region separately
// so the two boxes do not merge.
TEST(CanvasShapeTest, ShapesLeaveOutTheRightColumnAndBottomRow) {
    QImage image = White(100, 100);
    QPainter painter(&image);
    TCanvas canvas(painter, TCanvas::TSurface::DesignBitmap, 300, 300);
    canvas.SetPen(Qt::black, 1);
    canvas.SetClearBrush();
    canvas.Rectangle(10, 10, 30, 20);
    canvas.MoveTo(50, 50);
    canvas.LineTo(60, 50);
    painter.end();
    EXPECT_EQ(TRenderTest::InkBox(image, QRect(0, 0, 40, 40)), QRect(QPoint(10, 10), QPoint(29, 19)));
    EXPECT_EQ(TRenderTest::InkBox(image, QRect(40, 40, 60, 60)), QRect(QPoint(50, 50), QPoint(59, 50)));
}

TEST(CanvasShapeTest, InvertTurnsBlackWhiteInsideTheRectangleOnly) {
    QImage image = White(40, 20);
    QPainter painter(&image);
    // A preview bitmap reports that it can invert, unlike the PrinterPage drawn onto a QPicture
    // further down.
    TCanvas canvas(painter, TCanvas::TSurface::PreviewBitmap, 300, 300);
    canvas.FillRect(QRect(0, 0, 20, 20), Qt::black);
    ASSERT_TRUE(canvas.CanInvert());
    canvas.InvertRect(QRect(10, 0, 20, 20));
    painter.end();
    EXPECT_EQ(TRenderTest::DarkPixels(image, QRect(0, 0, 10, 20)), 200);
    EXPECT_EQ(TRenderTest::DarkPixels(image, QRect(10, 0, 10, 20)), 0);
    EXPECT_EQ(TRenderTest::DarkPixels(image, QRect(20, 0, 10, 20)), 200);
    EXPECT_EQ(TRenderTest::DarkPixels(image, QRect(30, 0, 10, 20)), 0);
}

// One black and one white source pixel stretched to 100 × 10 must ink exactly the left 50 columns,
// which is 500 pixels. A blended edge column would change the count taken with the extra 250
// argument.
TEST(CanvasShapeTest, StretchKeepsHardPixelEdges) {
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    source.setPixel(1, 0, qRgb(255, 255, 255));
    QImage image = White(100, 10);
    QPainter painter(&image);
    TCanvas canvas(painter, TCanvas::TSurface::PrinterPage, 300, 300);
    canvas.StretchDraw(QRect(0, 0, 100, 10), source);
    painter.end();
    EXPECT_EQ(TRenderTest::DarkPixels(image, image.rect()), 500);
    EXPECT_EQ(TRenderTest::DarkPixels(image, image.rect(), 250), 500); // no grey blend at the edge
}

// A page that cannot invert (a vector surface) still prints reverse blocks:
// the label is composed as a raster and drawn, white left transparent.
TEST(LabelRenderTest, ReverseBlockOnAVectorPageMatchesTheRasterPrint) {
    // A 40 × 20 mm label with a filled rectangle over its left 20 mm. A TLabelConvert block from
    // 10 to 30 mm across and 5 to 15 mm down then covers half black and half white.
    auto label = TRenderTest::MakeLabel(40_mm, 20_mm);
    auto* rect = new TLabelRect(label.get());
    rect->SetLeft(0_mm), rect->SetTop(0_mm), rect->SetRight(20_mm), rect->SetBottom(20_mm);
    rect->FIsFill = true;
    // AppendItem takes ownership through unique_ptr. The raw pointer is only used to set the box
    // before it is handed over.
    label->AppendItem(std::unique_ptr<TLabelItem>(rect));
    auto* block = new TLabelConvert(label.get());
    block->SetLeft(10_mm), block->SetTop(5_mm), block->SetRight(30_mm), block->SetBottom(15_mm);
    label->AppendItem(std::unique_ptr<TLabelItem>(block));

    const double dpi = 203;
    // Reference print at 203 dpi through the raster path.
    const QImage raster = TRenderTest::Print(*label, dpi);

    QPicture picture;
    {
        QPainter painter(&picture);
        TCanvas canvas(painter, TCanvas::TSurface::PrinterPage, dpi, dpi);
        // A PrinterPage recorded into a QPicture cannot invert, which forces the composed-raster
        // path described above.
        ASSERT_FALSE(canvas.CanInvert());
        // The two zero Fixed4 values come first, then dpi / 25.4 pixels per millimetre along each
        // axis, the same scale TDevice uses.
        TLabelRender::PrintLabel(*label, canvas, Fixed4(), Fixed4(), dpi / 25.4, dpi / 25.4);
    }
    // The replay goes onto white so the areas left transparent by the composed block read as
    // white, just as in the raster print.
    QImage replayed = White(raster.width(), raster.height());
    {
        QPainter painter(&replayed);
        painter.drawPicture(0, 0, picture);
    }
    // The replay is converted to RGB32 so that a pixel format difference alone cannot fail the
    // exact comparison.
    EXPECT_EQ(replayed.convertToFormat(QImage::Format_RGB32), raster);
    // Inside the block the black half turned white and the white half black.
    const QRect blockLeft = TRenderTest::Expected(*label, dpi, 11_mm, 6_mm, 19_mm, 14_mm);
    const QRect blockRight = TRenderTest::Expected(*label, dpi, 21_mm, 6_mm, 29_mm, 14_mm);
    EXPECT_EQ(TRenderTest::DarkPixels(raster, blockLeft), 0);
    EXPECT_EQ(TRenderTest::DarkPixels(raster, blockRight), blockRight.width() * blockRight.height());
}
