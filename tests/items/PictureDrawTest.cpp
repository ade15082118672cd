/*
 * Checks how picture and PDF-page items draw on a label by rendering them through the
 * RenderSupport helpers and comparing where dark pixels land with where the item's box should put
 * them, turned by the item's angle and the sheet's rotation. The inputs are built in memory and
 * written into the fixture's temporary directory before an item loads them: a PNG with one black
 * quarter, a PDF page with a black top-left quarter or a grey fill, an SVG and a hand-assembled
 * metafile. The tests also cover cached and turned bitmaps, black-and-white output, failed loads,
 * copies, the icon library and the bound on bitmap size.
 */
#include "RenderSupport.h"
#include "app/KelvoraApp.h"
#include "app/Log.h"
#include "content/LabelPara.h"
#include "items/Canvas.h"
#include "items/IconLibrary.h"
#include "items/LabelPdf.h"
#include "items/LabelPic.h"
#include "items/PictureBits.h"
#include "platform/KelvoraError.h"


#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace TRenderTest;

namespace {

// Quarter turns, used both as the label's sheet rotation and as an item's angle.
constexpr int Angles[] = {0, 1, 2, 3};
// At 300 dpi one millimetre is about 11.8 pixels; at 203 dpi it is about 8.
constexpr int Dpis[] = {203, 300};
// Smoothing at the picture's edges and the rounding of each edge.
constexpr int Tolerance = 2;

// The item's box on a 50 x 40 mm label and the quarter of it a picture with
// its ink in the top-left quarter shows ink in, for each quarter turn.
const Fixed4 BoxL = 10_mm, BoxT = 8_mm, BoxR = 30_mm, BoxB = 24_mm;
struct TQuarter {
    Fixed4 l, t, r, b;
};
// The top-left quarter goes to the bottom-left at 1, the bottom-right at 2 and the top-right at 3;
// any other value, 0 included, keeps it at the top-left. For angle 2 the quarter is 20..30 mm
// across and 16..24 mm down, since the box's centre is at (20, 16) mm.
TQuarter InkQuarter(int angle) {
    const Fixed4 midX = 20_mm, midY = 16_mm;
    switch (angle) {
    case 1: // counter-clockwise: top-left goes to bottom-left
        return {BoxL, midY, midX, BoxB};
    case 2:
        return {midX, midY, BoxR, BoxB};
    case 3:
        return {midX, BoxT, BoxR, midY};
    default:
        return {BoxL, BoxT, midX, midY};
    }
}

// A failed open is only recorded as a test failure, and the path is still returned.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A 40 x 40 picture, white with a black quarter at the given corner (0
// top-left, 1 top-right, 2 bottom-right, 3 bottom-left).
QByteArray QuarterPng(int corner = 0) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Corners 1 and 2 lie in the right half and corners 2 and 3 in the bottom half, so corner 3
    // fills x 0..19 and y 20..39.
    const int x = corner == 1 || corner == 2 ? 20 : 0;
    const int y = corner >= 2 ? 20 : 0;
    QPainter(&image).fillRect(x, y, 20, 20, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An A6 page (or the given size in mm), white with a black rectangle in its
// top-left quarter, or filled with grey when grey is given.
QByteArray MakePdf(QSizeF mm = QSizeF(105, 148), int grey = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and the painter live in this inner scope so that the painter ends and the PDF
        // is finished into bytes before they are returned.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(
            QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // At 300 dpi an A6 page is about 1240 x 1748 device pixels, and the black rectangle covers
        // half of each side.
        writer.setResolution(300);
        QPainter painter(&writer);
        const QRect page(0, 0, writer.width(), writer.height());
        // A negative grey, the default, draws the black quarter; a level from 0 to 255 fills the
        // whole page instead.
        if (grey >= 0)
            painter.fillRect(page, QColor(grey, grey, grey));
        else
            painter.fillRect(0, 0, page.width() / 2, page.height() / 2, Qt::black);
    }
    return bytes;
}

// The raw pointer is taken before ownership moves into the label, so it stays valid for as long as
// the label lives.
template <class T> T* AddItem(TLabelPrint& label) {
    auto item = std::make_unique<T>(&label);
    T* raw = item.get();
    raw->SetLeft(BoxL);
    raw->SetTop(BoxT);
    raw->SetRight(BoxR);
    raw->SetBottom(BoxB);
    label.AppendItem(std::move(item));
    return raw;
}

// Where a label-millimetre rectangle lands on the design drawing.
QRect DesignRect(const TLabelPrint& label, Fixed4 l, Fixed4 t, Fixed4 r, Fixed4 b) {
    // The label's own FDPI is used and no sheet rotation, because the design drawing is not
    // turned; at 300 dpi the box's 10 mm left edge lands near pixel 118.
    const double density = label.FDPI / 25.4;
    const int L = TDevice::Coord({}, l, density), T = TDevice::Coord({}, t, density);
    return QRect(L, T, TDevice::Coord({}, r, density) - L, TDevice::Coord({}, b, density) - T);
}

// Only pure black and pure white inside rect.
bool OnlyBlackAndWhite(const QImage& image, const QRect& rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // The alpha byte is masked off so that only the colour decides.
            const QRgb p = image.pixel(x, y) & 0xffffff;
            if (p != 0 && p != 0xffffff)
                return false;
        }
    return true;
}

