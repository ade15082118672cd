// Reading workbooks as a user sees their cells: files from a second
// producer, the number formats, the cell kinds of the package format, and
// the ways a file can be unreadable.
#include "WorkbookTestSupport.h"
#include "data/CellFormat.h"
#include "data/CompoundFile.h"
#include "data/CompoundFileReader.h"
#include "data/SheetColumn.h"
#include "data/Workbook.h"
#include "data/WorkbookWriter.h"
#include "data/ZipArchive.h"
#include "platform/KelvoraError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <map>
#include <minizip/zip.h>

using namespace TWorkbookTest;

namespace {

// Runs the action and returns the message of the EKelvoraError it throws, or "(no error)" if it
// returns normally. Any other exception escapes to the test.
QString Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const EKelvoraError& error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}

// The workbook LibreOffice made from one spreadsheet, in both formats:
// three sheets, the third starting at C4, numbers under their formats.
const QStringList KProducts{
    QStringLiteral("Code|Name|Price|Qty|Ratio|Made|Time|Stamp|Flag"),
    QStringLiteral("6901234567892|苹果 Apple|3.50|12|12.50%|2024-03-15|13:45:30|2024-03-15 08:05:00|1"),
    QStringLiteral("4006381333931|梨|1,234.50|-7|100.00%|1999-12-31|00:00:01|2000-01-01 23:59:59|0"),
    QStringLiteral("||||||||"),
    QStringLiteral("00123|Text, with comma|0.1||2.5||||"),
};

class ProducerFiles : public ::testing::TestWithParam<const char*> {};

// Both fixtures must give the same sheet names and the same '|'-joined rows. Numbers come back as
// their formats display them, such as "3.50" and "12.50%".
TEST_P(ProducerFiles, ReadAsDisplayed) {
    auto book = TWorkbook::Open(Fixture(GetParam()));
    ASSERT_EQ(book->SheetNames(),
              (QStringList{QStringLiteral("Products"), QStringLiteral("第二页"), QStringLiteral("Offset")}));
    // The blank fourth row lies inside the used range, so it reads as eight separators rather than
    // being dropped.
    EXPECT_EQ(Rows(book->ReadSheet(0)), KProducts);
    EXPECT_EQ(Rows(book->ReadSheet(1)), (QStringList{QStringLiteral("编号|名称"), QStringLiteral("1|螺丝 M3"),
                                                     QStringLiteral("2|螺母")}));
    const TWorkbookSheet offset = book->ReadSheet(2);
    // Offset covers only its used range, starting at C4. Its first row ends in an empty third cell
    // because "Far" in the next row widens the range.
    EXPECT_EQ(Rows(offset), (QStringList{QStringLiteral("Top|Left|"), QStringLiteral("42||Far")}));
    // FirstRow and FirstColumn are 0-based, so C4 gives 3 and 2.
    EXPECT_EQ(offset.FirstRow(), 3);
    EXPECT_EQ(offset.FirstColumn(), 2);
}

// The same expectations run once per file format, so both readers must agree cell for cell.
INSTANTIATE_TEST_SUITE_P(LibreOffice, ProducerFiles,
                         ::testing::Values("libreoffice.xlsx", "libreoffice.xls"));

