/*
 * Checks that a recorded page plays back exactly as it was drawn. The same scene is drawn straight
 * onto a white raster and also into a TPageRecording, both through a TCanvas at 300 dpi. The page
 * taken from the recording is then played on another thread, and the two rasters must match pixel
 * for pixel. A second test takes two pages from one recording. It shows that each page holds only
 * the calls made since the previous TakePage, while painter state such as the brush carries on
 * into the next page.
 */
#include "print/PageRecording.h"
#include "items/Canvas.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr int Dpi = 300;
// Both the direct raster and the played raster use this size, which lets the two images be
// compared for equality.
const QSize PageSize(600, 400);

// A page with every kind of call the items make: turned, stretched,
// underlined and clipped text, dashed and filled shapes, lines, a smoothed
// picture and a symbol, with state saved and restored around them.
void DrawScene(TCanvas& canvas) {
    TFontRecord font;
    font.FaceName = QStringLiteral("DejaVu Sans");
    font.Height = 40;
    font.Underline = true;
    canvas.SelectFont(font);
    canvas.TextOut(10, 10, QStringLiteral("Lot 42 — 批次"));
    font.Underline = false;
    font.Width = 30;
    font.Escapement = 900;
    canvas.SelectFont(font);
    canvas.SetCharacterExtra(3);
    const QRect clip(0, 60, 120, 300);
    canvas.TextOut(30, 300, QStringLiteral("Clipped and turned"), &clip);
    canvas.SetCharacterExtra(0);

    canvas.SetPen(Qt::black, 3, TDashStyle::DashDot);
    canvas.SetBrush(QColor(200, 30, 30));
    canvas.Rectangle(150, 60, 300, 160);
    canvas.SetPen(Qt::blue, 1);
    canvas.RoundRect(320, 60, 460, 160, 30, 20);
    canvas.SetClearBrush();
    canvas.Ellipse(480, 60, 590, 160);
    canvas.SetBrush(Qt::darkGreen);
    canvas.Polygon(QPolygon({{150, 200}, {250, 180}, {280, 260}, {170, 290}}));
    canvas.SetPen(Qt::black, 5);
    canvas.MoveTo(300, 200);
    canvas.LineTo(590, 380);
    canvas.FillRect(QRect(150, 320, 100, 40), QColor(0, 0, 0));

    QImage picture(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgb(60 * x, 80 * y, 128));
    canvas.StretchDraw(QRect(300, 250, 80, 60), picture);
    QImage symbol(3, 3, QImage::Format_RGB32);
    symbol.fill(Qt::white);
    symbol.setPixel(0, 0, qRgb(0, 0, 0));
    symbol.setPixel(2, 1, qRgb(0, 0, 0));
    symbol.setPixel(1, 2, qRgb(0, 0, 0));
    canvas.StretchDraw(QRect(400, 250, 90, 90), symbol, true);
}

QImage WhitePage() {
    QImage page(PageSize, QImage::Format_RGB32);
    page.fill(Qt::white);
    // 300 / 0.0254 is about 11811 dots per metre. This makes the image report 300 dpi to a
    // painter, so fonts on it are sized at the same resolution the canvas is told about.
    page.setDotsPerMeterX(qRound(Dpi / 0.0254));
    page.setDotsPerMeterY(qRound(Dpi / 0.0254));
    return page;
}

QImage Direct(const std::function<void(TCanvas&)>& draw) {
    QImage page = WhitePage();
    QPainter painter(&page);
    TCanvas canvas(painter, TCanvas::TSurface::PrinterPage, Dpi, Dpi);
    draw(canvas);
    return page;
}

// Counts pixels darker than mid grey, that is, with a grey level below 128 on the 0 to 255 scale.
qsizetype DarkPixels(const QImage& image) {
    qsizetype dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

} // namespace

TEST(PageRecording, APlayedBackPageIsThePageAsDrawn) {
    const QImage expected = Direct(DrawScene);
    // Makes sure the scene really put ink on the page. Otherwise two blank pages would compare
    // equal and the playback check would prove nothing.
    ASSERT_GT(DarkPixels(expected), 5000);

    TPageRecording recording(PageSize, Dpi);
    std::shared_ptr<const TPageRecording::TPage> page;
    {
        QPainter recorder(&recording);
        TCanvas canvas(recorder, TCanvas::TSurface::PrinterPage, Dpi, Dpi);
        DrawScene(canvas);
        // TakePage is called while the recording painter is still active. The painter is ended
        // only when this block closes.
        page = recording.TakePage();
    }

    // Played on another thread, as the PDF printer does.
    QImage played = WhitePage();
    // The taken page is held as a shared pointer to const and is only read by Play. The test
    // thread waits on join before comparing the images.
    std::thread player([&] {
        QPainter painter(&played);
        TPageRecording::Play(*page, painter);
    });
    player.join();
    EXPECT_EQ(played, expected);
}

TEST(PageRecording, EachPageHoldsWhatWasDrawnSinceTheLastAndKeepsTheState) {
    TPageRecording recording(PageSize, Dpi);
    QPainter recorder(&recording);
    TCanvas canvas(recorder, TCanvas::TSurface::PrinterPage, Dpi, Dpi);
    canvas.SetClearPen();
    canvas.SetBrush(Qt::black);
    // The brush is also set on the painter directly. The second page's drawRect is made without
    // the canvas, so it depends on this state still being in force after the first TakePage.
    recorder.setBrush(Qt::black); // the state the second page goes on with
    canvas.Rectangle(0, 0, 100, 100);
    const auto first = recording.TakePage();
    recorder.drawRect(200, 200, 50, 50);
    const auto second = recording.TakePage();
    recorder.end();

    QImage page = WhitePage();
    QPainter painter(&page);
    TPageRecording::Play(*first, painter);
    // The first page alone must give 99 x 99 dark pixels for the pen-less rectangle from (0, 0) to
    // (100, 100). The rectangle drawn afterwards must not leak into this page.
    EXPECT_EQ(DarkPixels(page), 99 * 99);
    page.fill(Qt::white);
    TPageRecording::Play(*second, painter);
    // The same painter is reused after a refill with white. (10, 10) lies inside the first page's
    // rectangle, so white there shows the second page does not repeat the first page's calls.
    EXPECT_EQ(qGray(page.pixel(10, 10)), 255);
    // (225, 225) lies inside drawRect(200, 200, 50, 50). Black there shows the brush set before
    // the first TakePage still fills on the second page.
    EXPECT_EQ(qGray(page.pixel(225, 225)), 0);
}
