/*
 * Tests that text items land where their face, alignment, spacing, refit, shrinking, italic lean
 * and letter spacing put them. Each test prints labels at several rotations and densities and
 * compares the bounding box of the dark pixels with a rectangle worked out from the item's
 * millimetre edges. AddText builds the item, DeviceBox and Place carry a rectangle from the text's
 * own reading frame into label millimetres, and Expected maps those back onto the rotated page.
 * The TextLayout tests call TTextLayout directly on pixel boxes to check wrapping, line counting,
 * anchoring and the floor of auto shrinking.
 */
#include "RenderSupport.h"
#include "items/Canvas.h"
#include "items/LabelText.h"
#include "items/TextLayout.h"

#include <gtest/gtest.h>

#include <array>

using namespace TRenderTest;

namespace {

// Full blocks fill their cells edge to edge, so the ink shows exactly where
// each line was placed.
const QString Blocks6 = QString(6, QChar(0x2588));
const QString Blocks3 = QString(3, QChar(0x2588));
// Two lines of different widths joined by CRLF, so start, centre and end alignment each move the
// lines differently.
const QString TwoLines = Blocks6 + QStringLiteral("\r\n") + Blocks3;
const QString Face = QStringLiteral("DejaVu Sans");
// Label rotations passed to MakeLabel; the auto-small test reads odd ones as swapping the ink's
// width and height.
constexpr int Angles[] = {0, 1, 2, 3};
constexpr int Dpis[] = {203, 300};
// Antialiased glyph edges and the rounding of each edge on the way.
constexpr int Tolerance = 2;

// Auto width and height are switched off so the item keeps exactly the box given; the label takes
// ownership and the returned pointer stays valid only while the label holds the item.
TLabelText* AddText(TLabelPrint& label, Fixed4 l, Fixed4 t, Fixed4 r, Fixed4 b, const QString& value) {
    auto item = std::make_unique<TLabelText>(&label);
    TLabelText* text = item.get();
    text->FFontName = Face;
    text->FFontHeight = 5_mm;
    text->FAutoWidth = false;
    text->FAutoHeight = false;
    text->SetLeft(l);
    text->SetTop(t);
    text->SetRight(r);
    text->SetBottom(b);
    text->SetText(value);
    label.AppendItem(std::move(item));
    return text;
}

// Height is in device pixels, as TCanvas::MeasureText is given it throughout.
TFontRecord Font(int height) {
    TFontRecord font;
    font.FaceName = Face;
    font.Height = height;
    return font;
}

// A rectangle in the text's own frame: u along the reading direction from
// the start edge, v across it from the edge of the first line, in pixels.
struct TSpan {
    // u0 and v0 are inclusive, u1 and v1 exclusive, matching TEdges.
    int u0, u1, v0, v1;
};

// A device rectangle by its edges, r and b exclusive.
struct TEdges {
    int l, t, r, b;
};

// Each edge is mapped on its own at density pixels per millimetre, so the box's pixel width can
// differ by one from the rounded millimetre width.
TEdges DeviceBox(Fixed4 l, Fixed4 t, Fixed4 r, Fixed4 b, double density) {
    return {TDevice::Coord({}, l, density), TDevice::Coord({}, t, density), TDevice::Coord({}, r, density),
            TDevice::Coord({}, b, density)};
}

// Where a span of a text with this face lands on the unrotated sheet, back in
// label millimetres for Expected.
std::array<Fixed4, 4> Place(const TEdges& box, int face, TSpan s, double density) {
    // Maps the reading frame onto the sheet: face 0 reads rightwards with lines going down, face 1
    // reads upwards from the bottom edge with lines going right, face 2 reads leftwards from the
    // right edge with lines going up, face 3 reads downwards with lines going left. For face 1, u
    // 0..100 and v 0..59 give pixels l to l+59 across and b-100 to b down.
    TEdges px;
    switch (face) {
    case 0:
        px = {box.l + s.u0, box.t + s.v0, box.l + s.u1, box.t + s.v1};
        break;
    case 1:
        px = {box.l + s.v0, box.b - s.u1, box.l + s.v1, box.b - s.u0};
        break;
    case 2:
        px = {box.r - s.u1, box.b - s.v1, box.r - s.u0, box.b - s.v0};
        break;
    default:
        px = {box.r - s.v1, box.t + s.u0, box.r - s.v0, box.t + s.u1};
        break;
    }
    // Divides by density to get millimetres again; Expected then reapplies the label's rotation.
    const auto mm = [density](int v) { return Fixed4::FromMM(v / density); };
    return {mm(px.l), mm(px.t), mm(px.r), mm(px.b)};
}

// Used as a search window so InkBox reads only the ink near one expected rectangle and not the
// other line's.
QRect Grown(const QRect& r, int by) {
    return r.adjusted(-by, -by, by, by);
}

TEST(TextDraw, EachLineLiesWhereFaceAndAlignmentPutIt) {
    const Fixed4 l = 10_mm, t = 8_mm, r = 50_mm, b = 36_mm;
    // Pairs of horizontal and vertical alignment; {7, -1} matches neither 1 nor 2 in the ternaries
    // below, so it is expected at the start on both axes.
    const struct { int h, v; } aligns[] = {{0, 0}, {1, 1}, {2, 2}, {2, 0}, {0, 2}, {7, -1}};
    for (int angle : Angles)
        for (int dpi : Dpis)
            for (int face = 0; face < 4; ++face)
                for (const auto& align : aligns) {
                    auto label = MakeLabel(60_mm, 44_mm, angle, dpi);
                    TLabelText* text = AddText(*label, l, t, r, b, TwoLines);
                    text->FCharFace = face;
                    text->FHAlign = align.h;
                    text->FVAlign = align.v;
                    text->FLineSpace = 1_mm;
                    const double density = dpi / 25.4;
                    const TEdges box = DeviceBox(l, t, r, b, density);
                    // L is the run length along the reading direction and D the depth across it;
                    // odd faces swap the box's width and height.
                    const int L = face % 2 ? box.b - box.t : box.r - box.l;
                    const int D = face % 2 ? box.r - box.l : box.b - box.t;
                    const int h = TDevice::TruncLength(5_mm, density);
                    // s is the line pitch, height plus spacing, held as a double so the centring
                    // below keeps its half pixel until Round.
                    const double s = h + TDevice::TruncLength(1_mm, density);
                    const int widths[] = {TCanvas::MeasureText(Font(h), 0, Blocks6).width(),
                                          TCanvas::MeasureText(Font(h), 0, Blocks3).width()};
                    const QImage printed = Print(*label, dpi);
                    const QImage design = angle == 0 ? Design(*label) : QImage();
                    for (int i = 0; i < 2; ++i) {
                        // Centre splits the slack and rounds once; end pushes the run against the
                        // far edge, e.g. L = 472 and width 300 give u = 86 centred, 172 at the
                        // end.
                        const int u = align.h == 1   ? TDevice::Round((L - widths[i]) / 2.0)
                                      : align.h == 2 ? L - widths[i]
                                                     : 0;
                        const int v = align.v == 1   ? TDevice::Round((D - 2 * s) / 2 + i * s)
                                      : align.v == 2 ? TDevice::Round(D - s * (2 - i))
                                                     : TDevice::Round(i * s);
                        const auto e = Place(box, face, {u, u + widths[i], v, v + h}, density);
                        const QRect expected = Expected(*label, dpi, e[0], e[1], e[2], e[3]);
                        // The window is one pixel wider than the tolerance Near allows, so ink
                        // just inside the tolerance is still found.
                        const QRect ink = InkBox(printed, Grown(expected, Tolerance + 1));
                        EXPECT_TRUE(Near(ink, expected, Tolerance))
                            << "angle " << angle << " dpi " << dpi << " face " << face << " align " << align.h
                            << "," << align.v << " line " << i;
                        // Design is rendered only at angle 0, so at other rotations only the
                        // printed page is checked.
                        if (!design.isNull()) {
                            EXPECT_TRUE(
                                Near(InkBox(design, Grown(expected, Tolerance + 1)), expected, Tolerance))
                                << "design dpi " << dpi << " face " << face << " line " << i;
                        }
                    }
                    // Nothing is drawn outside the box.
                    EXPECT_TRUE(
                        Grown(Expected(*label, dpi, l, t, r, b), Tolerance).contains(InkBox(printed)));
                }
}

TEST(TextDraw, RefittedBoxHoldsTheInkAtEveryRotationAndDensity) {
    for (int face = 0; face < 4; ++face)
        for (int dpi : Dpis) {
            for (int angle : Angles) {
                auto label = MakeLabel(60_mm, 60_mm, angle, dpi);
                // Far too small a box: the refit makes it hold the text.
                TLabelText* text = AddText(*label, 20_mm, 20_mm, 22_mm, 22_mm, TwoLines);
                text->FCharFace = face;
                text->FAutoWidth = true;
                text->FAutoHeight = true;
                text->FHAlign = 2;
                // Called after the face and auto flags are set; the expected box is read from the
                // item's edges afterwards, so the refit, not the tiny starting box, decides it.
                text->ChangeSizeByFontSize();
                const QRect expected =
                    Expected(*label, dpi, text->Left(), text->Top(), text->Right(), text->Bottom());
                // The whole two-line block is compared, one pixel looser than a single line.
                EXPECT_TRUE(Near(InkBox(Print(*label, dpi)), expected, Tolerance + 1))
                    << "face " << face << " dpi " << dpi << " angle " << angle;
            }
        }
}

TEST(TextDraw, AutoSmallShrinksTheFontUntilTheTextFits) {
    // Five lines of two blocks each: a block taller than it is wide, checked against the box's
    // height.
    const QString column = QStringList(5, QString(2, QChar(0x2588))).join(QStringLiteral("\r\n"));
    const struct {
        Fixed4 Right, Bottom;
        QString Text;
        int Lines;
    } cases[] = {
        {40_mm, 16_mm, QString(20, QChar(0x2588)), 1},
        {40_mm, 16_mm, column, 5},
        // Too small for any font: drawing still ends, inside the box.
        {Fixed4::FromCount(100100), Fixed4::FromCount(100100), QString(40, QLatin1Char('W')), 0},
    };
    for (const auto& c : cases)
        for (int angle : Angles)
            for (int dpi : Dpis) {
                auto label = MakeLabel(50_mm, 30_mm, angle, dpi);
                TLabelText* text = AddText(*label, 10_mm, 10_mm, c.Right, c.Bottom, c.Text);
                text->FAutoSmall = true;
                const QImage printed = Print(*label, dpi);
                const QRect box = Expected(*label, dpi, 10_mm, 10_mm, c.Right, c.Bottom);
                const QRect ink = InkBox(printed);
                // Null ink is allowed because the too-small case may draw nothing at all.
                EXPECT_TRUE(ink.isNull() || Grown(box, 1).contains(ink)) << c.Lines << " angle " << angle;
                if (c.Lines == 0)
                    continue;
                // The whole block shows: its ink keeps the block's proportions
                // instead of filling the box as a clipped block would.
                ASSERT_FALSE(ink.isNull());
                // The first line's width at height 1000 over 1000 per line gives the block's
                // along-to-across ratio; the column case divides by 5000, so its ink should be
                // about a fifth as long as deep per block width.
                const double aspect =
                    TCanvas::MeasureText(Font(1000), 0, c.Text.section(QStringLiteral("\r\n"), 0, 0))
                        .width() /
                    (1000.0 * c.Lines);
                // Odd rotations turn the reading direction onto the page's vertical axis.
                const int along = angle % 2 ? ink.height() : ink.width();
                const int across = angle % 2 ? ink.width() : ink.height();
                // Pixel sizes rounded at small fonts stretch a run by a few per
                // cent; a clipped block would be off by half or more.
                const double expected = across * aspect;
                EXPECT_NEAR(along, expected, 2 + expected * 0.06)
                    << c.Lines << " angle " << angle << " dpi " << dpi;
            }
}

TEST(TextDraw, ItalicTextMayLeanPastTheEndOfItsRunOnly) {
    for (int face = 0; face < 4; ++face)
        for (int dpi : Dpis) {
            auto label = MakeLabel(60_mm, 60_mm, 0, dpi);
            // The oblique f overhangs its advance.
            TLabelText* text = AddText(*label, 20_mm, 20_mm, 22_mm, 22_mm, QStringLiteral("ABf"));
            text->FCharFace = face;
            text->FItalic = true;
            text->FAutoWidth = true;
            text->FAutoHeight = true;
            text->ChangeSizeByFontSize();
            const QRect box = Expected(*label, dpi, text->Left(), text->Top(), text->Right(), text->Bottom());
            // Half the 5 mm font height in pixels, the most the lean may reach past the run.
            const int lean = TDevice::TruncLength(5_mm, dpi / 25.4) / 2;
            // Per face, only the edge where reading ends is widened: right for face 0, top for
            // face 1, left for face 2, bottom for face 3, matching the directions in Place.
            const int end[][4] = {{0, 0, lean, 0}, {0, -lean, 0, 0}, {-lean, 0, 0, 0}, {0, 0, 0, lean}};
            const QRect allowed = box.adjusted(end[face][0], end[face][1], end[face][2], end[face][3]);
            const QRect ink = InkBox(Print(*label, dpi));
            EXPECT_TRUE(Grown(allowed, Tolerance).contains(ink)) << "face " << face << " dpi " << dpi;
            // The ink must pass the plain box, otherwise the first check would hold without any
            // lean.
            EXPECT_FALSE(Grown(box, Tolerance).contains(ink)) << "face " << face << " dpi " << dpi;
        }
}

TTextLayoutInput Input(const QString& text, QRect box, int face = 0) {
    TTextLayoutInput input;
    input.text = text;
    input.box = box;
    input.face = face;
    // Box and font height are in pixels here, not label millimetres.
    input.sizes.fontHeight = 40;
    input.fontName = Face;
    return input;
}

QList<qsizetype> Lengths(const QStringList& lines) {
    QList<qsizetype> lengths;
    for (const QString& line : lines)
        lengths << line.size();
    return lengths;
}

TEST(TextLayout, WordWrapBreaksByCharactersAndKeepsOverwideOnesAlone) {
    const QString five = QString(5, QChar(0x5BBD)); // a wide CJK character
    // Measured widths of one and two characters set where each case's box lets a line break.
    const int one = TCanvas::MeasureText(Font(40), 0, five.left(1)).width();
    const int two = TCanvas::MeasureText(Font(40), 0, five.left(2)).width();
    const struct {
        QString Text;
        int Width;
        QList<qsizetype> Lines;
    } cases[] = {
        {five, two + 1, {2, 2, 1}},
        {five, two, {2, 2, 1}},
        {five, one / 2, {1, 1, 1, 1, 1}},
        {five + "\r\n\r\n" + five.left(1), two, {2, 2, 1, 0, 1}},
    };
    for (const auto& c : cases)
        for (int face : {0, 1}) {
            // For face 1 the run lies along the box's height, so the width goes there.
            const QRect box = face == 0 ? QRect(0, 0, c.Width, 200) : QRect(0, 0, 200, c.Width);
            TTextLayoutInput input = Input(c.Text, box, face);
            input.wordWrap = true;
            EXPECT_EQ(Lengths(TTextLayout::Layout(input).lines), c.Lines) << c.Width << " face " << face;
            // Auto width never wraps.
            input.autoWidth = true;
            // With auto width the lines are just the text split at CRLF, whatever the box.
            EXPECT_EQ(TTextLayout::Layout(input).lines, c.Text.split(QStringLiteral("\r\n")));
        }
}

TEST(TextLayout, EveryLineBreakStartsALineAndTheBlockCountsThemAll) {
    const struct {
        const char* Text;
        int Lines;
    } cases[] = {{"A\r\n\r\nB", 3}, {"A\rB\nC", 3}, {"A\n\rB", 3}, {"", 1}, {"A\r\n", 2}};
    for (const auto& c : cases)
        for (int face = 0; face < 4; ++face) {
            TTextLayoutInput input = Input(QString::fromUtf8(c.Text), QRect(100, 100, 300, 300), face);
            input.sizes.lineSpace = 7;
            input.autoHeight = true;
            const TTextLayoutResult layout = TTextLayout::Layout(input);
            ASSERT_EQ(layout.lines.size(), c.Lines) << c.Text;
            // Spacing comes only between lines: three lines of 40 give 3 * 40 + 2 * 7 = 134.
            const int depth = c.Lines * 40 + (c.Lines - 1) * 7;
            EXPECT_EQ(layout.depth, depth);
            EXPECT_EQ(face % 2 ? layout.neededWidth : layout.neededHeight, depth);
            EXPECT_EQ(face % 2 ? layout.rect.width() : layout.rect.height(), depth);
        }
}

TEST(TextLayout, TheBlockIsAnchoredWhereReadingStarts) {
    const QRect box(100, 200, 300, 400);
    // The box's reading-start corner per face, built from the exclusive far edges 100 + 300 and
    // 200 + 400.
    const QPoint corners[] = {box.topLeft(), QPoint(100, 600), QPoint(400, 600), QPoint(400, 200)};
    for (int face = 0; face < 4; ++face) {
        TTextLayoutInput input = Input(QStringLiteral("AB\r\nC"), box, face);
        input.autoWidth = true;
        input.autoHeight = true;
        const QRect rect = TTextLayout::Layout(input).rect;
        // Far corners use left + width and top + height because QRect::right and bottom stop one
        // pixel short.
        const QPoint corner[] = {rect.topLeft(), QPoint(rect.left(), rect.top() + rect.height()),
                                 QPoint(rect.left() + rect.width(), rect.top() + rect.height()),
                                 QPoint(rect.left() + rect.width(), rect.top())};
        EXPECT_EQ(corner[face], corners[face]) << face;
    }
}

TEST(TextLayout, AutoSmallStopsAtOnePixel) {
    TTextLayoutInput input = Input(QString(200, QLatin1Char('W')), QRect(0, 0, 1, 1));
    // The first value is the starting font height, 400, read back below.
    input.sizes = {400, 0, 3, 9};
    const TTextLayoutResult layout = TTextLayout::LayoutAutoSmall(input);
    // A 1-pixel box cannot hold 200 characters at any size, so shrinking must end at 1 instead of
    // going on.
    EXPECT_EQ(layout.sizes.fontHeight, 1);
    // With the box following the text nothing shrinks.
    input.autoWidth = true;
    EXPECT_EQ(TTextLayout::LayoutAutoSmall(input).sizes.fontHeight, 400);
}

} // namespace

