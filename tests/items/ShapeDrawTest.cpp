/*
 * Checks how lines, rectangles, ellipses, tables and reverse blocks print by adding items to a 60
 * x 50 mm label and measuring the ink on the rendered sheet. Each drawing test repeats over the
 * eight sheet cases and converts millimetre boxes through Expected, so the same numbers hold on
 * every turned sheet. Design drawings are compared only when the sheet is unturned. The last test
 * checks a line's hit test and copy without rendering.
 */
#include "RenderSupport.h"
#include "items/LabelConvert.h"
#include "items/LabelGrid.h"
#include "items/LabelLine.h"
#include "items/LabelRect.h"
#include "model/LabelPrint.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace TRenderTest;

Fixed4 MM(double mm) {
    return Fixed4::FromMM(mm);
}

// Every check runs on the four sheet rotations at two printer densities.
struct TSheetCase {
    int Angle;
    int Dpi;
};
constexpr TSheetCase Sheets[] = {{0, 203}, {1, 203}, {2, 203}, {3, 203},
                                 {0, 300}, {1, 300}, {2, 300}, {3, 300}};

std::unique_ptr<TLabelPrint> Label(const TSheetCase& sheet) {
    return MakeLabel(60_mm, 50_mm, sheet.Angle, sheet.Dpi);
}

template <class T> T* Add(TLabelPrint& label) {
    // The item is created as T, so the pointer from AppendItem is cast back to T.
    return static_cast<T*>(label.AppendItem(std::make_unique<T>(&label)));
}

TLabelLine* AddLine(TLabelPrint& label, double x0, double y0, double x1, double y1, double width) {
    auto* line = Add<TLabelLine>(label);
    line->SetLeft(MM(x0));
    line->SetTop(MM(y0));
    line->SetRight(MM(x1));
    line->SetBottom(MM(y1));
    // The ink reaches half this width to either side of the line's axis.
    line->FLineWidth = MM(width);
    return line;
}

TLabelRect* AddRect(TLabelPrint& label, double l, double t, double r, double b, double width) {
    auto* rect = Add<TLabelRect>(label);
    rect->SetLeft(MM(l));
    rect->SetTop(MM(t));
    rect->SetRight(MM(r));
    rect->SetBottom(MM(b));
    rect->FLineWidth = MM(width);
    return rect;
}

QRect ExpectedMM(const TLabelPrint& label, double dpi, double l, double t, double r, double b) {
    return Expected(label, dpi, MM(l), MM(t), MM(r), MM(b));
}

// The part of rect a margin of pixels away from its edges.
QRect Inside(const QRect& rect, int margin = 2) {
    // With the default margin of 2, a box 100 pixels wide keeps 96, which leaves out the
    // anti-aliased edges.
    return rect.adjusted(margin, margin, -margin, -margin);
}

bool AllDark(const QImage& image, const QRect& rect) {
    // An empty rect passes, since both counts are then 0.
    return DarkPixels(image, rect) == rect.width() * rect.height();
}