// Each test gets a fresh temporary directory, which is removed with the fixture.
class PictureDraw : public ::testing::Test {
protected:
    QTemporaryDir Dir;
};

TEST_F(PictureDraw, TheInkFollowsTheAngleAtEverySheetRotationAndDensity) {
    const QString png = WriteFile(Dir, QStringLiteral("quarter.png"), QuarterPng());
    const QString pdf = WriteFile(Dir, QStringLiteral("quarter.pdf"), MakePdf());
    // 64 combinations: two file kinds, four sheet rotations, two densities and four item angles,
    // each on a fresh label.
    for (bool isPdf : {false, true})
        for (int sheet : Angles)
            for (int dpi : Dpis)
                for (int angle : Angles) {
                    auto label = MakeLabel(50_mm, 40_mm, sheet, dpi);
                    if (isPdf) {
                        TLabelPdf* item = AddItem<TLabelPdf>(*label);
                        item->LoadImageFromFile(pdf);
                        item->FAngle = angle;
                    } else {
                        TLabelPic* item = AddItem<TLabelPic>(*label);
                        ASSERT_TRUE(item->LoadImageFromFile(png));
                        item->FAngle = angle;
                    }
                    const TQuarter q = InkQuarter(angle);
                    const QImage printed = Print(*label, dpi);
                    const QRect expected = Expected(*label, dpi, q.l, q.t, q.r, q.b);
                    EXPECT_TRUE(Near(InkBox(printed), expected, Tolerance))
                        << (isPdf ? "pdf" : "png") << " sheet " << sheet << " dpi " << dpi << " angle "
                        << angle;
                    // The design drawing is not turned with the sheet, so it is checked only on
                    // sheet 0, at the label's FDPI.
                    if (sheet == 0) {
                        const QImage design = Design(*label);
                        EXPECT_TRUE(Near(InkBox(design), DesignRect(*label, q.l, q.t, q.r, q.b), Tolerance))
                            << (isPdf ? "pdf" : "png") << " design dpi " << dpi << " angle " << angle;
                    }
                }
}

TEST_F(PictureDraw, OnASheetTurnedAQuarterAnAngleOfOnePrintsFromABitmapTurnedHalf) {
    const QString png = WriteFile(Dir, QStringLiteral("quarter.png"), QuarterPng());
    auto label = MakeLabel(50_mm, 40_mm, 1, 300);
    TLabelPic* pic = AddItem<TLabelPic>(*label);
    ASSERT_TRUE(pic->LoadImageFromFile(png));
    pic->FAngle = 1;
    // The print is run only for its side effect of filling bitsP.
    Print(*label, 300);
    // The bitmap has the box's shape on the turned sheet and the picture's
    // ink at its bottom-right: turned by two quarters.
    const QSize device = TPictureBits::BoxSize(pic->Height(), pic->Width(), 300 / 25.4);
    ASSERT_EQ(pic->bitsP.size(), device);
    const QRect ink = InkBox(pic->bitsP.convertToFormat(QImage::Format_RGB32));
    // The ink runs from the bitmap's centre to its far corner; for an odd size, the second half
    // takes the extra pixel.
    EXPECT_TRUE(Near(ink,
                     QRect(device.width() / 2, device.height() / 2, device.width() - device.width() / 2,
                           device.height() - device.height() / 2),
                     Tolerance));

    // A PDF page at angle 3 on the same sheet prints from its unturned bitmap.
    const QString pdf = WriteFile(Dir, QStringLiteral("quarter.pdf"), MakePdf());
    TLabelPdf* page = AddItem<TLabelPdf>(*label);
    page->LoadImageFromFile(pdf);
    page->FAngle = 3;
    // The sheet's turn of 1 plus the page's angle of 3 makes a full turn. The bitmap built for the
    // sheet must therefore equal one from GenBits called with 0 and the same density and sheet
    // value.
    page->UpdatePicBitsP(300 / 25.4, 1);
    QImage unturned;
    page->GenBits(0, unturned, 300 / 25.4, 1);
    EXPECT_EQ(page->bitsP, unturned);
    EXPECT_TRUE(Near(InkBox(page->bitsP.convertToFormat(QImage::Format_RGB32)),
                     QRect(0, 0, device.width() / 2, device.height() / 2), Tolerance));
}

