/*
 * Checks that after RegisterItemKinds the factory builds each of the nine label item kinds from
 * its exact element name. Each item must report that kind name, its name prefix, an empty name and
 * the resize handles it offers. Unknown names, and names in the wrong letter case, give no item.
 */
#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelItem.h"

#include <gtest/gtest.h>

namespace {

struct TKindInfo {
    const char* Kind;
    const char* Prefix;
};

TEST(ItemKinds, EveryKindIsCreatedByItsElementNameWithItsNamePrefix) {
    // Fills the factory's table before any Create below.
    RegisterItemKinds();
    const TKindInfo kinds[] = {
        {"TLabelText", "Text"},   {"TLabelBar1D", "Barcode"}, {"TLabelBar2D", "Barcode2D"},
        {"TLabelPic", "Picture"}, {"TLabelPdf", ""},          {"TLabelLine", "Line"},
        {"TLabelRect", "Shape"},  {"TLabelGrid", "Grid"},     {"TLabelConvert", "ConvertBox"}};
    for (const TKindInfo& k : kinds) {
        const QString kind = QString::fromUtf8(k.Kind);
        const auto item = TItemFactory::Create(kind, nullptr);
        ASSERT_TRUE(item) << k.Kind;
        EXPECT_EQ(item->KindName(), kind);
        EXPECT_EQ(item->NamePrefix(), QString::fromUtf8(k.Prefix)) << k.Kind;
        EXPECT_EQ(item->Name(), QString()) << k.Kind;
        // Only a line offers just its two end points, and only its ends may cross.
        const bool line = kind == u"TLabelLine";
        EXPECT_TRUE(item->CanSizingLeftTop) << k.Kind;
        EXPECT_TRUE(item->CanSizingRightBottom) << k.Kind;
        // A line offers only the left-top and right-bottom handles, because its box is not a
        // regular rectangle.
        EXPECT_EQ(item->CanSizingLeftBottom, !line) << k.Kind;
        EXPECT_EQ(item->CanSizingRightTop, !line) << k.Kind;
        EXPECT_EQ(item->IsRegularRect, !line) << k.Kind;
    }
    // Lookup matches whole names and letter case exactly, so an unregistered or lower-cased name
    // gives a null item.
    EXPECT_FALSE(TItemFactory::Create(u"TLabelCircle", nullptr));
    EXPECT_FALSE(TItemFactory::Create(u"tlabeltext", nullptr));
}

} // namespace
