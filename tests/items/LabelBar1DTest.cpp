#include "items/LabelBar1D.h"
#include "items/ItemKinds.h"
#include "model/ContentEvaluator.h"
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

// Marks each evaluation with the GS1 flag it was asked for.
class TMarkingEvaluator : public TContentEvaluator {
public:
    QString GetTextValue(const TLabelPrint&, const QString& text, bool isGS1) const override {
        return (isGS1 ? QStringLiteral("gs1:") : QStringLiteral("plain:")) + text;
    }
    void UpdateTextValue(TLabelPrint&) const override {}
};

class ItemTextValue : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemKinds();
        TContentEvaluator::Install(std::make_shared<TMarkingEvaluator>());
    }
    void TearDown() override { TContentEvaluator::Install(nullptr); }
    TLabelPrint Doc;
};

TEST_F(ItemTextValue, ReadingEvaluatesTheTextOnceTheTypeIsKnown) {
    const struct {
        const char16_t* Kind;
        const char* Type;
        const char* Value;
    } cases[] = {{u"TLabelBar1D", "21", "gs1:X"},
                 {u"TLabelBar1D", "14", "plain:X"},
                 {u"TLabelBar2D", "2", "plain:X"},
                 {u"TLabelText", "", "plain:X"}};
    for (const auto& c : cases) {
        TXmlNode node(QString::fromUtf16(c.Kind));
        node.WriteString(u"Text", QStringLiteral("X"));
        node.WriteString(u"BarcodeType", QString::fromUtf8(c.Type));
        auto item = TItemFactory::Create(c.Kind, &Doc);
        ASSERT_TRUE(item);
        item->Load4Node(&node);
        EXPECT_EQ(item->TextValue(), QString::fromUtf8(c.Value)) << c.Type;
    }
    // A new linear barcode is Code 128, so its default text is GS1 data.
    EXPECT_EQ(TLabelBar1D(&Doc).TextValue(), QStringLiteral("gs1:1234567890"));
}

} // namespace