TEST_F(PictureDraw, TurnedPicturesAndPdfPagesLetWhiteShowThrough) {
    const QString png = WriteFile(Dir, QStringLiteral("quarter.png"), QuarterPng());
    const QString pdf = WriteFile(Dir, QStringLiteral("quarter.pdf"), MakePdf());
    auto label = MakeLabel(50_mm, 40_mm);
    TLabelPic* pic = AddItem<TLabelPic>(*label);
    ASSERT_TRUE(pic->LoadImageFromFile(png));
    TLabelPdf* page = AddItem<TLabelPdf>(*label);
    page->LoadImageFromFile(pdf);
    // For each case: which bitmap to inspect, the angle to set, and whether the white corner
    // across from the ink must be fully transparent. The picture keeps its white opaque only when
    // unturned, while the PDF page is transparent at both angles.
    const struct {
        const QImage* Bits;
        int Angle;
        bool Transparent;
    } cases[] = {
        {&pic->bits, 0, false}, {&pic->bits, 2, true}, {&page->bits, 0, true}, {&page->bits, 2, true}};
    for (const auto& c : cases) {
        // Both items are set and rebuilt, though each case inspects only one of them.
        pic->FAngle = page->FAngle = c.Angle;
        pic->UpdatePicBits();
        page->UpdatePicBits();
        // Ink at its turned corner, white at the corner across.
        const QImage& bits = *c.Bits;
        const int w = bits.width(), h = bits.height();
        // The ink probe sits one pixel in from its corner, clear of edge smoothing. The white
        // probe is its mirror through the centre, so (1, 1) pairs with (w - 2, h - 2).
        const QPoint ink = c.Angle == 0 ? QPoint(1, 1) : QPoint(w - 2, h - 2);
        const QPoint white(w - 1 - ink.x(), h - 1 - ink.y());
        EXPECT_EQ(qAlpha(bits.pixel(white)) == 0, c.Transparent) << c.Angle;
        EXPECT_EQ(bits.pixel(ink), qRgb(0, 0, 0)) << c.Angle;
    }
}

TEST_F(PictureDraw, PaintingReusesTheScreenBitmapUntilSomethingChanges) {
    const QString png = WriteFile(Dir, QStringLiteral("quarter.png"), QuarterPng());
    auto label = MakeLabel(50_mm, 40_mm);
    TLabelPic* pic = AddItem<TLabelPic>(*label);
    ASSERT_TRUE(pic->LoadImageFromFile(png));
    Design(*label);
    // An unchanged cacheKey means the bitmap was reused and not rebuilt.
    const qint64 first = pic->bits.cacheKey();
    Design(*label);
    EXPECT_EQ(pic->bits.cacheKey(), first);
    pic->FIsBlack = true;
    Design(*label);
    EXPECT_EQ(pic->bits.format(), QImage::Format_Mono);
    const qint64 black = pic->bits.cacheKey();
    // Widening the box to 21 mm forces a new bitmap, and the ink quarter now ends at 10 + 10.5 =
    // 20.5 mm.
    pic->SetRight(pic->Right() + 1_mm);
    const QImage design = Design(*label);
    EXPECT_NE(pic->bits.cacheKey(), black);
    EXPECT_TRUE(
        Near(InkBox(design), DesignRect(*label, BoxL, BoxT, 20_mm + Fixed4::FromMM(0.5), 16_mm), Tolerance));
}