TEST(ShapeDraw, InkLandsOnTheItemBoxOnEverySheet) {
    // Each case gives the millimetre box its ink should fill. The 1 mm line at y 20 covers
    // 19.5..20.5, and the vertical line's reversed end points still give 5..40. The 1 mm rectangle
    // outline adds 0.5 mm outside its box, and the default table's caps overhang by 0.25 mm.
    const struct {
        const char* Name;
        std::function<void(TLabelPrint&)> Build;
        double L, T, R, B;
        int Tolerance;
    } cases[] = {
        {"horizontal line", [](TLabelPrint& l) { AddLine(l, 10, 20, 50, 20, 1); }, 10, 19.5, 50, 20.5, 1},
        {"vertical line", [](TLabelPrint& l) { AddLine(l, 30, 40, 30, 5, 0.5); }, 29.75, 5, 30.25, 40, 1},
        {"thin rectangle", [](TLabelPrint& l) { AddRect(l, 10, 10, 40, 30, 0.1); }, 10, 10, 40, 30, 1},
        {"thick rectangle", [](TLabelPrint& l) { AddRect(l, 10, 10, 40, 30, 1); }, 9.5, 9.5, 40.5, 30.5, 1},
        {"rounded rectangle", [](TLabelPrint& l) { AddRect(l, 10, 10, 40, 30, 0.1)->FRectShape = 1; }, 10, 10,
         40, 30, 1},
        {"ellipse", [](TLabelPrint& l) { AddRect(l, 10, 10, 40, 30, 0.1)->FRectShape = 2; }, 10, 10, 40, 30,
         1},
        {"thin table",
         [](TLabelPrint& l) {
             auto* grid = Add<TLabelGrid>(l);
             grid->FLineWidthBorder = grid->FLineWidthInner = MM(0.1);
         },
         10, 10, 40, 40, 1},
        // Wide rules end in round caps half a pen beyond their end points.
        {"table", [](TLabelPrint& l) { Add<TLabelGrid>(l); }, 9.75, 9.75, 40.25, 40.25, 2},
    };
    for (const auto& c : cases) {
        for (const TSheetCase& s : Sheets) {
            // Every failure below is tagged with the case, the angle and the density.
            SCOPED_TRACE(testing::Message() << c.Name << ", angle " << s.Angle << ", " << s.Dpi << " dpi");
            auto label = Label(s);
            c.Build(*label);
            const QRect ink = InkBox(Print(*label, s.Dpi));
            const QRect expected = ExpectedMM(*label, s.Dpi, c.L, c.T, c.R, c.B);
            EXPECT_TRUE(Near(ink, expected, c.Tolerance))
                << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height()
                << " expected " << expected.x() << "," << expected.y() << " " << expected.width() << "x"
                << expected.height();
            // The design drawing ignores the sheet's rotation, so it is compared only on the
            // unturned sheet.
            if (s.Angle == 0) {
                // The design drawing at the label's own density matches the print.
                EXPECT_TRUE(Near(InkBox(Design(*label)), expected, c.Tolerance));
            }
        }
    }
}

TEST(ShapeDraw, ALineRunsFromItsStartPointWhereverThatLies) {
    for (const TSheetCase& s : Sheets) {
        SCOPED_TRACE(testing::Message() << "angle " << s.Angle << ", " << s.Dpi << " dpi");
        auto label = Label(s);
        // A disc twice the line's width marks the start point.
        AddLine(*label, 30, 10, 10, 30, 0.5)->FCapStart = 6;
        const QImage image = Print(*label, s.Dpi);
        // A 1.2 mm square centred on a point, mapped onto the printed sheet.
        auto around = [&](double x, double y) {
            return ExpectedMM(*label, s.Dpi, x - 0.6, y - 0.6, x + 0.6, y + 0.6);
        };
        const int start = DarkPixels(image, around(30, 10));
        const int end = DarkPixels(image, around(10, 30));
        EXPECT_GT(end, 0);
        // The start disc must hold at least half again the end's ink. The two off-diagonal corners
        // stay empty, so the line runs between its given ends.
        EXPECT_GT(start, end * 3 / 2);
        EXPECT_EQ(DarkPixels(image, around(10, 10)), 0);
        EXPECT_EQ(DarkPixels(image, around(30, 30)), 0);
    }
}

TEST(ShapeDraw, AHairlinePrintsOnePixelWide) {
    for (const TSheetCase& s : Sheets) {
        SCOPED_TRACE(testing::Message() << "angle " << s.Angle << ", " << s.Dpi << " dpi");
        auto label = Label(s);
        // 0.01 mm is about 0.12 pixels even at 300 dpi, yet the line must print exactly one pixel
        // across.
        AddLine(*label, 10, 20, 50, 20, 0.01);
        const QRect ink = InkBox(Print(*label, s.Dpi));
        const QRect expected = ExpectedMM(*label, s.Dpi, 10, 20, 50, 20);
        EXPECT_EQ(std::min(ink.width(), ink.height()), 1);
        // Its length must match the 40 mm span within a pixel.
        EXPECT_NEAR(std::max(ink.width(), ink.height()), std::max(expected.width(), expected.height()), 1);
    }
}

