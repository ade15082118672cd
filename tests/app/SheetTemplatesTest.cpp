/*
 * Tests TSheetTemplates, which parses lengths in several units, reads label-sheet template XML
 * from a folder into TSheetTemplate records, each holding a TPaperItem, and filters them by words.
 * The reading test writes a paper-size file, a template file and two files the reader must skip
 * into a temporary folder. It then traces each case: a named sheet, an equivalent part, an inch
 * sheet, a sheet of its own size, and layouts that are dropped. One test runs against an installed
 * library only when one is found, and the last checks the TBuiltInPapers lists.
 */
#include "app/SheetTemplates.h"

#include "AppTestFiles.h"
#include "app/BuiltInPapers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// A small library in the installed library's form: two sheet names, one
// file of templates covering each case the reader decides on.
constexpr char PaperSizes[] = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" _name="US Letter" width="8.5in" height="11in"/>
</Glabels-paper-sizes>)";

// L9 copies L10 through equiv; Tag gives its own sheet size in pt and cm. The round label, the two
// layouts, the unknown size Z9 and the equiv to a part that does not exist are the dropped cases.
constexpr char Templates[] = R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Maker" part="L10" size="A4" _description="Address labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="63.5mm" height="38.1mm" round="2mm">
      <Markup-margin size="1mm"/>
      <Layout nx="3" ny="7" x0="7.2mm" y0="15.15mm" dx="66mm" dy="38.1mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Maker" part="L9" equiv="L10"/>
  <Template brand="Other Co" part="5160" size="US-Letter" description="Return labels">
    <Label-rectangle id="0" width="2.625in" height="1in">
      <Layout nx="3" ny="10" x0="0.1875in" y0="0.5in" dx="2.75in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Other Co" part="Tag" size="Other" width="207pt" height="3.51cm">
    <Label-rectangle id="0" width="198pt" height="2cm">
      <Layout nx="1" ny="1" x0="4.5pt" y0="0.5cm" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Other Co" part="Round" size="A4">
    <Label-round id="0" radius="20mm"><Layout nx="4" ny="6" x0="5mm" y0="5mm" dx="50mm" dy="50mm"/></Label-round>
  </Template>
  <Template brand="Other Co" part="Two grids" size="A4">
    <Label-rectangle id="0" width="50mm" height="20mm">
      <Layout nx="2" ny="5" x0="5mm" y0="5mm" dx="55mm" dy="25mm"/>
      <Layout nx="1" ny="5" x0="120mm" y0="5mm" dx="55mm" dy="25mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Other Co" part="Unknown sheet" size="Z9">
    <Label-rectangle id="0" width="50mm" height="20mm"><Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/></Label-rectangle>
  </Template>
  <Template brand="Other Co" part="Missing" equiv="Nowhere"/>
</Glabels-templates>)";

// Builds a Fixed4 from millimetres, so expected values can be written as decimals, such as
// Mm(63.5).
Fixed4 Mm(double mm) {
    return Fixed4::FromMM(mm);
}

} // namespace

