/*
 * Checks that linear (TLabelBar1D) and 2D (TLabelBar2D) barcode items draw inside their boxes, on
 * the design canvas and in printed images, and that what is drawn decodes to the expected text.
 * Each test builds a label with MakeLabel, appends items, renders it with Print at a given dpi or
 * with Design, and compares the ink that InkBox, DarkPixels or red-pixel counts find against the
 * pixel box Expected or TItemDrawing::Box gives for the item's edges. Other tests drive 2D sizing,
 * the QR quiet zone, PDF417 width, copying, and the bitmap kept in the month's log folder per
 * print, with TClock frozen where file names depend on time.
 */
#include "RenderSupport.h"

#include "app/Log.h"
#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "items/PrintCopies.h"
#include "model/LabelPrint.h"
#include "platform/Clock.h"
#include "platform/HomeFolder.h"
#include "platform/XmlNode.h"
#include "symbols/BarcodeType.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace TRenderTest;

// Where a symbol's ink lies against its box.
enum class TInk {
    FillsBox,  // every edge of the box
    AlongBox,  // the bars' ends, inside the box
    BeyondBox, // digits printed outside the box (checked on their own)
};

// One item on the fixture label: the item, the text a reader must get from it, and how its ink
// should sit against its box.
struct TPlaced {
    TLabelItem* item;
    QString decoded; // what a reader gets back
    TInk ink;
};

// Six barcodes on one label, each in its own 50 mm cell, all turned by the
// same item rotation; linear boxes stand upright when the rotation is odd.
class TBarcodeLabel {
public:
    // The label is 100 by 150 mm, turned by sheet; six 50 mm cells in two columns and three rows
    // hold one item each.
    TBarcodeLabel(int sheet, int rotation) : Label(MakeLabel(100_mm, 150_mm, sheet)) {
        // Odd rotations are quarter turns, so a linear box is laid out 14 mm wide and 40 mm tall
        // instead of 40 by 14.
        const bool odd = rotation % 2 == 1;
        auto linear = [&](int cell, int type, const QString& text, const QString& decoded, TInk ink) {
            auto bar = std::make_unique<TLabelBar1D>(Label.get());
            bar->SetBarcodeType(type);
            bar->FRotation = rotation;
            bar->SetText(text);
            Place(*bar, cell, odd ? 14_mm : 40_mm, odd ? 40_mm : 14_mm);
            Items.push_back({Label->AppendItem(std::move(bar)), decoded, ink});
        };
        auto square = [&](int cell, int type, const QString& text) {
            auto bar = std::make_unique<TLabelBar2D>(Label.get());
            bar->FBarcodeType = uint8_t(type);
            bar->FRotation = rotation;
            bar->SetText(text);
            // PDF417 is wide: 36 mm along its rows, the other side fitted.
            Place(*bar, cell, type == 0 && !odd ? 36_mm : 18_mm, type == 0 && odd ? 36_mm : 18_mm);
            // The side across the rows is the one recomputed: the width when turned, the height
            // when not.
            if (type == 0 && odd)
                bar->AdjustWidth();
            else if (type == 0)
                bar->AdjustHeight();
            Items.push_back({Label->AppendItem(std::move(bar)), text, TInk::FillsBox});
        };
        linear(0, bcCode128, QStringLiteral("Kelvora-128"), QStringLiteral("Kelvora-128"), TInk::AlongBox);
        // Twelve digits go in and thirteen come back, with check digit 7: weights 1 and 3 give
        // 5+27+0+3+2+9+4+3+2+9+4+15 = 83, and 10 - 3 = 7.
        linear(1, bcCodeEAN13, QStringLiteral("590123412345"), QStringLiteral("5901234123457"),
               TInk::BeyondBox);
        // The "[#<FUC1>#]" marker is not in the decoded text; only the digits after it come back.
        linear(2, bcCodeEAN128, QStringLiteral("[#<FUC1>#]0109501101530003"),
               QStringLiteral("0109501101530003"), TInk::AlongBox);
        square(3, 2, QStringLiteral("https://example.com/QR?x=1"));
        square(4, 1, QStringLiteral("DM 0123456789"));
        square(5, 0, QStringLiteral("PDF417 Kelvora"));
    }