TEST_F(PictureDraw, AJustShowPictureIsDrawnButNeitherPreviewedNorPrinted) {
    const QString png = WriteFile(Dir, QStringLiteral("quarter.png"), QuarterPng());
    const QString pdf = WriteFile(Dir, QStringLiteral("quarter.pdf"), MakePdf());
    for (bool isPdf : {false, true}) {
        auto label = MakeLabel(50_mm, 40_mm);
        if (isPdf) {
            TLabelPdf* item = AddItem<TLabelPdf>(*label);
            item->LoadImageFromFile(pdf);
            item->FIsJustShow = true;
        } else {
            TLabelPic* item = AddItem<TLabelPic>(*label);
            ASSERT_TRUE(item->LoadImageFromFile(png));
            item->FIsJustShow = true;
        }
        // For both file kinds the design drawing shows ink but the printed sheet shows none.
        EXPECT_FALSE(InkBox(Design(*label)).isNull()) << isPdf;
        EXPECT_TRUE(InkBox(Print(*label, 300)).isNull()) << isPdf;
    }
}

TEST_F(PictureDraw, AMissingPerRecordFileKeepsThePictureAndLogsOncePerLabel) {
    // The locale matches the language of the log text counted below, and the app provides the log
    // file read there.
    const TKelvoraApp app(QLocale(QLocale::Chinese, QLocale::China));
    const QString topLeft = WriteFile(Dir, QStringLiteral("a.png"), QuarterPng(0));
    const QString bottomRight = WriteFile(Dir, QStringLiteral("b.png"), QuarterPng(2));
    auto label = MakeLabel(50_mm, 40_mm);
    auto para = std::make_unique<TLabelPara>();
    para->Name = QStringLiteral("Path");
    para->Value = topLeft;
    TLabelPara* path = para.get();
    label->AddPara(std::move(para));
    TLabelPic* pic = AddItem<TLabelPic>(*label);
    // From here on, the picture's file comes from the label parameter named Path.
    pic->SetPathPara(QStringLiteral("Path"));

    const TQuarter first = InkQuarter(0), second = InkQuarter(2);
    const QRect firstInk = Expected(*label, 300, first.l, first.t, first.r, first.b);
    EXPECT_TRUE(Near(InkBox(Print(*label, 300)), firstInk, Tolerance));
    EXPECT_EQ(pic->FPathParaValue, topLeft);

    // Once the parameter names a file that does not exist, both prints still show the earlier
    // picture, and FPathParaValue keeps the old path.
    path->Value = Dir.filePath(QStringLiteral("missing.png"));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(Near(InkBox(Print(*label, 300)), firstInk, Tolerance)) << i;
    EXPECT_EQ(pic->FPathParaValue, topLeft);
    QFile log(TKelvoraApp::Log()->GetFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The two prints with the missing file leave exactly two entries of the message.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("该图像文件不存在")), 2);

    // The design canvas also follows the parameter, silently.
    path->Value = bottomRight;
    // The file inked at the bottom-right moves the design ink to the box's bottom-right quarter,
    // and the print follows it.
    EXPECT_TRUE(
        Near(InkBox(Design(*label)), DesignRect(*label, second.l, second.t, second.r, second.b), Tolerance));
    EXPECT_TRUE(Near(InkBox(Print(*label, 300)),
                     Expected(*label, 300, second.l, second.t, second.r, second.b), Tolerance));
}

// An enhanced metafile of 100 x 100 logical units whose left half is a black rectangle.
QByteArray LeftHalfEmf() {
    QByteArray records, header, eof;
    auto put = [](QByteArray& to, quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        to.append(bytes, 4);
    };
    put(records, 37), put(records, 12), put(records, 0x80000004); // select the stock black brush
    put(records, 43), put(records, 24);                           // rectangle
    // These four values give the left half: 0..50 across and 0..100 down in the 100-unit space.
    for (quint32 v : {0u, 0u, 50u, 100u})
        put(records, v);
    for (quint32 v : {14u, 20u, 0u, 16u, 20u})
        put(eof, v);
    for (quint32 v : {1u, 88u, 0u, 0u, 99u, 99u, 0u, 0u, 2540u, 2540u, 0x464D4520u, 0x10000u})
        put(header, v);
    // The header is 22 four-byte values, 88 bytes, so this is the length of the whole file:
    // header, records and end record.
    put(header, quint32(88 + records.size() + eof.size()));
    put(header, 4);
    put(header, 1); // handles, reserved
    for (quint32 v : {0u, 0u, 0u, 100u, 100u, 25u, 25u})
        put(header, v);
    return header + records + eof;
}

