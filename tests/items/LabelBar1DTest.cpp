/*
 * Tests TLabelBar1D on its own and inside a TLabelPrint document. The cases cover which barcode
 * types count as GS1, how loading evaluates the text once the type has been read, the character
 * check for each type, and the document's barcode check. They also cover keyboard font steps, what
 * Copy keeps, and the size of a new item. The ItemTextValue fixture gives each test its own
 * document and registers the kinds first, so the factory can build items owned by that document.
 */
#include "items/LabelBar1D.h"
#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"
#include "platform/XmlNode.h"

#include <gtest/gtest.h>

namespace {

// A new bar starts as type 5. Across types 0 to 25, only 5..8 and 21..24 report GS1, and every
// type set is read back unchanged.
TEST(LabelBar1D, TheCode128FamilyEvaluatesAsGS1) {
    TLabelBar1D bar(nullptr);
    EXPECT_EQ(bar.BarcodeType(), 5);
    EXPECT_TRUE(bar.IsGS1());
    for (int type = 0; type <= 25; ++type) {
        bar.SetBarcodeType(type);
        const bool code128 = (type >= 5 && type <= 8) || (type >= 21 && type <= 24);
        EXPECT_EQ(bar.IsGS1(), code128) << type;
        EXPECT_EQ(bar.BarcodeType(), type);
    }
}

class ItemTextValue : public ::testing::Test {
protected:
    void SetUp() override { RegisterItemKinds(); }
    TLabelPrint Doc;
};

// Type 21 is in the GS1 range, so the marker becomes &1;. For type 14, 2D type 2 and a text item
// the marker is dropped, leaving X.
TEST_F(ItemTextValue, ReadingEvaluatesTheTextOnceTheTypeIsKnown) {
    const struct {
        const char16_t* Kind;
        const char* Type;
        const char* Value;
    } cases[] = {{u"TLabelBar1D", "21", "X&1;"},
                 {u"TLabelBar1D", "14", "X"},
                 {u"TLabelBar2D", "2", "X"},
                 {u"TLabelText", "", "X"}};
    for (const auto& c : cases) {
        TXmlNode node(QString::fromUtf16(c.Kind));
        // The GS1 function character marker only appears for items evaluated as GS1.
        node.WriteString(u"Text", QStringLiteral("X[#<FUC1>#]"));
        node.WriteString(u"BarcodeType", QString::fromUtf8(c.Type));
        // Text is written before BarcodeType in the node, yet the result depends on the type, so
        // Load4Node must evaluate the text only after the type has been read.
        auto item = TItemFactory::Create(c.Kind, &Doc);
        ASSERT_TRUE(item);
        item->Load4Node(&node);
        EXPECT_EQ(item->TextValue(), QString::fromUtf8(c.Value)) << c.Type;
    }
    // A new linear barcode is Code 128, so its text is GS1 data.
    TLabelBar1D fresh(&Doc);
    EXPECT_TRUE(fresh.IsGS1());
    fresh.SetText(QStringLiteral("[#<FUC1>#]01"));
    // The marker becomes &1; and is followed by the 01 that came after it.
    EXPECT_EQ(fresh.TextValue(), QStringLiteral("&1;01"));
}

// CheckBarcodeStr takes a type number and raw bytes. An empty text fails for type 15, and type 99,
// which has no character set of its own here, accepts any byte.
TEST(LabelBar1D, ContentIsCheckedAgainstTheTypesCharacterSet) {
    const struct {
        int type;
        const char* text;
        bool ok;
    } cases[] = {
        {15, "1234567890128", true},
        {15, "12a", false},
        {15, "", false},
        {8, "1234", true},
        {3, "CODE-39 $/+%.", true},
        // Start and stop characters inside the text would end the symbol
        // early: a reader sees a shorter value or none.
        {3, "AB*CD", false},
        {13, "A123", false},
        {13, "12D", false},
        {3, "code", false},
        {9, "CODE 93", true},
        {9, "A*B", false},
        {4, "any\x01text~", true},
        {4, "\x80", false},
        {6, "ABC\t", true},
        {6, "abc", false},
        {7, "abc", true},
        {7, "\t", false},
        {5, "\x7F", true},
        {21, "\xE9", false},
        {13, "0123-$:/.+9", true},
        {13, "E1", false},
        {99, "\xFF", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TLabelBar1D::CheckBarcodeStr(c.type, QByteArray(c.text)), c.ok) << c.type << " " << c.text;
}

TEST_F(ItemTextValue, TheDocumentRefusesALinearBarcodeThatCannotBeEncoded) {
    auto bar = TItemFactory::Create(u"TLabelBar1D", &Doc);
    // The raw pointer is kept before the item moves into Doc, so the test can still change its
    // text afterwards.
    auto* ean = static_cast<TLabelBar1D*>(bar.get());
    ean->SetBarcodeType(15);
    ean->SetText(QStringLiteral("123456789012"));
    Doc.AddItem(std::move(bar));
    Doc.AddItem(TItemFactory::Create(u"TLabelText", &Doc)); // other kinds are not asked
    // Twelve digits pass for type 15, so the check reports true. The text 12345A holds a letter
    // and turns it false.
    EXPECT_TRUE(Doc.CheckBarcodeErr());
    ean->SetText(QStringLiteral("12345A"));
    EXPECT_FALSE(Doc.CheckBarcodeErr());
}

TEST(LabelBar1D, KeyboardFontStepsKeepTheSizesUsable) {
    const Fixed4 half = Fixed4::FromCount(5000);
    const struct {
        Fixed4 height, width; // before the step
        Fixed4 step;
        Fixed4 newHeight, newWidth;
    } cases[] = {
        {3_mm, 2_mm, 1_mm, 4_mm, 3_mm},
        {3_mm, 2_mm, -3_mm, 1_mm, half},        // never below 1 mm and 0.5 mm
        {3_mm, Fixed4(), 1_mm, 4_mm, Fixed4()}, // a natural width stays natural
        {Fixed4(), 1_mm, 1_mm, 1_mm, 2_mm},     // a zero height is raised, not stepped
        {3_mm, Fixed4::FromCount(6000), -half, 2_mm + half, half},
    };
    for (const auto& c : cases) {
        TLabelBar1D bar(nullptr);
        bar.FFontHeight = c.height;
        bar.FFontWidth = c.width;
        bar.SizingBottomFont_d(c.step, c.step);
        bar.SizingRightFont_d(c.step, c.step);
        EXPECT_EQ(bar.FFontHeight, c.newHeight) << c.height.Count() << " " << c.step.Count();
        EXPECT_EQ(bar.FFontWidth, c.newWidth) << c.width.Count() << " " << c.step.Count();
    }
}

// The copy keeps type 14, which is not GS1, along with the rotation, PrintBetter, the alignment
// and the text, but it clears IsCheckField.
TEST(LabelBar1D, ACopyKeepsTheSettingsButIsNoCheckField) {
    TLabelBar1D bar(nullptr);
    bar.SetBarcodeType(14);
    bar.FRotation = 3;
    bar.FPrintBetter = true;
    bar.FIsCheckField = true;
    bar.FHAlign = 2;
    bar.SetText(QStringLiteral("1234567"));
    auto copy = bar.Copy();
    const auto& twin = static_cast<const TLabelBar1D&>(*copy);
    EXPECT_EQ(twin.BarcodeType(), 14);
    EXPECT_FALSE(twin.IsGS1());
    EXPECT_EQ(twin.FRotation, 3);
    EXPECT_TRUE(twin.FPrintBetter);
    EXPECT_FALSE(twin.FIsCheckField);
    EXPECT_EQ(twin.FHAlign, 2);
    EXPECT_EQ(twin.Text(), QStringLiteral("1234567"));
}

TEST(LabelBar1D, ANewItemMeasuresTheDefaultSymbol) {
    // A new item measures its default symbol at once. The symbol is 90 BarWidth units wide and the
    // box is 20 × 10 mm.
    TLabelBar1D bar(nullptr);
    EXPECT_EQ(bar.BarWidth, 90); // Code 128 of ten digits in code set C
    EXPECT_EQ(bar.Width(), 20_mm);
    EXPECT_EQ(bar.Height(), 10_mm);
}

} // namespace