    std::unique_ptr<TLabelPrint> Label;
    std::vector<TPlaced> Items;

private:
    static void Place(TLabelItem& item, int cell, Fixed4 w, Fixed4 h) {
        // Each item starts 5 mm inside its cell: cell 3 has column 3 % 2 = 1 and row 3 / 2 = 1, so
        // its box starts at 55, 55 mm.
        const Fixed4 l = 50_mm * (cell % 2) + 5_mm, t = 50_mm * (cell / 2) + 5_mm;
        item.SetLeft(l);
        item.SetTop(t);
        item.SetRight(l + w);
        item.SetBottom(t + h);
    }
};

QRect ExpectedBox(const TLabelPrint& label, double dpi, const TLabelItem& item) {
    return Expected(label, dpi, item.Left(), item.Top(), item.Right(), item.Bottom());
}

TEST(BarcodeItemDraw, EveryItemPrintsReadablyInItsBoxAtEverySheetRotation) {
    // Four sheet turns, two resolutions and three item rotations: 24 prints of six items each.
    for (int sheet = 0; sheet < 4; ++sheet)
        for (double dpi : {203.0, 300.0})
            for (int rotation : {0, 1, 2}) {
                TBarcodeLabel fixture(sheet, rotation);
                const QImage image = Print(*fixture.Label, dpi);
                // 5 mm in pixels, about 40 at 203 dpi and 59 at 300; items sit 5 mm inside 50 mm
                // cells, so the widened areas of neighbours at most meet at the cell border.
                const int margin = TDevice::Round(5 * dpi / 25.4);
                for (const TPlaced& placed : fixture.Items) {
                    const QRect expected = ExpectedBox(*fixture.Label, dpi, *placed.item);
                    const QRect around = expected.adjusted(-margin, -margin, margin, margin) & image.rect();
                    const QString where = QStringLiteral("%1 sheet %2 dpi %3 rotation %4")
                                              .arg(placed.item->KindName())
                                              .arg(sheet)
                                              .arg(dpi)
                                              .arg(rotation);
                    // A failed decode becomes an empty text, so it fails the comparison with the
                    // location in the message.
                    EXPECT_EQ(Decode(image.copy(around)).value_or(QString()), placed.decoded)
                        << where.toStdString();
                    const QRect ink = InkBox(image, around);
                    // BeyondBox items get only the decode check here; where their digits lie is
                    // checked in the EAN-13 test.
                    if (placed.ink == TInk::FillsBox) {
                        EXPECT_TRUE(Near(ink, expected, 1)) << where.toStdString();
                    } else if (placed.ink == TInk::AlongBox) {
                        // Bars reach the box's edges along the symbol; the text
                        // stays inside it.
                        EXPECT_TRUE(expected.adjusted(-1, -1, 1, 1).contains(ink)) << where.toStdString();
                        // Sheet turn and item rotation add up: an even sum leaves the bars running
                        // along the image's x axis, an odd one along y.
                        const bool alongX = (sheet + rotation) % 2 == 0;
                        // Only the ink's extent along the symbol is compared, flattened to a
                        // one-pixel strip, against the box's full length.
                        const QRect flat = alongX ? QRect(ink.left(), expected.top(), ink.width(), 1)
                                                  : QRect(expected.left(), ink.top(), 1, ink.height());
                        const QRect want = alongX
                                               ? QRect(expected.left(), expected.top(), expected.width(), 1)
                                               : QRect(expected.left(), expected.top(), 1, expected.height());
                        EXPECT_TRUE(Near(flat, want, 1)) << where.toStdString();
                    }
                }
            }
}

