/*
 * Tests the store of user paper presets in Paper.ini. Constructing TGPaper reads the presets under
 * a UserPaper root into PaperItems, fills absent values with a default layout and writes the file
 * back, and WriteSetting saves the list in its order. Lengths are Fixed4 values and are written
 * with a decimal point whatever separator the locale uses.
 */
#include "app/GPaper.h"

#include "AppTestFiles.h"
#include "platform/HomeFolder.h"
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

QString PaperFile() {
    return THomeFolder::FilePath(QStringLiteral("Paper.ini"));
}

} // namespace

// A missing file gives no presets and is created with an empty UserPaper root.
TEST(GPaper, AMissingFileIsCreatedWithoutPresets) {
    const TGPaper paper(PaperFile());
    EXPECT_TRUE(paper.PaperItems.empty());
    const TXmlDocument doc = ReadXml(PaperFile());
    ASSERT_TRUE(doc.Root());
    EXPECT_EQ(doc.Root()->Name(), u"UserPaper");
    EXPECT_TRUE(doc.Root()->Children().empty());
}

TEST(GPaper, APresetWithOnlyANameTakesTheDefaultLayout) {
    // A child of any name is read as a preset. Only Name is given here, so every other value takes
    // its default.
    WriteBytes(PaperFile(), "<UserPaper><Anything><Name>小标签</Name></Anything></UserPaper>");
    const TGPaper paper(PaperFile());
    ASSERT_EQ(paper.PaperItems.size(), 1u);
    const TPaperItem& item = *paper.PaperItems[0];
    EXPECT_EQ(item.Name, u"小标签");
    EXPECT_EQ(item.PaperWidth, 60_mm);
    EXPECT_EQ(item.PaperHeight, 40_mm);
    EXPECT_EQ(item.Width, 60_mm);
    EXPECT_EQ(item.Height, 40_mm);
    EXPECT_EQ(item.RowCount, 1);
    EXPECT_EQ(item.ColumnCount, 1);
    EXPECT_EQ(item.Left, 4_mm);
    EXPECT_EQ(item.Top, 2_mm);
    EXPECT_EQ(item.ColumnMargin, 2_mm);
    EXPECT_EQ(item.RowMargin, 2_mm);
    EXPECT_FALSE(item.AutoWidth);
    EXPECT_FALSE(item.AutoHeight);

    // Written back complete, as "TPaperItem", in the fixed order.
    const TXmlDocument doc = ReadXml(PaperFile());
    const TXmlNode* node = doc.Root()->FindNode(u"TPaperItem");
    ASSERT_TRUE(node);
    // The file is rewritten with the preset under the name TPaperItem, with all thirteen values.
    EXPECT_EQ(ChildNames(*node),
              QStringList({"Name", "PaperWidth", "PaperHeight", "Width", "Height", "AutoWidth", "AutoHeight",
                           "RowCount", "ColumnCount", "Left", "Top", "ColumnMargin", "RowMargin"}));
    // Lengths are written as plain numbers, 60_mm as "60", and booleans as "0" or "1".
    EXPECT_EQ(node->ReadString(u"PaperWidth"), u"60");
    EXPECT_EQ(node->ReadString(u"Left"), u"4");
    EXPECT_EQ(node->ReadString(u"AutoWidth"), u"0");
}

TEST(GPaper, APresentButUnreadableNumberGivesZero) {
    // A value that is present but unreadable or empty becomes zero, while the absent ColumnCount
    // keeps its default of 1.
    WriteBytes(PaperFile(), "<UserPaper><TPaperItem><Width>abc</Width><Top></Top><RowCount>x</RowCount>"
                            "<AutoHeight>1</AutoHeight><Height>25.12345</Height></TPaperItem></UserPaper>");
    const TGPaper paper(PaperFile());
    const TPaperItem& item = *paper.PaperItems.at(0);
    EXPECT_EQ(item.Width, Fixed4());
    EXPECT_EQ(item.Top, Fixed4());
    EXPECT_EQ(item.RowCount, 0);
    EXPECT_EQ(item.ColumnCount, 1);
    EXPECT_TRUE(item.AutoHeight);
    // 25.12345 rounds to four decimals: the dropped 5 is a tie and the kept digit 4 is even, so it
    // stays 25.1234, which is 251234 counts.
    EXPECT_EQ(item.Height, Fixed4::FromCount(251234)); // four decimals, ties to even
}

TEST(GPaper, PresetsRoundTripInListOrderWithADecimalPoint) {
    {
        // The guard sets a decimal comma for this block only; the file must still hold a point,
        // with 25000 counts written as "2.5".
        const TDecimalSeparatorGuard comma(u',');
        TGPaper paper(PaperFile());
        // Added as B then A, so the order read back shows list order and not sorting by name.
        for (const char* name : {"B", "A"}) {
            auto item = std::make_unique<TPaperItem>();
            item->Name = QString::fromLatin1(name);
            item->Width = Fixed4::FromCount(25000);
            item->ColumnMargin = Fixed4::FromCount(1234);
            item->RowCount = 3;
            item->AutoWidth = true;
            paper.PaperItems.push_back(std::move(item));
        }
        paper.WriteSetting();
        EXPECT_EQ(ReadXml(PaperFile()).Root()->FindNode(u"TPaperItem")->ReadString(u"Width"), u"2.5");

        const TGPaper again(PaperFile());
        ASSERT_EQ(again.PaperItems.size(), 2u);
        EXPECT_EQ(again.PaperItems[0]->Name, u"B");
        EXPECT_EQ(again.PaperItems[1]->Name, u"A");
        EXPECT_EQ(again.PaperItems[1]->Width, Fixed4::FromCount(25000));
        EXPECT_EQ(again.PaperItems[1]->ColumnMargin, Fixed4::FromCount(1234));
        EXPECT_EQ(again.PaperItems[1]->RowCount, 3);
        EXPECT_TRUE(again.PaperItems[1]->AutoWidth);
    }
    // Written under a decimal comma, read back under a point: nothing moves.
    const TGPaper dotted(PaperFile());
    EXPECT_EQ(dotted.PaperItems[0]->Width, Fixed4::FromCount(25000));
}

TEST(GPaper, AForeignRootHoldsNoPresets) {
    // Presets under a root other than UserPaper are not read, and the file is rewritten with a
    // UserPaper root.
    WriteBytes(PaperFile(), "<Kelvora><TPaperItem><Name>x</Name></TPaperItem></Kelvora>");
    const TGPaper paper(PaperFile());
    EXPECT_TRUE(paper.PaperItems.empty());
    EXPECT_EQ(ReadXml(PaperFile()).Root()->Name(), u"UserPaper");
}
