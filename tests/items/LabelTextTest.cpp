/*
 * Checks TLabelText's storage, font attributes and box handling. Save2Node writes each
 * CRLF-separated line as its own Text element, Load4Node joins them again, and reading attributes
 * keeps only some values. StartMoving snapshots the font sizes, and ChangeSizeByFontSize fits the
 * box to the laid-out text. A sizing run through StartSizing, SizingRight, WidthChange and
 * StopSizing scales the font before refitting.
 */
#include "items/LabelText.h"
#include "platform/XmlNode.h"

#include <gtest/gtest.h>

namespace {

TXmlNode Saved(const TLabelText& text) {
    TXmlNode node(text.KindName());
    text.Save2Node(&node);
    return node;
}

// Collects the content of every Text child in document order.
QStringList TextElements(const TXmlNode& node) {
    QStringList texts;
    for (const TXmlNode* t : node.FindNodes(u"Text"))
        texts << t->Text();
    return texts;
}

TEST(LabelText, LinesAreWrittenAsRepeatedElementsAndJoinedBack) {
    TLabelText text(nullptr);
    text.SetText(QStringLiteral("A\r\nB"));
    const TXmlNode node = Saved(text);
    EXPECT_EQ(TextElements(node), QStringList({"A", "B"}));

    TLabelText back(nullptr);
    back.Load4Node(&node);
    EXPECT_EQ(back.Text(), QStringLiteral("A\r\nB"));

    // Empty lines stay lines; a lone line feed is part of its line.
    text.SetText(QStringLiteral("\r\nx\ny\r\n"));
    const TXmlNode lines = Saved(text);
    EXPECT_EQ(TextElements(lines), QStringList({"", "x\ny", ""}));
    TLabelText again(nullptr);
    again.Load4Node(&lines);
    EXPECT_EQ(again.Text(), QStringLiteral("\r\nx\ny\r\n"));

    // An empty text reads back empty, written as no element or one empty one.
    for (int written : {0, 1}) {
        TXmlNode empty(QStringLiteral("TLabelText"));
        if (written)
            empty.NodeNew(QStringLiteral("Text"));
        TLabelText loaded(nullptr);
        loaded.Load4Node(&empty);
        EXPECT_EQ(loaded.Text(), QString());
    }
}

// Only 800 is kept; 700, 400, 100 and the word "bold" all read as 400. A font height of 0 is
// replaced by DefaultFontHeight.
TEST(LabelText, OnlyBoldSurvivesAsAWeightAndAZeroFontHeightBecomesTheDefault) {
    const struct {
        const char* Weight;
        int32_t Read;
    } weights[] = {{"800", 800}, {"700", 400}, {"400", 400}, {"100", 400}, {"bold", 400}};
    for (const auto& w : weights) {
        TXmlNode node(QStringLiteral("TLabelText"));
        node.WriteString(u"FontWeight", QString::fromUtf8(w.Weight));
        node.WriteString(u"FontHeight", QStringLiteral("0"));
        TLabelText text(nullptr);
        text.Load4Node(&node);
        EXPECT_EQ(text.FFontWeight, w.Read) << w.Weight;
        EXPECT_EQ(text.FFontHeight, TLabelText::DefaultFontHeight);
    }
}

// Of the three values, only "1" reads as true; "true" and "yes" both read as false.
TEST(LabelText, OnlyTheTextOneIsTrue) {
    TXmlNode node(QStringLiteral("TLabelText"));
    node.WriteString(u"Selected", QStringLiteral("true"));
    node.WriteString(u"Italic", QStringLiteral("1"));
    node.WriteString(u"IsLock", QStringLiteral("yes"));
    TLabelText text(nullptr);
    text.Load4Node(&node);
    EXPECT_FALSE(text.Selected());
    EXPECT_TRUE(text.FItalic);
    EXPECT_FALSE(text.IsLock());
}

TEST(LabelText, StartingAMoveRemembersTheFourSizes) {
    TLabelText text(nullptr);
    text.FFontWidth = 2_mm;
    text.FCharSpace = Fixed4::FromCount(2500);
    text.FLineSpace = 1_mm;
    text.StartMoving(1_mm, 1_mm);
    // This changes after StartMoving, so the snapshot must still hold the default height.
    text.FFontHeight = 9_mm;
    EXPECT_EQ(text.startFontHeight, TLabelText::DefaultFontHeight);
    EXPECT_EQ(text.startFontWidth, 2_mm);
    EXPECT_EQ(text.startCharSpace, Fixed4::FromCount(2500));
    EXPECT_EQ(text.startLineSpace, 1_mm);
}

// Sets the font name before the text, so the measured sizes come from that one font.
void UseText(TLabelText& text, const QString& value) {
    text.FFontName = QStringLiteral("DejaVu Sans");
    text.SetText(value);
}

// With FCharFace set to 1 the text runs upward, so "ABC" gives a box taller than wide. Left and
// bottom stay put, so a second line adds width on the right and a longer line adds height at the
// top.
TEST(LabelText, TurnedTextGrowsAwayFromItsReadingStartCorner) {
    TLabelText text(nullptr);
    UseText(text, QStringLiteral("ABC"));
    text.FCharFace = 1;
    text.ChangeSizeByFontSize();
    const Fixed4 left = text.Left(), bottom = text.Bottom();
    const Fixed4 width = text.Width(), height = text.Height();
    EXPECT_LT(width, height);

    // Another line widens the box to the right, a longer line raises its top.
    text.SetText(QStringLiteral("ABC\r\nABCDEF"));
    text.ChangeSizeByFontSize();
    EXPECT_EQ(text.Left(), left);
    EXPECT_EQ(text.Bottom(), bottom);
    EXPECT_GT(text.Width().Count(), width.Count() * 3 / 2);
    EXPECT_GT(text.Height().Count(), height.Count() * 3 / 2);

    // Without auto height the run length still follows the text.
    text.FAutoHeight = false;
    text.SetText(QStringLiteral("A"));
    const Fixed4 depth = text.Width();
    text.ChangeSizeByFontSize();
    EXPECT_EQ(text.Width(), depth);
    EXPECT_LT(text.Height(), height);
    EXPECT_EQ(text.Bottom(), bottom);
}

// Dragging the right edge out by the text's own width doubles it. WidthChange doubles the font
// height and raises the character spacing from 2000 counts to 4000.
TEST(LabelText, ResizingAnAutoWidthTextScalesItsFontThenFitsTheBox) {
    TLabelText text(nullptr);
    UseText(text, QStringLiteral("1234"));
    text.FCharSpace = Fixed4::FromCount(2000);
    text.ChangeSizeByFontSize();
    const Fixed4 width = text.Width();
    text.StartSizing(text.Right(), text.Bottom());
    text.SizingRight(text.Right() + width, text.Bottom());
    text.WidthChange();
    EXPECT_EQ(text.FFontHeight, TLabelText::DefaultFontHeight * 2);
    EXPECT_EQ(text.FCharSpace, Fixed4::FromCount(4000));
    text.StopSizing();
    // The box fits the scaled text to within the pixels of the refit.
    EXPECT_NEAR(double(text.Height().Count()), double(text.FFontHeight.Count()), 1000);
    EXPECT_NEAR(double(text.Width().Count()), double(width.Count()) * 2, 5000);
}

// Each call steps one size: the height by StepY and the width by StepX. Height stops at 1 mm, so
// 13000 counts less 1 mm ends there, and a zero height raised by 2 mm also ends at 1 mm. Width
// stops at 5000 counts, and a zero width stays zero.
TEST(LabelText, KeyboardFontSizingKeepsAFloor) {
    const struct {
        Fixed4 Height, StepY, WantHeight;
        Fixed4 Width, StepX, WantWidth;
    } cases[] = {
        {Fixed4::FromCount(13000), -1_mm, 1_mm, Fixed4(), 1_mm, Fixed4()},
        {5_mm, 1_mm, 6_mm, 1_mm, Fixed4::FromCount(-8000), Fixed4::FromCount(5000)},
        {Fixed4(), 2_mm, 1_mm, 2_mm, -2_mm, Fixed4::FromCount(5000)},
        {3_mm, Fixed4(), 3_mm, 2_mm, 1_mm, 3_mm},
    };
    for (const auto& c : cases) {
        TLabelText text(nullptr);
        text.FFontHeight = c.Height;
        text.FFontWidth = c.Width;
        text.SizingBottomFont_d(c.StepX, c.StepY);
        text.SizingRightFont_d(c.StepX, c.StepY);
        EXPECT_EQ(text.FFontHeight, c.WantHeight) << c.Height.Count();
        EXPECT_EQ(text.FFontWidth, c.WantWidth) << c.Width.Count();
    }
}

// The box runs from (10, 10) to (20, 15) mm. A point on its left or top edge hits, while one on
// its right or bottom edge, or just left of it, misses. The RightAlign and escapement 90 cases
// show other points hitting and missing.
TEST(LabelText, HitTestTakesLeftAndTopEdgesButNotRightAndBottom) {
    const auto at = [](int x, int y) { return std::pair(Fixed4::FromCount(x), Fixed4::FromCount(y)); };
    const struct {
        int32_t Escapement;
        bool RightAlign;
        std::pair<Fixed4, Fixed4> Point;
        bool Hit;
    } cases[] = {
        {0, false, at(100000, 100000), true},  {0, false, at(199000, 149000), true},
        {0, false, at(200000, 120000), false}, {0, false, at(150000, 150000), false},
        {0, false, at(99000, 120000), false},  {0, true, at(0, 100000), true},
        {0, true, at(100000, 120000), false},  {0, true, at(150000, 120000), false},
        {90, false, at(120000, 50000), true},  {90, false, at(150000, 120000), false},
    };
    for (const auto& c : cases) {
        TLabelText text(nullptr);
        text.SetLeft(10_mm);
        text.SetTop(10_mm);
        text.SetRight(20_mm);
        text.SetBottom(15_mm);
        text.FEscapement = c.Escapement;
        text.FRightAlign = c.RightAlign;
        EXPECT_EQ(text.IsMatch(c.Point.first, c.Point.second), c.Hit)
            << c.Escapement << " " << c.RightAlign << " " << c.Point.first.Count() << ","
            << c.Point.second.Count();
    }
}

TEST(LabelText, ACopyKeepsTheSizingModes) {
    TLabelText text(nullptr);
    text.FAutoHeight = false;
    text.FAutoWidth = false;
    text.FAutoSmall = true;
    const auto copy = text.Copy();
    const auto* copied = dynamic_cast<const TLabelText*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->FAutoHeight);
    EXPECT_TRUE(copied->FAutoSmall);
    // The copy is placed 5 mm to the right of the original.
    EXPECT_EQ(copied->Left(), text.Left() + 5_mm);
}

} // namespace