// The first printed pixel along the symbol and the extent, for a box cut to
// whole modules.
TEST(BarcodeItemDraw, PrintOptimisationKeepsTheStartEdgeAndWholeModules) {
    // At 300 dpi, 20 mm is 236 pixels and 5 mm is 59; with 90 modules, 236 / 90 cut to 2 pixels
    // per module gives 180, and 59 / 90 still gets 1 pixel, giving 90.
    const struct {
        int rotation;
        Fixed4 length; // along the symbol
        int extent;    // printed pixels along the symbol at 300 dpi
    } cases[] = {
        {0, 20_mm, 180}, // 236 px: two pixels per module
        {0, 5_mm, 90},   // 59 px: one pixel per module, wider than the box
        {1, 20_mm, 180}, {2, 20_mm, 180}, {3, 20_mm, 180},
    };
    for (const auto& c : cases) {
        auto label = MakeLabel(60_mm, 60_mm);
        auto bar = std::make_unique<TLabelBar1D>(label.get());
        bar->FPrintBetter = true;
        bar->FRotation = c.rotation;
        const bool odd = c.rotation % 2 == 1;
        bar->SetLeft(20_mm);
        bar->SetTop(20_mm);
        // Odd rotations stand the box upright: 10 mm across, the tested length down the page.
        bar->SetRight(20_mm + (odd ? 10_mm : c.length));
        bar->SetBottom(20_mm + (odd ? c.length : 10_mm));
        TLabelItem* item = label->AppendItem(std::move(bar));
        const QImage image = Print(*label, 300);
        const QRect box = ExpectedBox(*label, 300, *item);
        const QRect ink = InkBox(image);
        const int along = odd ? ink.height() : ink.width();
        EXPECT_EQ(along, c.extent) << c.rotation;
        // The symbol keeps the edge where it starts.
        switch (c.rotation) {
        // Rotation 0 starts the symbol at the box's left edge, 1 at its bottom, 2 at its right and
        // 3 at its top.
        case 0:
            EXPECT_EQ(ink.left(), box.left());
            break;
        case 1:
            EXPECT_EQ(ink.bottom(), box.bottom());
            break;
        case 2:
            EXPECT_EQ(ink.right(), box.right());
            break;
        default:
            EXPECT_EQ(ink.top(), box.top());
            break;
        }
        // An item whose text was never set decodes as "1234567890".
        EXPECT_EQ(Decode(image).value_or(QString()), QStringLiteral("1234567890")) << c.rotation;
    }
}

// Every module of the 20 mm symbol is two pixels: the text band, cut with the
// bars, centres its text over 180 pixels, not over the 236 of the box.
TEST(BarcodeItemDraw, TheTextBandFollowsTheCutBox) {
    // The item keeps its default position and size.
    auto label = MakeLabel(60_mm, 40_mm);
    auto bar = std::make_unique<TLabelBar1D>(label.get());
    bar->FPrintBetter = true;
    TLabelItem* item = label->AppendItem(std::move(bar));
    const QImage image = Print(*label, 300);
    const QRect box = ExpectedBox(*label, 300, *item);
    const int H = TDevice::TruncLength(TLabelBar1D::DefaultFontHeight, 300 / 25.4);
    // The band is the box's bottom H + 2 rows but only its first 180 columns; text centred over
    // the full 236 would sit at left + 118, 28 pixels off the 90 checked below.
    const QRect band(box.left(), box.bottom() + 1 - H - 2, 180, H + 2);
    const QRect text = InkBox(image, band);
    ASSERT_FALSE(text.isNull());
    EXPECT_NEAR(text.center().x(), box.left() + 90, 3);
}

