/*
 * Runs round-trip tests of each item kind's XML persistence, one parameter per kind. Cases lists
 * every element of a kind with its expected texts in four situations. Source writes a case into an
 * XML node, and LoadSave creates a fresh item from the factory, optionally loads that node, and
 * saves it to a new node. ExpectTexts then reads each element back against one chosen column. A
 * last test checks that Copy moves the item and which settings it drops.
 */
#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelItem.h"
#include "platform/XmlNode.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <typeinfo>

namespace {

// One persisted value of an item: a non-default text, what a missing element
// reads as, what the bad text "x" reads as (none for strings) and what a new
// item writes.
struct TElement {
    QString Name;
    QString Value;
    QString Missing;
    // When this is empty, Source keeps the good value even in bad mode, and the bad-text test
    // skips the element.
    std::optional<QString> Bad;
    QString Creation;
};

struct TKindCase {
    // The XML element name that is passed to the factory and used as the test name.
    const char* Kind;
    std::vector<TElement> Elements;
};

// Test names show the kind, not the bytes of the case.
void PrintTo(const TKindCase& c, std::ostream* os) {
    *os << c.Kind;
}

// Five arguments for values whose bad reading differs from the missing one. For example
// PrintBetter reads an absent element as 1 but "x" as 0, and LineWidth reads an absent element as
// 0.5 but "x" as 0.
TElement Num(const char* name, const char* value, const char* missing, const char* bad,
             const char* creation) {
    return {QString::fromUtf8(name), QString::fromUtf8(value), QString::fromUtf8(missing),
            QString::fromUtf8(bad), QString::fromUtf8(creation)};
}
// Integers and booleans whose bad text reads as the missing default.
TElement Num(const char* name, const char* value, const char* missing, const char* creation) {
    return Num(name, value, missing, missing, creation);
}
// Strings get no bad reading, since any text is a valid string.
TElement Str(const char* name, const QString& value, const QString& missing, const QString& creation) {
    return {QString::fromUtf8(name), value, missing, std::nullopt, creation};
}

// The shared fields, with the kind's new box.
std::vector<TElement> Shared(const char* width, const char* height, std::vector<TElement> own) {
    std::vector<TElement> all{Str("Name", "Item7", "", ""),      Num("Left", "1.5", "0", "10"),
                              Num("Top", "2.25", "0", "10"),     Num("Width", "12", "0", width),
                              Num("Height", "7.5", "0", height), Num("Order", "4", "0", "0"),
                              Num("Selected", "1", "0", "0"),    Num("IsLock", "1", "0", "0")};
    // The kind's own elements follow the shared ones.
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// Throws on an unknown name, so a typo in Cases fails while the suite is being built instead of
// silently changing nothing.
TElement& Find(std::vector<TElement>& elements, const char* name) {
    for (TElement& e : elements)
        if (e.Name == QString::fromUtf8(name))
            return e;
    throw std::logic_error(name);
}

// A small SVG document, so a picture item has real image data to keep and write back.
const QString SvgText = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"4\">"
                                       "<rect width=\"8\" height=\"4\"/></svg>");

// The indexes 5 (line) and 7 (grid) used below depend on the order of this list.
std::vector<TKindCase> Cases() {
    std::vector<TKindCase> cases{
        {"TLabelText",
         Shared("31.98", "4.92",
                {Str("FontName", "Arial", "", "微软雅黑"), Num("FontHeight", "6.326", "4.92", "4.92", "4.92"),
                 Num("FontWidth", "2.5", "0", "0"), Num("FontSizeIndex", "8", "10", "10"),
                 Num("FontWeight", "800", "400", "400"), Num("Escapement", "90", "0", "0"),
                 Num("Italic", "1", "0", "0"), Num("UnderLine", "1", "0", "0"),
                 Num("RightAlign", "1", "0", "0"), Num("HAlign", "2", "0", "0"), Num("VAlign", "1", "0", "0"),
                 Num("CharSpace", "0.25", "0", "0"), Num("LineSpace", "0.5", "0", "0"),
                 Num("WordWrap", "1", "0", "0"), Num("AutoWidth", "1", "0", "1"),
                 Num("AutoHeight", "1", "0", "1"), Num("AutoSmall", "1", "0", "0"),
                 Num("CharFace", "3", "0", "0"), Str("Text", "Hello <&> world", "", "1234567890")})},
        {"TLabelBar1D",
         Shared("20", "10",
                {Num("BarcodeType", "14", "0", "5"), Num("ShowText", "1", "0", "1"),
                 Num("PrintBetter", "0", "1", "0", "0"), Num("Rotation", "3", "0", "0"),
                 Str("Text", "ABC-123", "", "1234567890"), Num("IsCheckField", "1", "0", "0"),
                 Str("FontName", "Arial", "微软雅黑", "微软雅黑"),
                 Num("FontHeight", "4.218", "3.163", "3.163", "3.163"), Num("FontWidth", "1.5", "0", "0"),
                 Num("FontSizeIndex", "11", "13", "13"), Num("FontWeight", "800", "400", "400"),
                 Num("HAlign", "2", "0", "1"), Num("CharSpace", "0.2", "0", "0")})},
        {"TLabelBar2D", Shared("10", "10",
                               {Str("Text", "https://example.org/?a=1&b=2", "", "1234567890"),
                                Num("Rotation", "1", "0", "0"),
                                Num("BarcodeType", "1", "0", "2"),
                                Num("IsCheckField", "1", "0", "0"),
                                Num("QREncoding", "2", "4", "4"),
                                Num("QRQuietZone", "4", "0", "0"),
                                Num("QRErrorLevels", "3", "0", "0"),
                                Num("QRPixelSize", "6", "4", "4"),
                                Num("DMCodePage", "65001", "1251", "1251"),
                                Num("DMPixelSize", "5", "4", "4"),
                                Num("DMSymbolSize", "7", "0", "0"),
                                Num("DMEncoding", "3", "0", "0"),
                                Num("PDFAspectRatio", "0.75", "0.5", "0.5"),
                                Num("PDFColumns", "5", "0", "0"),
                                Num("PDFRows", "12", "0", "0"),
                                Num("PDFErrorCorrection", "4", "0", "0"),
                                Num("PDFCodePage", "1252", "437", "437"),
                                Num("PDFCompactionMode", "2", "0", "0"),
                                Num("PDFPixelWidth", "3", "2", "2"),
                                Num("PDFPixelHeight", "9", "8", "8")})},
        {"TLabelPic",
         Shared("10", "10",
                {Num("IsJustShow", "1", "0", "0"), Str("PathPara", "Photo", "", ""),
                 Str("PathParaValue", "/srv/pictures/a.png", "", ""), Str("FileType", "svg", "", ""),
                 Str("Image", SvgText, "", ""), Num("Angle", "3", "0", "0"), Num("IsBlack", "1", "0", "0")})},
        {"TLabelPdf",
         Shared("10", "10",
                {Num("IsJustShow", "1", "0", "0"), Str("PathPara", "Sheet", "", ""),
                 Str("PathParaValue", "/srv/a.pdf", "", ""),
                 Str("Data", QString::fromLatin1(QByteArray("%PDF-1.4\n%%EOF\n").toBase64()), "", ""),
                 Num("Angle", "2", "0", "0"), Num("IsBlack", "1", "0", "0")})},
        {"TLabelLine", Shared("10", "10",
                              {Num("LineWidth", "0.8", "0.5", "0", "0.5"), Num("PenStyle", "3", "0", "0"),
                               Num("CapStart", "8", "0", "0"), Num("CapEnd", "2", "0", "0"),
                               Num("CapDash", "1", "0", "0")})},
        {"TLabelRect", Shared("10", "10",
                              {Num("LineWidth", "1.2", "0.5", "0", "0.5"), Num("PenStyle", "1", "0", "0"),
                               Num("RectShape", "2", "0", "0"), Num("Radius", "1.5", "0", "0", "2"),
                               Num("IsFill", "1", "0", "0")})},
        {"TLabelGrid", Shared("30", "30",
                              {Num("LineWidthBorder", "0.8", "0.5", "0", "0.5"),
                               Num("LineWidthInner", "0.3", "0.5", "0", "0.2"),
                               // The counts follow the lists, which are read after them.
                               Num("RowCnt", "2", "3", "2", "3"), Num("ColumnCnt", "2", "3", "2", "3"),
                               Str("RowHeights", "3,4.5", "10,8,8", "10,10,10"),
                               Str("ColumnWidths", "5,7", "10,8,8", "10,10,10"),
                               Num("HasTopLine", "1", "0", "1"), Num("HasLeftLine", "1", "0", "1"),
                               Num("HasRightLine", "1", "0", "1"), Num("HasBottomLine", "1", "0", "1")})},
        {"TLabelConvert", Shared("30", "20", {})},
    };
    // A line's end points may lie either way round.
    Find(cases[5].Elements, "Width").Value = QStringLiteral("-5");
    // A table's box is the sum of its rows and columns, whatever the file says.
    Find(cases[7].Elements, "Width") = Num("Width", "12", "26", "12", "30");
    // The grid box is summed from its lists. Width is 5 + 7 = 12 from the value and 10 + 8 + 8 =
    // 26 when absent, and three columns of 10 give 30 for a new grid. Rows give 7.5, 26 and 30 the
    // same way. In bad mode the string lists keep their value, so the sums stay 12 and 7.5.
    Find(cases[7].Elements, "Height") = Num("Height", "7.5", "26", "7.5", "30");
    return cases;
}

// Writes every element as a child of a node named after the kind. In bad mode, each element that
// has a Bad reading gets "x" instead of its value.
TXmlNode Source(const TKindCase& c, bool bad) {
    TXmlNode node(QString::fromUtf8(c.Kind));
    for (const TElement& e : c.Elements)
        node.NodeNew(e.Name)->SetText(bad && e.Bad ? QStringLiteral("x") : e.Value);
    return node;
}

// The children's names in document order, used to compare the order in which elements are written.
QStringList ChildNames(const TXmlNode& node) {
    QStringList names;
    for (const auto& child : node.Children())
        names << child->Name();
    return names;
}

class ItemPersistence : public ::testing::TestWithParam<TKindCase> {
protected:
    // Each test creates items through the factory, so the kinds must be registered first.
    void SetUp() override { RegisterItemKinds(); }