TEST_F(PictureDraw, DrawingsAndMetafilesFillTheBox) {
    // A 20 x 10 drawing whose black square fills its left half.
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
        "<rect width='10' height='10'/></svg>";
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {{"left.svg", svg}, {"left.emf", LeftHalfEmf()}};
    for (const auto& c : cases) {
        auto label = MakeLabel(50_mm, 40_mm, 3, 203);
        TLabelPic* pic = AddItem<TLabelPic>(*label);
        ASSERT_TRUE(pic->LoadImageFromFile(WriteFile(Dir, QString::fromLatin1(c.Name), c.Bytes))) << c.Name;
        // Neither drawing leaves a raster copy in img.
        EXPECT_TRUE(pic->img.isNull());
        // Both formats ink the box's left half, 10..20 mm across and the full 8..24 mm down, on a
        // sheet turned three quarters at 203 dpi.
        EXPECT_TRUE(
            Near(InkBox(Print(*label, 203)), Expected(*label, 203, BoxL, BoxT, 20_mm, BoxB), Tolerance))
            << c.Name;
    }
}

TEST_F(PictureDraw, BlackAndWhiteLeavesOnlyPureBlackAndWhite) {
    QImage greyImage(40, 40, QImage::Format_RGB32);
    greyImage.fill(QColor(90, 90, 90));
    // The left half is grey 90 and the right half grey 190; against the threshold of 128 only the
    // left half counts as dark.
    QPainter(&greyImage).fillRect(20, 0, 20, 40, QColor(190, 190, 190));
    QByteArray greyPng;
    QBuffer buffer(&greyPng);
    buffer.open(QIODevice::WriteOnly);
    greyImage.save(&buffer, "PNG");
    const QString png = WriteFile(Dir, QStringLiteral("grey.png"), greyPng);
    const QString pdf = WriteFile(Dir, QStringLiteral("grey.pdf"), MakePdf(QSizeF(105, 148), 90));
    for (bool isPdf : {false, true})
        for (int sheet : {0, 1}) {
            auto label = MakeLabel(50_mm, 40_mm, sheet, 300);
            if (isPdf) {
                TLabelPdf* item = AddItem<TLabelPdf>(*label);
                item->LoadImageFromFile(pdf);
                item->FIsBlack = true;
            } else {
                TLabelPic* item = AddItem<TLabelPic>(*label);
                ASSERT_TRUE(item->LoadImageFromFile(png));
                item->FIsBlack = true;
            }
            const QImage printed = Print(*label, 300);
            const QRect box = Expected(*label, 300, BoxL, BoxT, BoxR, BoxB);
            // Each pixel in the box must be exactly black or white, on both an unturned and a
            // quarter-turned sheet.
            EXPECT_TRUE(OnlyBlackAndWhite(printed, box)) << isPdf << sheet;
            // The dark grey turns black.
            EXPECT_GT(DarkPixels(printed, box), box.width() * box.height() / 3) << isPdf << sheet;
        }
}