// A new item: centred text in the bottom font height plus two pixels, the
// band's side turning with the item's rotation.
TEST(BarcodeItemDraw, TheHumanReadableTextLiesAlongTheBottomOfTheBars) {
    // Each quarter turn moves the text band to another side of the box.
    for (int rotation = 0; rotation < 4; ++rotation) {
        auto label = MakeLabel(60_mm, 60_mm);
        auto bar = std::make_unique<TLabelBar1D>(label.get());
        bar->FRotation = rotation;
        const bool odd = rotation % 2 == 1;
        bar->SetLeft(10_mm);
        bar->SetTop(10_mm);
        bar->SetRight(odd ? 20_mm : 40_mm);
        bar->SetBottom(odd ? 40_mm : 20_mm);
        TLabelItem* item = label->AppendItem(std::move(bar));
        const QImage image = Design(*label);
        const QRect box = TItemDrawing::Box(*item, Fixed4(), Fixed4(), 300 / 25.4, 300 / 25.4);
        const int H = TDevice::TruncLength(TLabelBar1D::DefaultFontHeight, 300 / 25.4);
        QRect band, bars;
        // The band lies along the box's bottom at rotation 0, right at 1, top at 2 and left at 3,
        // H + 2 pixels deep; the bars fill the rest.
        switch (rotation) {
        case 0:
            band = box.adjusted(0, box.height() - H - 2, 0, 0);
            bars = box.adjusted(0, 0, 0, -H - 2);
            break;
        case 1:
            band = box.adjusted(box.width() - H - 2, 0, 0, 0);
            bars = box.adjusted(0, 0, -H - 2, 0);
            break;
        case 2:
            band = box.adjusted(0, 0, 0, -(box.height() - H - 2));
            bars = box.adjusted(0, H + 2, 0, 0);
            break;
        default:
            band = box.adjusted(0, 0, -(box.width() - H - 2), 0);
            bars = box.adjusted(H + 2, 0, 0, 0);
            break;
        }
        // Bars run right up to the band; inside it only the digits show.
        EXPECT_EQ(InkBox(image, bars), bars) << rotation;
        const QRect text = InkBox(image, band);
        ASSERT_FALSE(text.isNull()) << rotation;
        EXPECT_GT(DarkPixels(image, band), 0);
        // Under a third of the band may be dark, so bars running into it would show as too much
        // ink.
        EXPECT_LT(DarkPixels(image, band), band.width() * band.height() / 3) << rotation;
        EXPECT_NEAR(text.center().x(), band.center().x(), 3) << rotation;
        // For even rotations y runs across the text line, where the digits' ink may sit up to H
        // off centre; for odd ones y runs along the text and 3 pixels apply.
        EXPECT_NEAR(text.center().y(), band.center().y(), odd ? 3 : H) << rotation;
    }
}

TEST(BarcodeItemDraw, ContentThatCannotBeEncodedShowsTheErrorInsteadOfBars) {
    const struct {
        int type;
        const char* text;
    } cases[] = {
        {bcCode39, "lower case"}, {bcCodeEAN128C, "[#<FUC1>#]0102"}, // the function character is no digit
    };
    for (const auto& c : cases) {
        auto label = MakeLabel(60_mm, 30_mm);
        auto bar = std::make_unique<TLabelBar1D>(label.get());
        bar->SetBarcodeType(c.type);
        bar->SetText(QString::fromUtf8(c.text));
        // CheckContent must refuse each text before it is drawn.
        ASSERT_FALSE(bar->CheckContent()) << c.text;
        TLabelItem* item = label->AppendItem(std::move(bar));
        const QImage image = Design(*label);
        const QRect box = TItemDrawing::Box(*item, Fixed4(), Fixed4(), 300 / 25.4, 300 / 25.4);
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isNull()) << c.text;
        EXPECT_TRUE(box.contains(ink)) << c.text;
        // One line of text in the middle, no bars from top to bottom.
        EXPECT_LT(ink.height(), box.height() / 2) << c.text;
        EXPECT_NEAR(ink.center().y(), box.center().y(), 8) << c.text;
        // Nothing decodes, so the message replaced the bars rather than sitting beside them.
        EXPECT_FALSE(Decode(image).has_value()) << c.text;
    }
}