// Display turns a value and a format code into the text shown. Dates and times come out in one
// ISO-like form whatever the code's layout; for example, 45366 under "mm-dd-yy" gives
// "2024-03-15". General switches to exponent form for very large or very small values, and a
// negative serial under a date code stays a plain number.
TEST(WorkbookCellFormat, NumbersAsDisplayed) {
    struct {
        double Value;
        const char* Code;
        const char* Shown;
    } const cases[] = {
        {1, "General", "1"},
        {-1.5, "General", "-1.5"},
        {0.1 + 0.2, "General", "0.3"},
        {6901234567892, "General", "6901234567892"},
        {1e20, "General", "1E+20"},
        {0.000001234, "General", "1.234E-06"},
        {2.675, "0.00", "2.68"}, // half away from zero, on the digits shown
        {-2.675, "0.00", "-2.68"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.999, "#,##0.00", "1,000.00"},
        {0.125, "0%", "13%"},
        {0.125, "0.00%", "12.50%"},
        {12345, "0.00E+00", "1.23E+04"},
        {-5, "#,##0.00;(#,##0.00)", "(5.00)"},
        {0, "0.00;-0.00;\"zero\"", "zero"},
        {1.5, "0.00\" kg\"", "1.50 kg"},
        {1234.5, "[$€-407]#,##0.00", "€1,234.50"},
        {7, "000000", "000007"},
        {45366, "mm-dd-yy", "2024-03-15"},
        {45366, "yyyy\"年\"m\"月\"d\"日\"", "2024-03-15"},
        {45366.25, "m/d/yy h:mm", "2024-03-15 06:00:00"},
        {0.75, "h:mm AM/PM", "18:00:00"},
        {0.5 / 24, "mm:ss", "00:30:00"},
        {1.5, "[h]:mm:ss", "12:00:00"},
        {60, "yyyy-mm-dd", "1900-02-29"}, // the day the 1900 system counts
        {61, "yyyy-mm-dd", "1900-03-01"},
        {-1, "yyyy-mm-dd", "-1"},
        {42, "@", "42"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCellFormat::Display(c.Value, QString::fromUtf8(c.Code)), QString::fromUtf8(c.Shown))
            << c.Value << " in " << c.Code;
    // The third argument selects the 1904 date system, in which serial 0 displays as 1904-01-01.
    EXPECT_EQ(TCellFormat::Display(0, QStringLiteral("yyyy-mm-dd"), true), QStringLiteral("1904-01-01"));
    // BuiltInCode maps a built-in format id to its code, and each of these four ids must display
    // serial 45366 as that date.
    for (int id : {14, 22, 31, 57})
        EXPECT_TRUE(TCellFormat::Display(45366, TCellFormat::BuiltInCode(id))
                        .startsWith(QStringLiteral("2024-03-15")))
            << id;
}

// Columns are 0-based: 0 is A, 26 is AA, 702 is AAA, and 16383 is the last, XFD. A negative index
// gives an empty string.
TEST(WorkbookColumns, Letters) {
    const std::pair<int, const char*> cases[] = {{0, "A"},       {25, "Z"},  {26, "AA"},  {27, "AB"},
                                                 {51, "AZ"},     {52, "BA"}, {701, "ZZ"}, {702, "AAA"},
                                                 {16383, "XFD"}, {-1, ""}};
    for (const auto& [column, letters] : cases)
        EXPECT_EQ(SheetColumnLetters(column), QString::fromUtf8(letters)) << column;
}

// Small packages written part by part, for what producers rarely write.
class PackageParts : public ::testing::Test {
protected:
    // The counter gives each call a fresh name (p1.xlsx, p2.xlsx, and so on), so one test can
    // write several packages into the same temporary folder. Every entry is deflated.
    QString Write(const std::map<QString, QByteArray>& parts) {
        const QString path = FDir.filePath(QStringLiteral("p%1.xlsx").arg(++FCount));
        zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
        // std::map iterates in key order, so entries go into the archive sorted by name, not in
        // the order the caller listed them.
        for (const auto& [name, bytes] : parts) {
            zip_fileinfo info{};
            zipOpenNewFileInZip64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0);
            zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size()));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
        return path;
    }
    // A one-sheet workbook around the given sheet data.
    QString Workbook(const QByteArray& sheetData, const QByteArray& strings = {},
                     const QByteArray& styles = {}, const QByteArray& workbookPr = {}) {
        // The workbook's relationships always name a shared-strings part (with an absolute target)
        // and a styles part (with a relative one). Those parts are added only when their text is
        // non-empty, so packages without them point at parts that are absent.
        std::map<QString, QByteArray> parts{
            {QStringLiteral("_rels/.rels"),
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
            {QStringLiteral("xl/workbook.xml"),
             R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
                 workbookPr + R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
            {QStringLiteral("xl/_rels/workbook.xml.rels"),
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="/xl/sharedStrings.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)"},
            {QStringLiteral("xl/worksheets/sheet1.xml"),
             R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
                 sheetData + "</sheetData></worksheet>"},
        };
        if (!strings.isEmpty())
            parts[QStringLiteral("xl/sharedStrings.xml")] =
                R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + strings +
                "</sst>";
        if (!styles.isEmpty())
            parts[QStringLiteral("xl/styles.xml")] =
                R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + styles +
                "</styleSheet>";
        return Write(parts);
    }

    // Every package a test writes lives in this folder, which goes away with the fixture.
    QTemporaryDir FDir;
    int FCount = 0;
};

TEST_F(PackageParts, EveryCellKind) {
    // Covers each kind of cell value: shared, rich and inline strings, booleans, an error, formula
    // text, styled numbers, ISO dates and a formula without a value. A cell or row without r
    // follows the one before it, so the second cell is C2 and the second row is row 3.
    const QString path = Workbook(
        R"(<row r="2"><c r="B2" t="s"><v>0</v></c><c t="s"><v>1</v></c><c r="E2" t="inlineStr"><is><t>inline</t></is></c></row>)"
        R"(<row><c r="B3" t="b"><v>1</v></c><c r="C3" t="b"><v>0</v></c><c r="D3" t="e"><v>#N/A</v></c>)"
        R"(<c r="E3" t="str"><f>A1&amp;"x"</f><v>formula text</v></c></row>)"
        R"(<row r="4"><c r="B4" s="1"><v>0</v></c><c r="C4" t="d"><v>2024-03-15</v></c><c r="D4" t="d"><v>2024-03-15T10:20:30</v></c>)"
        R"(<c r="E4" s="2"><v>0.5</v></c><c r="F4"><f>1+1</f></c></row>)",
        R"(<si><t>line_x000D_two</t></si><si><r><t>rich </t></r><r><rPr><b/></rPr><t>text</t></r><rPh><t>ルビ</t></rPh></si>)",
        R"(<numFmts><numFmt numFmtId="164" formatCode="yyyy-mm-dd"/></numFmts><cellStyleXfs><xf numFmtId="10"/></cellStyleXfs>)"
        R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="10"/></cellXfs>)",
        R"(<workbookPr date1904="1"/>)");
    // The escape _x000D_ in shared string 0 reads as a carriage return. The rich string joins its
    // runs and drops the phonetic rPh text, and D2 is empty. Attribute s indexes cellXfs, not
    // cellStyleXfs: B4 takes format 164 with the date1904 flag, so 0 shows as 1904-01-01, and E4
    // takes format 10, so 0.5 shows as 50.00%.
    const TWorkbookSheet sheet = TWorkbook::Open(path)->ReadSheet(0);
    // F4's formula has no value yet and shows nothing: not in the range.
    EXPECT_EQ(Rows(sheet), (QStringList{QStringLiteral("line\rtwo|rich text||inline"),
                                        QStringLiteral("TRUE|FALSE|#N/A|formula text"),
                                        QStringLiteral("1904-01-01|2024-03-15|2024-03-15 10:20:30|50.00%")}));
    // The used range starts at B2, which is 0-based row 1 and column 1.
    EXPECT_EQ(sheet.FirstRow(), 1);
    EXPECT_EQ(sheet.FirstColumn(), 1);
}