    // Uses EXPECT because gtest's ASSERT only works in functions that return void.
    std::unique_ptr<TLabelItem> Create() const {
        auto item = TItemFactory::Create(QString::fromUtf8(GetParam().Kind), nullptr);
        EXPECT_TRUE(item);
        return item;
    }
    // Saves a new item after it read source (when given).
    TXmlNode LoadSave(const TXmlNode* source) const {
        auto item = Create();
        if (source)
            item->Load4Node(source);
        // The output node is named by KindName, so the first test can check that it matches the
        // case's kind.
        TXmlNode out(item->KindName());
        item->Save2Node(&out);
        return out;
    }
    // column points at one string member of TElement and chooses which expected text every element
    // is compared with. An element missing from out reads as "(missing)", which no expected text
    // equals.
    void ExpectTexts(const TXmlNode& out, QString TElement::*column) const {
        for (const TElement& e : GetParam().Elements)
            EXPECT_EQ(out.ReadString(e.Name, QStringLiteral("(missing)")), e.*column) << e.Name.toStdString();
    }
};

TEST_P(ItemPersistence, NonDefaultValuesComeBackInWritingOrder) {
    const TXmlNode source = Source(GetParam(), false);
    const TXmlNode out = LoadSave(&source);
    EXPECT_EQ(out.Name(), QString::fromUtf8(GetParam().Kind));
    // Same names in the same order, so Save2Node writes every element and keeps the
    // shared-then-own sequence.
    EXPECT_EQ(ChildNames(out), ChildNames(source));
    ExpectTexts(out, &TElement::Value);
}

TEST_P(ItemPersistence, AnEmptyElementGivesTheFileDefaults) {
    // A node with no children stands for a file that holds none of the elements.
    const TXmlNode empty(QStringLiteral("Empty"));
    ExpectTexts(LoadSave(&empty), &TElement::Missing);
}

TEST_P(ItemPersistence, ANewItemWritesItsCreationDefaults) {
    // Nothing is loaded, so the saved texts are what the constructor sets.
    ExpectTexts(LoadSave(nullptr), &TElement::Creation);
}

// Only elements with a Bad reading are compared, because strings were written unchanged even in
// bad mode.
TEST_P(ItemPersistence, BadTextsGiveTheirDefaults) {
    const TXmlNode source = Source(GetParam(), true);
    const TXmlNode out = LoadSave(&source);
    for (const TElement& e : GetParam().Elements)
        if (e.Bad) {
            EXPECT_EQ(out.ReadString(e.Name), *e.Bad) << e.Name.toStdString();
        }
}

// Copy must keep the dynamic type and the owner and shift all four edges by 5 mm. Every other
// saved element must match, except Selected, IsLock and IsCheckField, which come back as 0.
TEST_P(ItemPersistence, ACopyLiesFiveMillimetresOnAndKeepsEverythingButSelectionAndLock) {
    const TXmlNode source = Source(GetParam(), false);
    auto item = Create();
    item->Load4Node(&source);
    const auto copy = item->Copy();
    ASSERT_TRUE(copy);
    const TLabelItem& copiedItem = *copy;
    const TLabelItem& originalItem = *item;
    EXPECT_EQ(typeid(copiedItem), typeid(originalItem));
    EXPECT_EQ(copy->Owner(), item->Owner());
    EXPECT_EQ(copy->Left(), item->Left() + 5_mm);
    EXPECT_EQ(copy->Top(), item->Top() + 5_mm);
    EXPECT_EQ(copy->Right(), item->Right() + 5_mm);
    EXPECT_EQ(copy->Bottom(), item->Bottom() + 5_mm);

    TXmlNode original(item->KindName()), copied(copy->KindName());
    item->Save2Node(&original);
    copy->Save2Node(&copied);
    for (const auto& child : original.Children()) {
        const QString& name = child->Name();
        // Left and Top moved by 5 mm and were checked above. Width and Height stay equal because
        // both edges moved together.
        if (name == u"Left" || name == u"Top")
            continue;
        // IsCheckField is only written by the barcode kinds. For the others it is not among the
        // original's children, so the loop never reaches it.
        const bool dropped = name == u"Selected" || name == u"IsLock" || name == u"IsCheckField";
        EXPECT_EQ(copied.ReadString(name), dropped ? QStringLiteral("0") : child->Text())
            << name.toStdString();
    }
}

// Each test is named after its kind, for example
// Kinds/ItemPersistence.NonDefaultValuesComeBackInWritingOrder/TLabelText.
INSTANTIATE_TEST_SUITE_P(Kinds, ItemPersistence, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Kind); });

} // namespace