TEST_F(PictureDraw, ButtonFullGivesTheLabelAndTheSheetThePageSize) {
    const QString pdf = WriteFile(Dir, QStringLiteral("a4.pdf"), MakePdf(QSizeF(210, 297)));
    auto label = MakeLabel(50_mm, 40_mm);
    TLabelPdf* page = AddItem<TLabelPdf>(*label);
    page->LoadImageFromFile(pdf);
    // Per the checks below, the item takes the PDF page's size at the origin, and the label and
    // its paper take the same size.
    page->ButtonFull();
    // The writer keeps page sizes in whole points.
    const Fixed4 tolerance = Fixed4::FromMM(0.2);
    for (Fixed4 width : {page->Width(), label->FWidth, label->FPaperWidth})
        EXPECT_LE(std::abs((width - 210_mm).Count()), tolerance.Count());
    for (Fixed4 height : {page->Height(), label->FHeight, label->FPaperHeight})
        EXPECT_LE(std::abs((height - 297_mm).Count()), tolerance.Count());
    EXPECT_EQ(page->Left(), Fixed4());
    EXPECT_EQ(page->Top(), Fixed4());
    EXPECT_EQ(label->FWidth, page->Width());
    EXPECT_EQ(label->FPaperHeight, page->Height());

    // Reset size keeps the place; the proportions follow the page.
    page->OffsetTo(5_mm, 5_mm);
    page->SetWidth(30_mm);
    page->SetHeight(30_mm);
    // Reset brings back the page's own 297 mm height but keeps the 5 mm offset.
    page->ButtonResetSize();
    EXPECT_EQ(page->Left(), 5_mm);
    EXPECT_LE(std::abs((page->Height() - 297_mm).Count()), tolerance.Count());
    page->SetHeight(29_mm + Fixed4::FromMM(0.7));
    // The width follows the height by the page's proportions: 29.7 x 210 / 297 = 21 mm.
    page->SyncWidth();
    EXPECT_LE(std::abs((page->Width() - 21_mm).Count()), Fixed4::FromMM(0.02).Count());
}

TEST_F(PictureDraw, AFileThatIsNoPdfThrowsAndKeepsThePage) {
    const QString pdf = WriteFile(Dir, QStringLiteral("quarter.pdf"), MakePdf());
    // The file starts like a PDF but holds no document.
    const QString junk = WriteFile(Dir, QStringLiteral("junk.pdf"), "%PDF-1.4 this is not a document");
    auto label = MakeLabel(50_mm, 40_mm);
    TLabelPdf* page = AddItem<TLabelPdf>(*label);
    page->LoadImageFromFile(pdf);
    const QByteArray before = page->bts;
    // Both a file that fails to parse and one that does not exist must throw an EKelvoraError
    // naming the path. Neither may change the loaded bytes or the open state.
    for (const QString& bad : {junk, Dir.filePath(QStringLiteral("missing.pdf"))}) {
        try {
            page->LoadImageFromFile(bad);
            ADD_FAILURE() << bad.toStdString();
        } catch (const EKelvoraError& error) {
            EXPECT_TRUE(error.Message().contains(bad)) << error.Message().toStdString();
        }
        EXPECT_EQ(page->bts, before);
        EXPECT_TRUE(page->IsOpen());
    }
    const TQuarter q = InkQuarter(0);
    EXPECT_TRUE(Near(InkBox(Print(*label, 300)), Expected(*label, 300, q.l, q.t, q.r, q.b), Tolerance));
}

TEST_F(PictureDraw, ACopyShowsThePageAfterItsSourceIsGone) {
    const QString pdf = WriteFile(Dir, QStringLiteral("quarter.pdf"), MakePdf());
    auto label = MakeLabel(50_mm, 40_mm);
    std::unique_ptr<TLabelItem> copy;
    {
        // The source is destroyed at the end of this scope, so the copy must hold its own page
        // data.
        TLabelPdf source(label.get());
        source.SetLeft(BoxL), source.SetTop(BoxT), source.SetRight(BoxR), source.SetBottom(BoxB);
        source.LoadImageFromFile(pdf);
        source.FAngle = 2;
        source.FIsBlack = true;
        copy = source.Copy();
    }
    auto* page = dynamic_cast<TLabelPdf*>(copy.get());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsOpen());
    EXPECT_EQ(page->FAngle, 2);
    EXPECT_FALSE(page->bits.isNull());
    label->AppendItem(std::move(copy));
    // The copy keeps angle 2, so the ink sits in the bottom-right quarter, and it lands 5 mm right
    // of and below the source's box.
    const TQuarter q = InkQuarter(2);
    EXPECT_TRUE(Near(InkBox(Print(*label, 300)),
                     Expected(*label, 300, q.l + 5_mm, q.t + 5_mm, q.r + 5_mm, q.b + 5_mm), Tolerance));
}