TEST(BarcodeItemDraw, Ean13PrintsItsFirstDigitBeforeTheBarsAndGuardsBelowTheDigits) {
    for (int sheet = 0; sheet < 4; ++sheet) {
        auto label = MakeLabel(60_mm, 40_mm, sheet);
        auto bar = std::make_unique<TLabelBar1D>(label.get());
        bar->SetBarcodeType(bcCodeEAN13);
        bar->SetText(QStringLiteral("590123412345"));
        // Only left and right are set: a 30 mm long symbol with the default top and height.
        bar->SetLeft(15_mm);
        bar->SetRight(45_mm);
        TLabelItem* item = label->AppendItem(std::move(bar));
        const QImage image = Print(*label, 300);
        const QRect box = ExpectedBox(*label, 300, *item);
        const QRect ink = InkBox(image);
        EXPECT_EQ(Decode(image).value_or(QString()), QStringLiteral("5901234123457")) << sheet;
        // The "5" lies before the symbol's start edge, as seen on the sheet.
        const int H = TDevice::TruncLength(TLabelBar1D::DefaultFontHeight, 300 / 25.4);
        // One pixel of slack on every side for rounding of the box edges.
        const QRect box2 = box.adjusted(-1, -1, 1, 1);
        switch (sheet) {
        case 0:
            // Sheet 0: the ink starts more than a quarter font height before the box's left edge,
            // but no more than H before it; sheets 1 to 3 move this overhang to the bottom, right
            // and top.
            EXPECT_LT(ink.left(), box.left() - H / 4);
            EXPECT_TRUE(box2.adjusted(-H, 0, 0, 0).contains(ink));
            break;
        case 1:
            EXPECT_GT(ink.bottom(), box.bottom() + H / 4);
            EXPECT_TRUE(box2.adjusted(0, 0, 0, H).contains(ink));
            break;
        case 2:
            EXPECT_GT(ink.right(), box.right() + H / 4);
            EXPECT_TRUE(box2.adjusted(0, 0, H, 0).contains(ink));
            break;
        default:
            EXPECT_LT(ink.top(), box.top() - H / 4);
            EXPECT_TRUE(box2.adjusted(0, -H, 0, 0).contains(ink));
            break;
        }
        if (sheet == 0) {
            // The start guard (module 0) and the centre guard (module 46) run
            // down to the box's bottom; the digit groups beside them do not.
            const double module = box.width() / 95.0;
            // Sampled at each module's middle over the box's last three rows: the start, centre
            // and end guards (0, 46, 94) are dark in all three.
            for (int m : {0, 46, 94})
                EXPECT_EQ(
                    DarkPixels(image, QRect(box.left() + int((m + 0.5) * module), box.bottom() - 2, 1, 3)), 3)
                    << m;
            // Module 20 lies in the left digit group, whose bars stop above the digits, so at
            // least one bottom pixel is light.
            const int group = box.left() + int(20 * module);
            EXPECT_LT(DarkPixels(image, QRect(group, box.bottom() - 2, 1, 3)), 3);
        }
    }
}

TEST(BarcodeItemDraw, ANewQRItemMeasures84UnitsAndKeepsItsAspect) {
    TLabelPrint doc;
    TLabelBar2D qr(&doc);
    // 84 units is 21 modules of 4, shown as a 10 mm square.
    EXPECT_EQ(qr.RealBounds(), QRectF(0, 0, 84, 84));
    EXPECT_EQ(qr.Width(), 10_mm);
    EXPECT_EQ(qr.Height(), 10_mm);

    // A corner drag to 30 x 20 mm ends square on the shorter side.
    qr.StartSizing(qr.Right(), qr.Bottom());
    qr.SetRight(qr.Left() + 30_mm);
    qr.SetBottom(qr.Top() + 20_mm);
    qr.StopSizing();
    EXPECT_EQ(qr.Width(), 20_mm);
    EXPECT_EQ(qr.Height(), 20_mm);

    // Keyboard sizing keeps the aspect too.
    qr.SizingRight_d(Fixed4::FromCount(-26000), Fixed4());
    EXPECT_EQ(qr.Width(), Fixed4::FromCount(174000));
    EXPECT_EQ(qr.Height(), 17_mm);
    // Shrinking 20 mm from 17 mm would go below zero; both sides stop at 1 mm.
    qr.SizingBottom_d(Fixed4(), -20_mm);
    EXPECT_EQ(qr.Height(), 1_mm);
    EXPECT_EQ(qr.Width(), 1_mm);
}