// The used range is the cells', not a rectangle in memory: A1 and the last
// cell a sheet can have.
TEST_F(PackageParts, FarCellsStaySparse) {
    // Only two cells are stored, yet the sheet reports the full 1048576-by-16384 extent, and any
    // cell between them reads empty.
    const TWorkbookSheet sheet =
        TWorkbook::Open(Workbook(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>first</t></is></c></row>)"
                                 R"(<row r="1048576"><c r="XFD1048576"><v>9</v></c></row>)"))
            ->ReadSheet(0);
    EXPECT_EQ(sheet.RowCount(), 1048576);
    EXPECT_EQ(sheet.ColumnCount(), 16384);
    EXPECT_EQ(sheet.Cell(0, 0), QStringLiteral("first"));
    EXPECT_EQ(sheet.Cell(1048575, 16383), QStringLiteral("9"));
    EXPECT_EQ(sheet.Cell(500, 500), QString());
}

TEST_F(PackageParts, DamagedPackagesFailClearly) {
    // Each damaged sheet must fail with a message containing the given text. The cases are: row 0,
    // a column past XFD, a row past 1048576, a non-numeric row number, a shared-string index past
    // the only string, and an unclosed c element.
    struct {
        QByteArray SheetData;
        QByteArray Strings;
        const char* Says;
    } const cases[] = {
        {R"(<row><c r="A0"><v>1</v></c></row>)", {}, "bad cell reference A0"},
        {R"(<row><c r="XFE1"><v>1</v></c></row>)", {}, "bad cell reference XFE1"},
        {R"(<row><c r="A1048577"><v>1</v></c></row>)", {}, "bad cell reference"},
        {R"(<row r="x"><c><v>1</v></c></row>)", {}, "bad row number"},
        {R"(<row><c r="A1" t="s"><v>5</v></c></row>)", "<si><t>only</t></si>", "missing shared string"},
        {R"(<row><c r="A1"><v>1</v></row>)", {}, "damaged"},
    };
    for (const auto& c : cases) {
        const QString path = Workbook(c.SheetData, c.Strings);
        // The second Message call repeats the read only so the actual text is shown when the check
        // fails.
        EXPECT_TRUE(Message([&] { TWorkbook::Open(path)->ReadSheet(0); }).contains(QString::fromUtf8(c.Says)))
            << c.Says << ": " << Message([&] { TWorkbook::Open(path)->ReadSheet(0); }).toStdString();
    }
}

