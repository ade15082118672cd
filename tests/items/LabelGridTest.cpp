/*
 * Checks how TLabelGrid keeps its comma-separated row heights and column widths in step with their
 * counts and its box. Setting a count grows or trims a list, and setting a list derives the count
 * and the box size. A resize followed by StopSizing rescales the entries. Loading, copying,
 * regional decimal separators and equal sharing are checked against the same lists.
 */
#include "items/LabelGrid.h"
#include "platform/NumberFormat.h"
#include "platform/XmlNode.h"

#include <gtest/gtest.h>

namespace {

// Turns the millimetre values of the case tables into Fixed4 so they compare directly with
// Height() and Width().
Fixed4 MM(double mm) {
    return Fixed4::FromMM(mm);
}

// Growing repeats the last entry, so "10,12,15" to 5 gives 10+12+15+15+15 = 67 mm. Shrinking drops
// entries from the end, and a zero or negative count empties the list. An unreadable "x" is
// repeated as text but adds nothing to the height, and the empty entry in "10,,4" is kept.
TEST(LabelGrid, ChangingACountRepeatsOrDropsEntriesAndTheBoxFollows) {
    const struct {
        const char* Rows;
        int32_t Count;
        const char* Expected;
        double Height;
    } cases[] = {
        {"10,12,15", 5, "10,12,15,15,15", 67},
        {"10,12,15", 1, "10", 10},
        {"10,12,15", 0, "", 0},
        {"10,12,15", -2, "", 0},
        {"2.5,x", 3, "2.5,x,x", 2.5},
        {"", 2, "10,10", 20},
        {"10,,4", 3, "10,,4", 14},
    };
    for (const auto& c : cases) {
        TLabelGrid grid(nullptr);
        grid.SetTop(3_mm);
        grid.SetRowHeights(QString::fromUtf8(c.Rows));
        grid.SetRowCnt(c.Count);
        EXPECT_EQ(grid.RowHeights(), QString::fromUtf8(c.Expected)) << c.Rows << " to " << c.Count;
        // The count never goes below zero, so -2 reads back as 0.
        EXPECT_EQ(grid.RowCnt(), std::max(c.Count, 0)) << c.Rows;
        EXPECT_EQ(grid.Top(), 3_mm);
        EXPECT_EQ(grid.Height(), MM(c.Height)) << c.Rows;
    }

    TLabelGrid grid(nullptr);
    grid.SetLeft(4_mm);
    grid.SetColumnWidths(QStringLiteral("10,12,15"));
    EXPECT_EQ(grid.ColumnCnt(), 3);
    EXPECT_EQ(grid.Width(), 37_mm);
    grid.SetColumnCnt(5);
    EXPECT_EQ(grid.ColumnWidths(), QStringLiteral("10,12,15,15,15"));
    EXPECT_EQ(grid.ColumnCnt(), 5);
    EXPECT_EQ(grid.Left(), 4_mm);
    // Two more columns of 15 add 30 mm to the 37 mm sum, while the left edge stays at 4 mm.
    EXPECT_EQ(grid.Width(), 67_mm);
    // Rows and columns are independent of each other.
    EXPECT_EQ(grid.RowCnt(), 3);
    EXPECT_EQ(grid.Height(), 30_mm);
}

// The file's ColumnCnt of 1 and Width of 99 lose to the two entries of "7,7", which give two
// columns and 7+7 = 14 mm.
TEST(LabelGrid, ListsAreReadAfterTheCountsAndWinOverTheFileBox) {
    TXmlNode node(QStringLiteral("TLabelGrid"));
    node.WriteString(u"Width", QStringLiteral("99"));
    node.WriteString(u"RowCnt", QStringLiteral("4"));
    node.WriteString(u"ColumnCnt", QStringLiteral("1"));
    node.WriteString(u"ColumnWidths", QStringLiteral("7,7"));
    TLabelGrid grid(nullptr);
    grid.Load4Node(&node);
    // No row list in the file: its default replaces the four rows.
    EXPECT_EQ(grid.RowHeights(), QStringLiteral("10,8,8"));
    EXPECT_EQ(grid.RowCnt(), 3);
    EXPECT_EQ(grid.ColumnCnt(), 2);
    EXPECT_EQ(grid.Width(), 14_mm);
}

// Three widths of 3.3333 sum to 9.9999 mm while the box was set to 10 mm; the copy's width is that
// sum, not the box.
TEST(LabelGrid, ACopyTakesTheSumsEvenWhenTheBoxHadDrifted) {
    TLabelGrid grid(nullptr);
    grid.SetColumnWidths(QStringLiteral("3.3333,3.3333,3.3333"));
    grid.SetWidth(10_mm);
    const auto copy = grid.Copy();
    EXPECT_EQ(copy->Left(), 15_mm);
    EXPECT_EQ(copy->Width(), MM(9.9999));
    EXPECT_EQ(copy->Height(), 30_mm);
}

TEST(LabelGrid, ListsFromADecimalCommaStationReadBackAndAreKeptWithPoints) {
    // Whatever the regional settings, a list of another station reads back,
    // and what is kept uses points and commas.
    for (QChar sep : {QChar(u','), QChar(u'.')}) {
        TDecimalSeparatorGuard guard(sep);
        TLabelGrid grid(nullptr);
        // With a semicolon between entries, "10,5" is one entry of 10.5 under either separator,
        // giving 10.5+8 = 18.5 mm.
        grid.SetRowHeights(QStringLiteral("10,5;8"));
        EXPECT_EQ(grid.RowCnt(), 2);
        EXPECT_EQ(grid.Height(), MM(18.5));
        grid.SetRowCnt(3);
        EXPECT_EQ(grid.RowHeights(), QStringLiteral("10.5,8,8"));
        grid.SetColumnWidths(QStringLiteral("10,8.5,8"));
        EXPECT_EQ(grid.ColumnCnt(), 3);
        grid.SetColumnCnt(2);
        EXPECT_EQ(grid.ColumnWidths(), QStringLiteral("10,8.5"));
    }
}

// Each case runs on both lists. "10,20" resized to 10 mm takes the ratio 10/30 = 0.3333, giving
// 3.333 and 6.666. Zero or unreadable sums share the new size equally, 30/3 = 10. An empty list
// stays empty, while the box still takes the new size.
TEST(LabelGrid, AResizeScalesTheEntriesAndKeepsTheBox) {
    const struct {
        const char* Sizes;
        double NewSize;
        const char* Expected;
    } cases[] = {
        {"10,10,10", 45, "15,15,15"},
        {"10,12,15", 37, "10,12,15"},
        // The ratio is rounded to four decimals before it scales the entries.
        {"10,20", 10, "3.333,6.666"},
        {"1,2", 10, "3.3333,6.6666"},
        // Nothing to scale: the box is shared out equally.
        {"0,0,0", 30, "10,10,10"},
        {"x,0", 9, "4.5,4.5"},
        {"", 20, ""},
    };
    for (const auto& c : cases) {
        TLabelGrid grid(nullptr);
        grid.SetColumnWidths(QString::fromUtf8(c.Sizes));
        grid.SetRowHeights(QString::fromUtf8(c.Sizes));
        grid.SetWidth(MM(c.NewSize));
        grid.SetHeight(MM(c.NewSize));
        grid.StopSizing();
        EXPECT_EQ(grid.ColumnWidths(), QString::fromUtf8(c.Expected)) << c.Sizes << " to " << c.NewSize;
        EXPECT_EQ(grid.RowHeights(), QString::fromUtf8(c.Expected)) << c.Sizes << " to " << c.NewSize;
        EXPECT_EQ(grid.Width(), MM(c.NewSize));
        EXPECT_EQ(grid.Height(), MM(c.NewSize));
    }
}

TEST(LabelGrid, EqualSizesShareTheBoxWithoutChangingIt) {
    TLabelGrid grid(nullptr);
    grid.SetColumnWidths(QStringLiteral("2,3,5"));
    grid.SetRowHeights(QStringLiteral("1,5"));
    grid.SetHeight(7_mm);
    grid.EqualCols();
    grid.EqualRows();
    // Columns share their own sum of 2+3+5 = 10 mm, while rows share the 7 mm box rather than
    // their 1+5 = 6 mm sum.
    EXPECT_EQ(grid.ColumnWidths(), QStringLiteral("3.3333,3.3333,3.3333"));
    EXPECT_EQ(TLabelGrid::SumSizes(TLabelGrid::SplitSizes(grid.ColumnWidths())), MM(9.9999));
    EXPECT_EQ(grid.Width(), 10_mm);
    EXPECT_EQ(grid.RowHeights(), QStringLiteral("3.5,3.5"));
    EXPECT_EQ(grid.Height(), 7_mm);

    // Without entries there is nothing to share.
    grid.SetColumnWidths(QString());
    grid.SetWidth(10_mm);
    grid.EqualCols();
    EXPECT_EQ(grid.ColumnWidths(), QString());
    EXPECT_EQ(grid.ColumnCnt(), 0);
}

TEST(LabelGrid, AnEmptyListGrowsIntoItsBox) {
    TLabelGrid grid(nullptr);
    grid.SetColumnWidths(QString());
    // A resize keeps a box even when the list had no entries.
    grid.SetWidth(30_mm);
    // Four columns share the 30 mm box kept from the resize, 7.5 mm each.
    grid.SetColumnCnt(4);
    EXPECT_EQ(grid.ColumnWidths(), QStringLiteral("7.5,7.5,7.5,7.5"));
    EXPECT_EQ(grid.Width(), 30_mm);
}

} // namespace
