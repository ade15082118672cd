#include "items/LabelBar1D.h"
#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"
#include "platform/XmlNode.h"

#include <gtest/gtest.h>

namespace {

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
        auto item = TItemFactory::Create(c.Kind, &Doc);
        ASSERT_TRUE(item);
        item->Load4Node(&node);
        EXPECT_EQ(item->TextValue(), QString::fromUtf8(c.Value)) << c.Type;
    }
    // A new linear barcode is Code 128, so its text is GS1 data.
    TLabelBar1D fresh(&Doc);
    EXPECT_TRUE(fresh.IsGS1());
    fresh.SetText(QStringLiteral("[#<FUC1>#]01"));
    EXPECT_EQ(fresh.TextValue(), QStringLiteral("&1;01"));
}

} // namespace