TEST(BarcodeItemDraw, AQRQuietZoneOutsideZeroTo100LeavesTheOneBefore) {
    // Version 1 has 21 modules of 4 units; a quiet zone of q adds 2q modules.
    auto side = [](int quiet) { return QRectF(0, 0, (21 + 2 * quiet) * 4, (21 + 2 * quiet) * 4); };
    auto label = MakeLabel(40_mm, 40_mm);
    auto own = std::make_unique<TLabelBar2D>(label.get());
    TLabelBar2D& qr = *own;
    label->AppendItem(std::move(own));
    qr.SetLeft(5_mm), qr.SetTop(5_mm), qr.SetRight(35_mm), qr.SetBottom(35_mm);
    qr.FQRQuietZone = 4;
    EXPECT_EQ(qr.RealBounds(), side(4));
    for (const int ignored : {101, 150, -1}) {
        qr.FQRQuietZone = ignored;
        EXPECT_EQ(qr.RealBounds(), side(4)) << ignored;
    }
    // 100 is taken: 221 modules, 884 units.
    qr.FQRQuietZone = 100;
    EXPECT_EQ(qr.RealBounds(), side(100));

    // Read from a file, an out-of-range zone leaves a new item's none: the
    // printed symbol fills its box and reads back.
    TXmlNode node(QStringLiteral("TLabelBar2D"));
    for (const char16_t* edge : {u"Left", u"Top"})
        node.WriteInteger(edge, 5);
    for (const char16_t* extent : {u"Width", u"Height"})
        node.WriteInteger(extent, 30);
    node.WriteString(u"Text", QStringLiteral("1234567890"));
    node.WriteInteger(u"BarcodeType", 2);
    node.WriteInteger(u"QRQuietZone", 150);
    auto loaded = std::make_unique<TLabelBar2D>(label.get());
    loaded->Load4Node(&node);
    // Zone 150 from the file gives zone 0: the bare 84-unit symbol.
    EXPECT_EQ(loaded->RealBounds(), side(0));
    // The label now holds only the loaded item, so all ink in the image is its own.
    label->ClearItems();
    label->AppendItem(std::move(loaded));
    const QImage printed = Print(*label, 300);
    const QRect box = Expected(*label, 300, 5_mm, 5_mm, 35_mm, 35_mm);
    EXPECT_TRUE(Near(InkBox(printed), box, 2));
    EXPECT_EQ(Decode(printed), QStringLiteral("1234567890"));
}

TEST(BarcodeItemDraw, SwitchingToPdf417KeepsTheHeightInWholeMillimetres) {
    TLabelPrint doc;
    TLabelBar2D bar(&doc);
    bar.FBarcodeType = 0;
    bar.SetBarProp();
    bar.AdjustWidth();
    const QRectF real = bar.RealBounds();
    EXPECT_GT(real.width(), real.height());
    EXPECT_EQ(bar.Height(), 10_mm);
    // Whole millimetres: the real width over the real height times the 10 mm height, rounded half
    // to even, so a ratio of 2.25 gives 22 mm.
    EXPECT_EQ(bar.Width().Count() % 10000, 0);
    EXPECT_EQ(bar.Width(), Fixed4::FromWholeMM(RoundHalfEven(real.width() * 10 / real.height())));
}

TEST(BarcodeItemDraw, ACopyHasAViewOfItsOwnAndIsNoCheckField) {
    TLabelPrint doc;
    TLabelBar2D bar(&doc);
    bar.FBarcodeType = 1;
    bar.FIsCheckField = true;
    bar.SetText(QStringLiteral("copied"));
    auto copy = bar.Copy();
    auto* twin = static_cast<TLabelBar2D*>(copy.get());
    // The copy clears the check-field flag, keeps the type and owns a separate ObjBarcode.
    EXPECT_FALSE(twin->FIsCheckField);
    EXPECT_EQ(twin->FBarcodeType, 1);
    EXPECT_NE(&*twin->ObjBarcode, &*bar.ObjBarcode);
    twin->ConfigureView(0);
    EXPECT_EQ(twin->ObjBarcode->GetText(), QStringLiteral("copied"));
}

class BarcodeItemPrintCopy : public ::testing::Test {
protected:
    QString MonthFolder() const {
        // Home folder, Log, then the month from TClock, so a frozen clock fixes the folder.
        return THomeFolder::Path() + QStringLiteral("Log/") +
               TClock::Now().toString(QStringLiteral("yyyy-MM"));
    }
    int Copies() const {
        // Pending copies are flushed first so the count sees every print made so far.
        TPrintCopies::Flush();
        return int(QDir(MonthFolder()).entryList({QStringLiteral("BMP-*.bmp")}, QDir::Files).size());
    }
    // An empty source puts the clock back for later tests.
    void TearDown() override { TClock::SetSource({}); }
};