TEST_F(PackageParts, NotWorkbooks) {
    // A plain text file with an .xlsx name, and a zip with no workbook parts, both count as not a
    // workbook. A missing path gives "Cannot open" instead.
    const QString text = FDir.filePath(QStringLiteral("text.xlsx"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Code,Name\n1,2\n");
    file.close();
    EXPECT_TRUE(Message([&] { TWorkbook::Open(text); }).contains(QStringLiteral("not an Excel workbook")));
    const QString zip = Write({{QStringLiteral("readme.txt"), "hello"}});
    EXPECT_TRUE(Message([&] { TWorkbook::Open(zip); }).contains(QStringLiteral("not an Excel workbook")));
    EXPECT_TRUE(Message([&] {
                    TWorkbook::Open(FDir.filePath(QStringLiteral("missing.xls")));
                }).contains(QStringLiteral("Cannot open")));
    // Cut files of both kinds fail with a message, never a crash.
    for (const char* name : {"libreoffice.xlsx", "libreoffice.xls"}) {
        // Only the first half of each fixture is kept. Opening it and reading every sheet must
        // raise an EKelvoraError at some step.
        QFile whole(Fixture(name));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QString cut = FDir.filePath(QStringLiteral("cut-") + QString::fromUtf8(name));
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(whole.read(whole.size() / 2));
        out.close();
        EXPECT_NE(Message([&] {
                      auto book = TWorkbook::Open(cut);
                      for (int i = 0; i < book->SheetCount(); ++i)
                          book->ReadSheet(i);
                  }),
                  QStringLiteral("(no error)"))
            << name;
    }
}

// A legacy workbook whose style record claims a longer name than it holds
// is refused before the reading library sees it (the library would read
// past its buffers).
TEST(WorkbookLegacy, OverlongStringIsDamage) {
    // Open alone must report this fixture as damaged, before any sheet is read.
    EXPECT_TRUE(Message([] {
                    TWorkbook::Open(Fixture("style-name-overrun.xls"));
                }).contains(QStringLiteral("damaged")));
}

// A compound document that keeps its one small stream in the mini stream,
// as producers do for streams under 4096 bytes (ours pads instead).
QByteArray WithMiniStream(const QString& name, const QByteArray& stream) {
    // Sizes are rounded up. The stream takes ceil(size / 64) mini sectors, held in
    // ceil(miniSectors * 64 / 512) regular sectors. For example, 1000 bytes make 16 mini sectors
    // in 2 sectors, and the file is 512 * (4 + 2) = 3072 bytes: a 512-byte header plus sectors 0
    // to 4.
    const int miniSectors = int(stream.size() + 63) / 64;
    const int container = (miniSectors * 64 + 511) / 512;
    QByteArray file(512 * (4 + container), '\0');
    const auto put32 = [&](qsizetype at, quint32 value) { qToLittleEndian(value, file.data() + at); };
    const auto put16 = [&](qsizetype at, quint16 value) { qToLittleEndian(value, file.data() + at); };
    // Sector n starts after the 512-byte header, so sector 0 begins at byte 512.
    const auto sector = [](int n) { return qsizetype(n + 1) * 512; };
    file.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
    put16(24, 0x3E), put16(26, 3), put16(28, 0xFFFE), put16(30, 9), put16(32, 6);
    put32(44, 1), put32(48, 1), put32(56, 4096), put32(60, 2), put32(64, 1), put32(68, 0xFFFFFFFE);
    for (int i = 0; i < 109; ++i)
        put32(76 + 4 * i, i == 0 ? 0 : 0xFFFFFFFF);
    // Sector 0 the FAT, 1 the directory, 2 the mini FAT, 3.. the mini stream.
    for (int i = 0; i < 128; ++i) {
        // In this FAT, sector 0 gets its own marker. Sectors 1 and 2 and the last container sector
        // end their chains, each earlier container sector points to the next, and unused entries
        // stay 0xFFFFFFFF. With container 2, sector 3 points to 4 and sector 4 ends the chain.
        quint32 next = 0xFFFFFFFF;
        if (i == 0)
            next = 0xFFFFFFFD;
        else if (i == 1 || i == 2 || i == 2 + container)
            next = 0xFFFFFFFE;
        else if (i > 2 && i < 2 + container)
            next = quint32(i + 1);
        put32(sector(0) + 4 * i, next);
        // The mini FAT in sector 2 chains mini sectors the same way. For example, 16 mini sectors
        // link 0 to 1, and so on up to 15, where the chain ends.
        put32(sector(2) + 4 * i, i < miniSectors - 1    ? quint32(i + 1)
                                 : i == miniSectors - 1 ? 0xFFFFFFFE
                                                        : 0xFFFFFFFF);
    }
    // Each directory entry in sector 1 takes 128 bytes. The name is stored as UTF-16 code units,
    // and its length counts a terminator, so "Workbook" (8 units) gives 18.
    const auto entry = [&](int index, const QString& entryName, int type, quint32 child, quint32 start,
                           quint32 size) {
        const qsizetype at = sector(1) + 128 * index;
        for (int i = 0; i < entryName.size(); ++i)
            put16(at + 2 * i, entryName[i].unicode());
        put16(at + 64, quint16((entryName.size() + 1) * 2));
        file[at + 66] = char(type);
        file[at + 67] = 1;
        put32(at + 68, 0xFFFFFFFF), put32(at + 72, 0xFFFFFFFF), put32(at + 76, child);
        put32(at + 116, start), put32(at + 120, size);
    };
    // The root entry starts the mini stream at sector 3 and covers all of its mini sectors. The
    // named stream starts at mini sector 0 and records its exact byte size.
    entry(0, QStringLiteral("Root Entry"), 5, 1, 3, quint32(miniSectors * 64));
    entry(1, name, 2, 0xFFFFFFFF, 0, quint32(stream.size()));
    // The stream bytes go at sector 3, where the mini stream begins, and the rest of the file
    // stays zero.
    file.replace(sector(3), stream.size(), stream);
    return file;
}

TEST(WorkbookLegacy, SmallStreamInTheMiniStream) {
    QTemporaryDir dir;
    TWorkbookWriter writer;
    // The writer's own .xls keeps its stream in regular sectors, so the stream is taken out and
    // repackaged into a mini stream below.
    writer.SetText(writer.AddSheet(QStringLiteral("Small")), 1, 1, QStringLiteral("B2 text"));
    writer.Save(dir.filePath(QStringLiteral("padded.xls")));
    QFile padded(dir.filePath(QStringLiteral("padded.xls")));
    ASSERT_TRUE(padded.open(QIODevice::ReadOnly));
    QByteArray stream = *TCompoundFileReader(padded.readAll()).Stream({QStringLiteral("Workbook")});
    // Our padding out, the last record (EOF, 4 bytes) whole.
    while (stream.endsWith('\0'))
        stream.chop(1);
    // The chop also removes the zero bytes at the end of the closing four-byte record, so three
    // zero bytes are appended to make that record whole again.
    stream.append(3, '\0');
    // The stream is under 4096 bytes, so it belongs in the mini stream that WithMiniStream builds.
    ASSERT_LT(stream.size(), 4096);
    const QString path = dir.filePath(QStringLiteral("mini.xls"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WithMiniStream(QStringLiteral("Workbook"), stream));
    file.close();
    // The sheet name and B2's text can only come through if the reader follows the mini FAT into
    // the mini stream.
    auto book = TWorkbook::Open(path);
    EXPECT_EQ(book->SheetNames(), QStringList{QStringLiteral("Small")});
    EXPECT_EQ(Rows(book->ReadSheet(0)), QStringList{QStringLiteral("B2 text")});
}

// A password turns an .xlsx into a compound document holding an encrypted
// package; it is told apart from a damaged legacy workbook.
TEST_F(PackageParts, PasswordProtected) {
    const QString path = FDir.filePath(QStringLiteral("locked.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is a compound document holding only an EncryptedPackage stream of 5000 filler
    // bytes. Its message must mention password protection rather than damage.
    file.write(TCompoundFile::Build(QStringLiteral("EncryptedPackage"), QByteArray(5000, 'x')));
    file.close();
    EXPECT_TRUE(Message([&] { TWorkbook::Open(path); }).contains(QStringLiteral("password-protected")));
}

// An entry is read only up to its limit, and an entry whose directory
// claims less than it holds yields no more than the claim.
TEST_F(PackageParts, UnpackingIsBounded) {
    // A single entry of 4 MB of spaces.
    const QString path = Write({{QStringLiteral("big.xml"), QByteArray(4 << 20, ' ')}});
    {
        TZipArchive zip(path);
        // Reading with a 1 MB limit (1 << 20) must fail with a message that names the limit. The
        // enclosing scope ends this archive object before the file is rewritten.
        const QString message = Message([&] { zip.Read(QStringLiteral("big.xml"), 1 << 20); });
        EXPECT_TRUE(message.contains(QStringLiteral("more than 1 MB"))) << message.toStdString();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The uncompressed size in the local header (offset 22) and in the
    // central directory entry (offset 24).
    const qsizetype central = bytes.lastIndexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(central, 0);
    ASSERT_TRUE(bytes.startsWith("PK\x03\x04"));
    for (const qsizetype at : {qsizetype(22), central + 24}) {
        // Each size field becomes 100 in little-endian order: a low byte of 100 followed by three
        // zero bytes.
        bytes[at] = 100;
        bytes[at + 1] = bytes[at + 2] = bytes[at + 3] = 0;
    }
    file.seek(0);
    file.write(bytes);
    file.close();
    TZipArchive zip(path);
    // With both headers claiming 100 bytes, the read returns exactly 100 bytes rather than the 4
    // MB the entry really holds.
    EXPECT_EQ(zip.Read(QStringLiteral("big.xml"), 1 << 20).size(), 100);
}

} // namespace