TEST(ShapeDraw, CapsReachBeyondTheEndPointsByTheirSize) {
    // A 1 mm line from 20 to 40 mm: how far the ink reaches past each end
    // point along the line, and how wide it is across.
    const struct {
        int Cap;
        double Beyond;
        double Across;
    } cases[] = {
        {0, 0, 1}, {1, 0.5, 1}, {2, 0.5, 1}, {3, 0.5, 1}, {4, 0, 1},
        {5, 1, 2}, {6, 1, 2},   {7, 1, 2},   {8, 0, 2},
    };
    // For cap 5, for example, the ink must run 19..41 mm along and 19..21 mm across. Caps 0 and 4
    // stop at the end points, and cap 8 doubles the width without reaching past them.
    for (const auto& c : cases) {
        for (const TSheetCase& s : Sheets) {
            SCOPED_TRACE(testing::Message()
                         << "cap " << c.Cap << ", angle " << s.Angle << ", " << s.Dpi << " dpi");
            auto label = Label(s);
            TLabelLine* line = AddLine(*label, 20, 20, 40, 20, 1);
            line->FCapStart = line->FCapEnd = c.Cap;
            const QRect ink = InkBox(Print(*label, s.Dpi));
            const QRect expected =
                ExpectedMM(*label, s.Dpi, 20 - c.Beyond, 20 - c.Across / 2, 40 + c.Beyond, 20 + c.Across / 2);
            EXPECT_TRUE(Near(ink, expected, 2))
                << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height()
                << " expected " << expected.x() << "," << expected.y() << " " << expected.width() << "x"
                << expected.height();
        }
    }
}

TEST(ShapeDraw, DashesLeaveGapsInProportionToTheirPattern) {
    // Share of the line's body inked for each dash pattern with flat dash
    // caps; round and triangle dash caps are carved out of the dots.
    const struct {
        int Style;
        int DashCap;
        double Low, High;
    } cases[] = {
        {0, 0, 0.99, 1.0},  {1, 0, 0.70, 0.80}, {2, 0, 0.45, 0.55}, {3, 0, 0.62, 0.72},
        {4, 0, 0.58, 0.68}, {2, 1, 0.30, 0.45}, {2, 2, 0.20, 0.32},
    };
    // The body is the 40 x 1 mm band a solid line fills. Style 0 must ink at least 99% of it and
    // style 2 with flat caps about half, while dash caps 1 and 2 ink less. Nothing may print from
    // 0 to 19 mm, above the line.
    for (const auto& c : cases) {
        for (const TSheetCase& s : Sheets) {
            SCOPED_TRACE(testing::Message() << "style " << c.Style << " dash cap " << c.DashCap << ", angle "
                                            << s.Angle << ", " << s.Dpi << " dpi");
            auto label = Label(s);
            TLabelLine* line = AddLine(*label, 10, 20, 50, 20, 1);
            line->FPenStyle = c.Style;
            line->fCapDash = c.DashCap;
            const QImage image = Print(*label, s.Dpi);
            const QRect body = ExpectedMM(*label, s.Dpi, 10, 19.5, 50, 20.5);
            const double share = double(DarkPixels(image, body)) / (body.width() * body.height());
            EXPECT_GE(share, c.Low);
            EXPECT_LE(share, c.High);
            EXPECT_EQ(DarkPixels(image, ExpectedMM(*label, s.Dpi, 0, 0, 60, 19)), 0);
        }
    }
}

TEST(ShapeDraw, RoundedCornersNeedACornerSize) {
    for (const TSheetCase& s : Sheets) {
        SCOPED_TRACE(testing::Message() << "angle " << s.Angle << ", " << s.Dpi << " dpi");
        // Corner sizes of 0 and 0.01 mm, the latter about 0.12 pixels at 300 dpi, leave the corner
        // pixels inked; 6 mm clears them.
        for (const double corner : {0.0, 0.01, 6.0}) {
            auto label = Label(s);
            TLabelRect* rect = AddRect(*label, 10, 10, 40, 30, 0.3);
            rect->FRectShape = 1;
            rect->FRadius = MM(corner);
            const QImage image = Print(*label, s.Dpi);
            const QRect box = ExpectedMM(*label, s.Dpi, 10, 10, 40, 30);
            // Below a pixel the corner is a plain rectangle's: the pixels at
            // the box's corners are inked.
            const QRect corners[] = {QRect(box.topLeft(), QSize(1, 1)),
                                     QRect(box.bottomRight(), QSize(1, 1))};
            // Because this is an equality, inked corners are required below 0.1 mm and forbidden
            // above it.
            for (const QRect& pixel : corners)
                EXPECT_EQ(DarkPixels(image, pixel) == 1, corner < 0.1) << corner;
        }
    }
}