TEST(SheetTemplates, LengthsInEveryUnitOfTheLibrary) {
    struct TCase {
        const char* Text;
        std::optional<Fixed4> Expected;
    };
    // 1 in is 25.4 mm, 1 pt is 1/72 in and 1 pc is 12 pt, so 72pt gives 25.4 mm and 1pc gives
    // 25.4/6. A bare number counts as points, so 36 gives 12.7 mm. A space before the unit is
    // allowed. No number, empty text, or a value as large as 1e300in gives nullopt.
    const TCase cases[] = {
        {"63.5mm", Mm(63.5)},  {"1.2 cm", Mm(12)},   {"8.5in", Mm(215.9)},      {"72pt", Mm(25.4)},
        {"1pc", Mm(25.4 / 6)}, {"36", Mm(12.7)},     {"0 pt", Mm(0)},           {"abc", std::nullopt},
        {"", std::nullopt},    {"mm", std::nullopt}, {"1e300in", std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TSheetTemplates::Length(QString::fromLatin1(c.Text)), c.Expected) << c.Text;
}

TEST(SheetTemplates, ReadsSingleGridRectanglesWithTheirSheetAndEquivalents) {
    QTemporaryDir folder;
    WriteBytes(QDir(folder.path()).filePath("paper-sizes.xml"), PaperSizes);
    WriteBytes(QDir(folder.path()).filePath("maker-templates.xml"), Templates);
    // Only the library's template files are read.
    WriteBytes(QDir(folder.path()).filePath("categories.xml"), "<Glabels-categories/>");
    // Truncated XML must not keep the other template file from being read.
    WriteBytes(QDir(folder.path()).filePath("broken-templates.xml"), "<Glabels-templates><Template");

    const std::vector<TSheetTemplate> all = TSheetTemplates::Read(folder.path());
    QStringList names;
    for (const TSheetTemplate& t : all)
        names << t.Paper.Name;
    // Sorted by maker, then part with numbers in their order; round labels,
    // two grids, unknown sheets and missing equivalents are left out.
    EXPECT_EQ(names, QStringList({"Maker L9", "Maker L10", "Other Co 5160", "Other Co Tag"}));
    ASSERT_EQ(all.size(), 4u);

    const TPaperItem& a4 = all[1].Paper;
    EXPECT_EQ(a4.PaperWidth, 210_mm);
    EXPECT_EQ(a4.PaperHeight, 297_mm);
    EXPECT_EQ(a4.Width, Mm(63.5));
    EXPECT_EQ(a4.Height, Mm(38.1));
    EXPECT_EQ(a4.ColumnCount, 3);
    EXPECT_EQ(a4.RowCount, 7);
    EXPECT_EQ(a4.Left, Mm(7.2));
    EXPECT_EQ(a4.Top, Mm(15.15));
    // The library's pitch less the label is the gap.
    EXPECT_EQ(a4.ColumnMargin, Mm(2.5));
    EXPECT_EQ(a4.RowMargin, Mm(0));
    EXPECT_FALSE(a4.AutoWidth);
    // The caption reads brand and part, " - " and the description, then in brackets the label size
    // in mm, columns x rows, and the sheet id.
    EXPECT_EQ(all[1].Caption(), u"Maker L10 - Address labels (63.5 x 38.1 mm, 3 x 7, A4)");

    // The equivalent takes the layout and the description of its part.
    EXPECT_EQ(all[0].Part, u"L9");
    EXPECT_EQ(all[0].Paper.Width, a4.Width);
    EXPECT_EQ(all[0].Paper.ColumnMargin, a4.ColumnMargin);
    EXPECT_EQ(all[0].Description, u"Address labels");

    const TPaperItem& letter = all[2].Paper;
    // 8.5 x 11 in is 215.9 x 279.4 mm. x0 of 0.1875 in is 4.7625 mm, and the gap of 2.75 - 2.625 =
    // 0.125 in is 3.175 mm.
    EXPECT_EQ(letter.PaperWidth, Mm(215.9));
    EXPECT_EQ(letter.PaperHeight, Mm(279.4));
    EXPECT_EQ(letter.Left, Mm(4.7625));
    EXPECT_EQ(letter.ColumnMargin, Mm(3.175));

    // A sheet of its own size; one label has no gaps whatever the pitch.
    const TPaperItem& tag = all[3].Paper;
    // 207 pt is 2.875 in, or 73.025 mm; 3.51 cm is 35.1 mm; the 198 pt label is 69.85 mm; y0 of
    // 0.5 cm is 5 mm.
    EXPECT_EQ(tag.PaperWidth, Mm(73.025));
    EXPECT_EQ(tag.PaperHeight, Mm(35.1));
    EXPECT_EQ(tag.Width, Mm(69.85));
    EXPECT_EQ(tag.Top, Mm(5));
    EXPECT_EQ(tag.ColumnMargin, Mm(0));
    EXPECT_EQ(tag.RowMargin, Mm(0));
    // With no description there is no " - " part. With no sheet id, the sheet size is shown to two
    // decimals, so 73.025 reads as 73.03.
    EXPECT_EQ(all[3].Caption(), u"Other Co Tag (69.85 x 20 mm, 1 x 1, 73.03 x 35.1 mm)");
}

TEST(SheetTemplates, TheFilterWantsEveryWordInAnyCase) {
    TSheetTemplate t;
    t.Brand = "Avery";
    t.Part = "L7160";
    t.Description = "Address labels";
    t.PaperId = "A4";
    t.Paper.Width = Mm(63.5);
    t.Paper.Height = Mm(38.1);
    // Every space-separated word must be found, in any case, among brand, part, description, sheet
    // id and label size. An empty filter has no words, so it matches.
    for (const char* filter : {"", "avery", "l7160 a4", "  ADDRESS   63.5 "})
        EXPECT_TRUE(t.Matches(filter)) << filter;
    for (const char* filter : {"herma", "avery letter", "l7161"})
        EXPECT_FALSE(t.Matches(filter)) << filter;
}

TEST(SheetTemplates, AMissingFolderGivesNoTemplates) {
    // A folder that does not exist gives an empty vector rather than an error.
    EXPECT_TRUE(TSheetTemplates::Read(QStringLiteral("/nonexistent/templates")).empty());
}

// The library a desktop installs, when this machine has it.
TEST(SheetTemplates, TheInstalledLibraryGivesManyMakersAndSaneLayouts) {
    const QString folder = TSheetTemplates::InstalledFolder();
    // InstalledFolder returns an empty name when it finds no library, and then the test is
    // skipped.
    if (folder.isEmpty())
        GTEST_SKIP() << "no label-sheet template library installed";
    QElapsedTimer clock;
    clock.start();
    const std::vector<TSheetTemplate> all = TSheetTemplates::Read(folder);
    const qint64 ms = clock.elapsed();
    ASSERT_GT(all.size(), 500u);
    QSet<QString> makers;
    for (const TSheetTemplate& t : all) {
        makers.insert(t.Brand);
        const TPaperItem& p = t.Paper;
        // ASSERT stops at the first bad template and names it by its caption.
        ASSERT_GT(p.Width, Fixed4()) << t.Caption().toStdString();
        ASSERT_GT(p.Height, Fixed4()) << t.Caption().toStdString();
        ASSERT_GE(p.ColumnCount, 1) << t.Caption().toStdString();
        ASSERT_GE(p.RowCount, 1) << t.Caption().toStdString();
        ASSERT_GT(p.PaperWidth, Fixed4()) << t.Caption().toStdString();
        ASSERT_GT(p.PaperHeight, Fixed4()) << t.Caption().toStdString();
    }
    EXPECT_GT(makers.size(), 30);
    // The common A4 sheet of 3 x 7 address labels is there as its maker sells it.
    const auto l7160 = std::find_if(all.begin(), all.end(), [](const TSheetTemplate& t) {
        return t.Brand == u"Avery" && t.Part == u"L7160";
    });
    ASSERT_NE(l7160, all.end());
    EXPECT_EQ(l7160->Paper.PaperWidth, 210_mm);
    EXPECT_EQ(l7160->Paper.ColumnCount, 3);
    EXPECT_EQ(l7160->Paper.RowCount, 7);
    // Only reports the count and the read time; nothing is asserted about the time.
    std::cout << all.size() << " templates of " << makers.size() << " makers read in " << ms << " ms\n";
}

TEST(BuiltInPapers, TheStandardAndTheMarkingPrinterListsInBothLanguages) {
    // The first flag selects the marking-printer list and the second the Chinese names. Both
    // languages give the same 27 rows.
    const std::vector<TPaperItem> chinese = TBuiltInPapers::Rows(false, true);
    const std::vector<TPaperItem> english = TBuiltInPapers::Rows(false, false);
    ASSERT_EQ(chinese.size(), 27u);
    ASSERT_EQ(english.size(), 27u);
    // Row 18 lays out 2 x 3 labels of 100 x 90 mm. Across, 4 + 100 + 2 + 100 = 206 mm of 210;
    // down, 11.5 + 3 x 90 + 2 x 2 = 285.5 mm of 297.
    EXPECT_EQ(chinese[18].Name, u"A4纸6枚标签 - 100*90");
    const TPaperItem& a4 = english[18];
    EXPECT_EQ(a4.Name, u"A4 2*3 - 100*90");
    EXPECT_EQ(a4.PaperWidth, 210_mm);
    EXPECT_EQ(a4.PaperHeight, 297_mm);
    EXPECT_EQ(a4.Width, 100_mm);
    EXPECT_EQ(a4.Height, 90_mm);
    EXPECT_EQ(a4.Left, 4_mm);
    EXPECT_EQ(a4.Top, Mm(11.5));
    EXPECT_EQ(a4.ColumnCount, 2);
    EXPECT_EQ(a4.RowCount, 3);
    EXPECT_EQ(a4.ColumnMargin, 2_mm);
    EXPECT_EQ(a4.RowMargin, 2_mm);
    EXPECT_EQ(english.back().Name, u"Custom");

    const std::vector<TPaperItem> marking = TBuiltInPapers::Rows(true, false);
    ASSERT_EQ(marking.size(), 12u);
    EXPECT_EQ(marking[6].Name, u"25.4 mm");
    // This AutoWidth row takes its height of 25.4 mm from its name, while the width stays at 20
    // mm.
    EXPECT_EQ(marking[6].PaperHeight, Mm(25.4));
    EXPECT_EQ(marking[6].PaperWidth, 20_mm);
    EXPECT_TRUE(marking[6].AutoWidth);
    EXPECT_EQ(marking[9].Name, u"Die cut 25.4 * 57.1 mm");
    EXPECT_EQ(marking[9].Top, Mm(1.3));
    EXPECT_EQ(TBuiltInPapers::Rows(true, true)[7].Name, u"F型 38 * 25 mm");
    // Every marking-printer row is a single label with no gaps.
    for (const TPaperItem& p : marking) {
        EXPECT_EQ(p.RowCount * p.ColumnCount, 1) << p.Name.toStdString();
        EXPECT_EQ(p.ColumnMargin + p.RowMargin, Fixed4()) << p.Name.toStdString();
    }
    EXPECT_TRUE(TBuiltInPapers::IsMarkingPrinter("TolvexPrinter"));
    // The printer name is matched case-sensitively, so the lowercase form is not a marking
    // printer.
    EXPECT_FALSE(TBuiltInPapers::IsMarkingPrinter("tolvexprinter"));
}
