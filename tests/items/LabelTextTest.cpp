#include "items/LabelText.h"
#include "platform/XmlNode.h"

#include <gtest/gtest.h>

namespace {

TXmlNode Saved(const TLabelText& text) {
    TXmlNode node(text.KindName());
    text.Save2Node(&node);
    return node;
}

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
    text.FFontHeight = 9_mm;
    EXPECT_EQ(text.startFontHeight, TLabelText::DefaultFontHeight);
    EXPECT_EQ(text.startFontWidth, 2_mm);
    EXPECT_EQ(text.startCharSpace, Fixed4::FromCount(2500));
    EXPECT_EQ(text.startLineSpace, 1_mm);
}

} // namespace