TEST(ShapeDraw, AFilledShapeIsSolidInsideItsOutline) {
    for (const TSheetCase& s : Sheets) {
        SCOPED_TRACE(testing::Message() << "angle " << s.Angle << ", " << s.Dpi << " dpi");
        for (const int shape : {0, 1, 2}) {
            auto label = Label(s);
            TLabelRect* rect = AddRect(*label, 10, 10, 40, 30, 0.5);
            rect->FRectShape = shape;
            rect->FIsFill = true;
            const QImage image = Print(*label, s.Dpi);
            // Clear of the rounded corners and of the ellipse's curve.
            const QRect inner = shape == 0   ? Inside(ExpectedMM(*label, s.Dpi, 10, 10, 40, 30))
                                : shape == 1 ? ExpectedMM(*label, s.Dpi, 11, 11, 39, 29)
                                             : ExpectedMM(*label, s.Dpi, 18, 15, 32, 25);
            // The ellipse's inner box of 18..32 by 15..25 mm lies inside the curve: from the
            // centre (25, 20) its corner gives (7/15)² + (5/10)² ≈ 0.47, under 1.
            EXPECT_TRUE(AllDark(image, inner)) << shape;
            // At (12, 12) the same sum is (13/15)² + (8/10)² ≈ 1.39, outside the curve, so that
            // corner square stays white.
            if (shape == 2) {
                // The ellipse leaves its box's corners white.
                EXPECT_EQ(DarkPixels(image, ExpectedMM(*label, s.Dpi, 10, 10, 12, 12)), 0);
            }
        }
    }
}

TEST(ShapeDraw, ATableWithoutOuterLinesAndOneCellDrawsNothing) {
    for (const TSheetCase& s : Sheets) {
        SCOPED_TRACE(testing::Message() << "angle " << s.Angle << ", " << s.Dpi << " dpi");
        auto label = Label(s);
        auto* grid = Add<TLabelGrid>(*label);
        // One row and one column leave no inner rules, and with every outer rule off, nothing
        // remains to draw.
        grid->SetRowCnt(1);
        grid->SetColumnCnt(1);
        grid->FHasTopLine = grid->FHasBottomLine = grid->FHasLeftLine = grid->FHasRightLine = false;
        EXPECT_TRUE(InkBox(Print(*label, s.Dpi)).isNull());
        if (s.Angle == 0) {
            EXPECT_TRUE(InkBox(Design(*label)).isNull());
        }
    }
}

TEST(ShapeDraw, ATableRulesItsRowsWhereTheirSizesEnd) {
    for (const TSheetCase& s : Sheets) {
        SCOPED_TRACE(testing::Message() << "angle " << s.Angle << ", " << s.Dpi << " dpi");
        auto label = Label(s);
        auto* grid = Add<TLabelGrid>(*label);
        grid->FLineWidthBorder = grid->FLineWidthInner = MM(0.1);
        // From the table's top at 10 mm, rows of 5, 10 and 15 mm end at 15, 25 and 40 mm. Columns
        // of 20 and 10 mm from its left edge at 10 mm put vertical rules at 10, 30 and 40 mm.
        grid->SetRowHeights(QStringLiteral("5,10,15"));
        grid->SetColumnWidths(QStringLiteral("20,10"));
        // A box taller than the rows: the bottom rule stays under the last
        // row while the vertical rules run to the box's bottom.
        grid->SetHeight(35_mm);
        const QImage image = Print(*label, s.Dpi);
        auto band = [&](double l, double t, double r, double b) {
            return DarkPixels(image, ExpectedMM(*label, s.Dpi, l, t, r, b));
        };
        // The band checks are, in order: a rule at the top and at each row end; nothing under the
        // last rule; the vertical rules still present from 41 to 44.5 mm; and an empty first row.
        for (const double y : {10.0, 15.0, 25.0, 40.0})
            EXPECT_GT(band(11, y - 0.2, 39, y + 0.2), 0) << "rule at " << y;
        EXPECT_EQ(band(11, 40.5, 29, 45), 0);
        for (const double x : {10.0, 30.0, 40.0})
            EXPECT_GT(band(x - 0.2, 41, x + 0.2, 44.5), 0) << "rule at " << x;
        EXPECT_EQ(band(11, 11, 29, 14), 0);
    }
}