TEST(IconLibrary, TwentyTwoCategoriesInOrderWhoseIconsAllRender) {
    const QStringList expected = {
        QStringLiteral("办公"), QStringLiteral("单位"), QStringLiteral("公共"), QStringLiteral("警告"),
        QStringLiteral("禁止"), QStringLiteral("电力"), QStringLiteral("通信"), QStringLiteral("包装"),
        QStringLiteral("生活"), QStringLiteral("音乐"), QStringLiteral("天气"), QStringLiteral("上下标"),
        QStringLiteral("符号"), QStringLiteral("形状"), QStringLiteral("安全"), QStringLiteral("标点"),
        QStringLiteral("希腊"), QStringLiteral("次序"), QStringLiteral("食物"), QStringLiteral("动物"),
        QStringLiteral("手机"), QStringLiteral("数字")};
    ASSERT_EQ(TIconLibrary::CategoryNames(), expected);
    // Indices outside 0..21 give an empty list rather than failing.
    EXPECT_TRUE(TIconLibrary::Icons(-1).isEmpty());
    EXPECT_TRUE(TIconLibrary::Icons(22).isEmpty());
    for (int k = 0; k < TIconLibrary::CategoryCount(); ++k) {
        const QStringList icons = TIconLibrary::Icons(k);
        // A full shelf in every category, no icon twice.
        EXPECT_GE(icons.size(), 10) << k;
        EXPECT_EQ(QSet<QString>(icons.begin(), icons.end()).size(), icons.size()) << k;
        for (int i = 0; i < icons.size(); ++i) {
            // Each icon is SVG text; it must parse and show more than 40 pixels darker than 200 on
            // a white 64 x 64 image.
            QSvgRenderer renderer(icons[i].toUtf8());
            ASSERT_TRUE(renderer.isValid()) << k << " " << i;
            QImage image(64, 64, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            EXPECT_GT(DarkPixels(image, image.rect(), 200), 40) << k << " " << i;
            // Seen through a window wider than the grid, nothing lies outside
            // it: a picture item would cut such a drawing off.
            renderer.setViewBox(QRectF(-16, -16, 96, 96));
            // The view box spans -16..80, so 96 units are drawn onto 96 pixels and the 0..64 grid
            // lands at pixels 16..79. Any dark pixel outside QRect(16, 16, 64, 64) would lie
            // beyond the grid.
            QImage wide(96, 96, QImage::Format_RGB32);
            wide.fill(Qt::white);
            QPainter widePainter(&wide);
            renderer.render(&widePainter);
            widePainter.end();
            EXPECT_EQ(DarkPixels(wide, wide.rect(), 200) - DarkPixels(wide, QRect(16, 16, 64, 64), 200), 0)
                << k << " " << i;
        }
    }

    TLabelPic pic(nullptr);
    // Applying an icon stores the file type svg and the icon's text as the data, and builds a
    // bitmap that is more than half dark.
    TIconLibrary::ApplyIcon(pic, TIconLibrary::Icons(13).first());
    EXPECT_EQ(pic.FFileType, u"svg");
    EXPECT_EQ(QString::fromUtf8(pic.FImageData), TIconLibrary::Icons(13).first());
    ASSERT_FALSE(pic.bits.isNull());
    EXPECT_GT(DarkPixels(pic.bits, pic.bits.rect()), pic.bits.width() * pic.bits.height() / 2);
}

} // namespace

// A box as large as a file can state (about 200 m a side) gets a bitmap of a
// size the memory holds, of the box's shape, instead of terabytes.
TEST(PictureBitsBox, ABoxBeyondAnyLabelGetsABoundedBitmapOfItsShape) {
    // At 2400 dpi, about 94.5 pixels per mm, this box would need roughly 18.9 million by 9.4
    // million pixels.
    const Fixed4 huge = Fixed4::FromMM(200000);
    const QSize size = TPictureBits::BoxSize(huge, Fixed4::FromMM(100000), 2400 / 25.4);
    EXPECT_LE(double(size.width()) * size.height(), TPictureBits::MaxPixels);
    // The 2:1 shape must hold within 1%. The 50 x 30 mm box below gives 590.6 x 354.3 pixels at
    // 300 dpi, rounded to 591 x 354.
    EXPECT_NEAR(double(size.width()) / size.height(), 2.0, 0.01);
    // A label-sized box is untouched.
    EXPECT_EQ(TPictureBits::BoxSize(Fixed4::FromMM(50), Fixed4::FromMM(30), 300 / 25.4), QSize(591, 354));
}