TEST_F(BarcodeItemPrintCopy, EveryPrintKeepsOneBitmapEvenWithinOneMillisecond) {
    const QDateTime moment(QDate(2024, 5, 6), QTime(7, 8, 9, 10));
    TClock::SetSource([moment] { return moment; });
    auto label = MakeLabel(40_mm, 40_mm);
    label->AppendItem(std::make_unique<TLabelBar2D>(label.get()));
    auto bar1 = std::make_unique<TLabelBar1D>(label.get());
    bar1->SetTop(25_mm);
    bar1->SetBottom(35_mm);
    label->AppendItem(std::move(bar1)); // linear barcodes keep no copy
    Print(*label, 300);
    EXPECT_EQ(Copies(), 1);
    Print(*label, 203);
    // The second print, at the same millisecond, adds a file rather than overwriting the first.
    EXPECT_EQ(Copies(), 2);
    // The moment as year-month-day, hours, minutes and seconds, then three digits of milliseconds:
    // 10 ms gives 010.
    const QImage kept(MonthFolder() + QStringLiteral("/BMP-2024-05-06-070809010.bmp"));
    // 84 by 84 pixels, one per unit of the new symbol, and it decodes to the default text.
    EXPECT_EQ(kept.size(), QSize(84, 84));
    EXPECT_EQ(Decode(kept).value_or(QString()), QStringLiteral("1234567890"));
}

TEST_F(BarcodeItemPrintCopy, ALogFolderThatCannotBeWrittenDoesNotStopThePrint) {
    // A file where the month folder should be.
    QDir().mkpath(THomeFolder::Path() + QStringLiteral("Log"));
    // A plain file at the month folder's path keeps that folder from being created.
    QFile blocker(MonthFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto label = MakeLabel(20_mm, 20_mm);
    label->AppendItem(std::make_unique<TLabelBar2D>(label.get()));
    EXPECT_EQ(Decode(Print(*label, 300)).value_or(QString()), QStringLiteral("1234567890"));
}

bool IsRed(QRgb pixel) {
    // Strong red with little green or blue: the colour the error text is told apart by.
    return qRed(pixel) > 180 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

int RedPixels(const QImage& image, const QRect& rect) {
    int count = 0;
    const QRect area = rect & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += IsRed(image.pixel(x, y));
    return count;
}

// Texts a symbol cannot carry show the encoder's message in the box, on the
// design canvas and on the printed label, and nothing escapes the drawing.
TEST(BarcodeItemDraw, A2DTextThatCannotBeEncodedShowsItsErrorText) {
    const struct {
        int type;
        QString text;
    } cases[] = {
        {0, QString()},
        {1, QString(3000, u'x')},
    };
    for (const auto& c : cases) {
        auto label = MakeLabel(30_mm, 30_mm);
        auto bar = std::make_unique<TLabelBar2D>(label.get());
        bar->FBarcodeType = uint8_t(c.type);
        bar->SetLeft(5_mm);
        bar->SetTop(5_mm);
        bar->SetRight(25_mm);
        bar->SetBottom(25_mm);
        bar->SetText(c.text);
        TLabelItem* item = label->AppendItem(std::move(bar));
        const QRect box = TItemDrawing::Box(*item, Fixed4(), Fixed4(), 300 / 25.4, 300 / 25.4);
        QImage design, printed;
        // Neither render may throw; each must draw the error instead.
        ASSERT_NO_THROW(design = Design(*label)) << c.type;
        ASSERT_NO_THROW(printed = Print(*label, 300)) << c.type;
        for (const QImage& image : {design, printed}) {
            EXPECT_GT(RedPixels(image, box), 0) << c.type;
            // Every red pixel in the whole image lies inside the item's box.
            EXPECT_EQ(RedPixels(image, image.rect()), RedPixels(image, box)) << c.type;
            EXPECT_FALSE(Decode(image).has_value()) << c.type;
        }
    }
}

} // namespace