// Letter spacing is a length on the label: every surface leaves the same
// millimetres between the letters, and the letters end where the layout
// measured them to end, so aligned and wrapped texts keep every character.
TEST(TextDraw, LetterSpacingIsTheSameLengthAtEveryDensity) {
    for (int dpi : {72, 96, 203, 300, 600}) {
        SCOPED_TRACE(dpi);
        auto label = MakeLabel(90_mm, 20_mm);
        TLabelText* text = AddText(*label, 5_mm, 5_mm, 85_mm, 15_mm, Blocks6);
        text->FCharSpace = 1_mm;
        const QImage page = Print(*label, dpi);
        const double density = dpi / 25.4;
        const TEdges box = DeviceBox(5_mm, 5_mm, 85_mm, 15_mm, density);
        const int spacing = TDevice::TruncLength(1_mm, density);
        // A row 2 mm into the text, inside the 5 mm blocks, so every block crosses it.
        const int y = box.t + TDevice::TruncLength(2_mm, density);

        // The dark runs along the middle of the blocks.
        QList<std::pair<int, int>> runs;
        // Gathers maximal dark runs with gray below 128; a pixel next to the last run extends it.
        for (int x = box.l; x < box.r; ++x) {
            if (qGray(page.pixel(x, y)) >= 128)
                continue;
            if (!runs.isEmpty() && runs.last().second == x - 1)
                runs.last().second = x;
            else
                runs.append({x, x});
        }
        // Six runs show the spacing keeps every pair of blocks apart.
        ASSERT_EQ(runs.size(), 6);
        // The letters start where the layout measured them to start: one
        // advance plus the spacing after each, the spacing being the same
        // millimetres (in whole pixels) at every density.
        const TFontRecord font = Font(TDevice::TruncLength(text->FFontHeight, density));
        const QString block(QChar(0x2588));
        // One character measured with spacing is wider by exactly the spacing, so the spacing
        // follows the character rather than coming before it.
        EXPECT_EQ(TCanvas::MeasureText(font, spacing, block).width() - TCanvas::MeasureText(font, 0, block).width(),
                  spacing);
        // Six characters minus one leaves five advances and five spacings, the distance from the
        // first block's start to the last's.
        const int measured =
            TCanvas::MeasureText(font, spacing, Blocks6).width() - TCanvas::MeasureText(font, spacing, block).width();
        // Compares starts of the first and last runs, so antialiased trailing edges do not enter.
        EXPECT_NEAR(runs.last().first - runs.first().first, measured, 1);
    }
}