TEST(ShapeDraw, AReverseBlockInvertsWhatLiesBelowIt) {
    for (const TSheetCase& s : Sheets) {
        SCOPED_TRACE(testing::Message() << "angle " << s.Angle << ", " << s.Dpi << " dpi");
        auto label = Label(s);
        // A filled 10..30 mm square, half of which lies under the block spanning 20..40 by 5..35
        // mm.
        AddRect(*label, 10, 10, 30, 30, 0.1)->FIsFill = true;
        auto* block = Add<TLabelConvert>(*label);
        block->SetLeft(20_mm);
        block->SetTop(5_mm);
        block->SetRight(40_mm);
        block->SetBottom(35_mm);
        auto check = [&](const QImage& image) {
            // The rectangle's half under the block turns white ...
            EXPECT_EQ(DarkPixels(image, Inside(ExpectedMM(*label, s.Dpi, 20, 10, 30, 30))), 0);
            // ... the other half stays black ...
            EXPECT_TRUE(AllDark(image, Inside(ExpectedMM(*label, s.Dpi, 10, 10, 20, 30))));
            // ... and the white ground under the block turns black.
            EXPECT_TRUE(AllDark(image, Inside(ExpectedMM(*label, s.Dpi, 30, 5, 40, 35))));
            EXPECT_TRUE(AllDark(image, Inside(ExpectedMM(*label, s.Dpi, 20, 5, 30, 10))));
            EXPECT_EQ(DarkPixels(image, Inside(ExpectedMM(*label, s.Dpi, 40, 0, 60, 50))), 0);
        };
        check(Print(*label, s.Dpi));
        if (s.Angle == 0)
            check(Design(*label));
    }
}

TEST(ShapeDraw, ReverseBlocksFollowTheStackingOrder) {
    for (const TSheetCase& s : Sheets) {
        SCOPED_TRACE(testing::Message() << "angle " << s.Angle << ", " << s.Dpi << " dpi");
        auto plain = Label(s);
        AddLine(*plain, 5, 20, 55, 20, 2);
        const QImage expected = Print(*plain, s.Dpi);

        // Two identical blocks cancel.
        auto twice = Label(s);
        AddLine(*twice, 5, 20, 55, 20, 2);
        // Blocks added with no box of their own use the default box; per the checks below, it
        // spans 10..40 by 10..30 mm.
        Add<TLabelConvert>(*twice);
        Add<TLabelConvert>(*twice);
        // Inverting the same area twice restores every pixel, so the image must equal the plain
        // line exactly.
        EXPECT_EQ(Print(*twice, s.Dpi), expected);

        // A shape above the block is drawn black on the black block.
        auto below = Label(s);
        Add<TLabelConvert>(*below);
        AddRect(*below, 15, 15, 35, 25, 0.5)->FIsFill = true;
        const QImage image = Print(*below, s.Dpi);
        EXPECT_TRUE(AllDark(image, Inside(ExpectedMM(*below, s.Dpi, 10, 10, 40, 30))));
        // With a tolerance of 0, the ink is exactly the block, so the rectangle drawn after it
        // stays black and adds nothing outside.
        EXPECT_TRUE(Near(InkBox(image), ExpectedMM(*below, s.Dpi, 10, 10, 40, 30), 0));
    }
}

TEST(ShapeDraw, ALineIsHitAnywhereInItsBoxGrownByOneMillimetre) {
    TLabelLine line(nullptr);
    // Corners given backwards: the box is normalised for the test only.
    line.SetLeft(30_mm);
    line.SetTop(10_mm);
    line.SetRight(10_mm);
    line.SetBottom(30_mm);
    const struct {
        double X, Y;
        bool Hit;
    } cases[] = {
        {20, 20, true}, {10, 10, true},  {9.1, 20, true}, {30.9, 29.1, true}, {20, 9.1, true},
        {9, 20, false}, {31, 20, false}, {20, 9, false},  {20, 31, false},    {8, 8, false},
    };
    // The normalised box, 10..30 mm each way, grows to 9..31 mm. Points at 9 and 31 miss, so the
    // grown edge itself lies outside, while 9.1 and 30.9 hit.
    for (const auto& c : cases)
        EXPECT_EQ(line.IsMatch(MM(c.X), MM(c.Y)), c.Hit) << c.X << ", " << c.Y;

    // Different start and end caps show that Copy carries each of them.
    line.FCapStart = 8;
    line.FCapEnd = 6;
    const auto copy = line.Copy();
    EXPECT_EQ(static_cast<TLabelLine&>(*copy).FCapStart, 8);
    EXPECT_EQ(static_cast<TLabelLine&>(*copy).FCapEnd, 6);
}

} // namespace
