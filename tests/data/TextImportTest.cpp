// Text and CSV files as the data table reads them: encodings, quoting,
// blank lines, field counts, and a run that prints what was imported.
#include "data/DataLayer.h"
#include "data/DataTableIo.h"
#include "data/TextTableReader.h"
#include "data/TextTableWriter.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "model/LabelPrint.h"
#include "platform/CodePage.h"
#include "platform/HomeFolder.h"
#include "print/PrintJob.h"
#include "print/PrintTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace TPrintTest;

namespace {

using TRows = std::vector<QStringList>;

// The fields of every row up to the last one that is not empty.
TRows Rows(const TLabelDataTable& table) {
    // Empty fields in the middle stay, so 'a,,c' compares as {a, "", c}. A row with no text
    // compares as an empty list but is still a row, which the CsvCommasOnlyIsARow case relies on.
    TRows rows;
    for (int row = 0; row < table.RecordCount(); ++row) {
        QStringList fields;
        for (int col = TLabelDataTable::ColField1; col <= TLabelDataTable::ColField20; ++col)
            fields << table.TextValue(row, col);
        while (!fields.isEmpty() && fields.last().isEmpty())
            fields.removeLast();
        rows.push_back(fields);
    }
    return rows;
}

// Writes each UTF-16 code unit as two bytes after the matching byte-order mark, low byte first
// when little: 0x1234 becomes 34 12. Characters beyond the basic plane come as two surrogate
// units, each written the same way.
QByteArray Utf16(const QString& text, bool little) {
    QByteArray bytes(little ? "\xFF\xFE" : "\xFE\xFF");
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes;
}

// The file is closed when QFile leaves scope, so the bytes are on disk before the caller reads the
// returned path.
QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = THomeFolder::FilePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// PrintTo lets gtest show a failing case by its Name instead of dumping the struct. CodePage is
// the system code page set for the case, 1252 unless given.
struct TReadCase {
    friend void PrintTo(const TReadCase& c, std::ostream* os) { *os << c.Name; }

    const char* Name;
    TTextFormat Format;
    QByteArray Bytes;
    TRows Expected;
    bool SkipFirst = false;
    int CodePage = 1252;
};

// Each case sets its own code page and resets it to 0 afterwards, so a 936 or 65001 case leaves
// nothing behind for the next one.
class TextReadTest : public ::testing::TestWithParam<TReadCase> {
protected:
    void SetUp() override { TCodePage::SetSystemCodePage(GetParam().CodePage); }
    void TearDown() override { TCodePage::SetSystemCodePage(0); }
};

// Every case is read twice: whole, and one byte at a time, so that no record,
// quote or multi-byte character depends on where the reads happen to end.
TEST_P(TextReadTest, ReadsTheRowsWholeAndByteByByte) {
    const TReadCase& c = GetParam();
    TLabelDataTable whole;
    TTextTableReader reader(whole, c.Format, c.SkipFirst);
    reader.Feed(c.Bytes.constData(), c.Bytes.size());
    reader.Finish();
    EXPECT_EQ(Rows(whole), c.Expected);
    // RowsAdded counts every row kept, empty ones included, so it matches the expected row count.
    EXPECT_EQ(reader.RowsAdded(), int(c.Expected.size()));

    TLabelDataTable pieces;
    TTextTableReader slow(pieces, c.Format, c.SkipFirst);
    for (char byte : c.Bytes)
        slow.Feed(&byte, 1);
    // A last line without a line break, such as the b in BlankLinesSkipped, is only complete once
    // Finish runs after the final Feed.
    slow.Finish();
    EXPECT_EQ(Rows(pieces), c.Expected);
}

// Two values joined by a comma, so in CSV it is one row of two fields.
const QString Chinese = QStringLiteral("中文,标签");
// v1 to v25 joined by tabs; the reader keeps only the first 20, which First20 holds.
const QString TabRow25 = [] {
    QStringList values;
    for (int i = 1; i <= 25; ++i)
        values << QStringLiteral("v%1").arg(i);
    return values.join(u'\t');
}();
const QStringList First20 = [] {
    QStringList values;
    for (int i = 1; i <= 20; ++i)
        values << QStringLiteral("v%1").arg(i);
    return values;
}();

// In Tab format, blanks around each piece are trimmed and quotes are plain text. In CSV, blanks
// outside quotes are trimmed but kept inside them, a quote inside a value is text, and an unclosed
// quote runs to the end of input. Lines of only blanks and tabs are skipped, while ',,' still
// makes a row. Fields past the twentieth are dropped, quotes there included, and a field is cut to
// 100 characters. A skipped first line is skipped even when blank, and bytes without a mark are
// read in the case's code page.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextReadTest,
    ::testing::Values(
        TReadCase{"CsvEmptyMiddleField", TTextFormat::Csv, "a,,c\r\n", {{"a", "", "c"}}},
        TReadCase{"TabLineWithoutTab", TTextFormat::Tab, "  hello world \n", {{"hello world"}}},
        TReadCase{"BlankLinesSkipped", TTextFormat::Tab, "a\n   \n\t \t\n\nb", {{"a"}, {"b"}}},
        TReadCase{"CsvCommasOnlyIsARow", TTextFormat::Csv, ",,\n", {{}}},
        TReadCase{"TabPiecesTrimmed", TTextFormat::Tab, " a \t b\t\tc \r\n", {{"a", "b", "", "c"}}},
        TReadCase{"TwentyFiveValuesKeepTwenty", TTextFormat::Tab, TabRow25.toUtf8(), {First20}},
        TReadCase{"CsvQuotedComma", TTextFormat::Csv, "\"a,b\",c\n", {{"a,b", "c"}}},
        TReadCase{"CsvQuotedLineBreak",
                  TTextFormat::Csv,
                  "\"l1\r\nl2\",x\r\ny,z\r\n",
                  {{"l1\r\nl2", "x"}, {"y", "z"}}},
        TReadCase{"CsvDoubledQuotes", TTextFormat::Csv, "\"say \"\"hi\"\"\",2", {{"say \"hi\"", "2"}}},
        TReadCase{"CsvQuotedBlanksKept", TTextFormat::Csv, " \"  a  \" , b\n", {{"  a  ", "b"}}},
        TReadCase{"CsvQuoteInsideValueIsText", TTextFormat::Csv, "5\"2,x\n", {{"5\"2", "x"}}},
        TReadCase{"CsvUnterminatedQuoteTakesTheRest", TTextFormat::Csv, "\"a,b\nc", {{"a,b\nc"}}},
        TReadCase{"TabKeepsQuotesLiterally", TTextFormat::Tab, "\"a\tb\"\n", {{"\"a", "b\""}}},
        TReadCase{"CrOnlyLineEnds", TTextFormat::Csv, "a\rb\r", {{"a"}, {"b"}}},
        TReadCase{"SkipFirstLine", TTextFormat::Csv, "name,code\nA,1\n", {{"A", "1"}}, true},
        TReadCase{"SkipFirstLineEvenWhenBlank", TTextFormat::Csv, "\nA,1\n", {{"A", "1"}}, true},
        TReadCase{"QuotesPastTheTwentiethFieldAreText",
                  TTextFormat::Csv,
                  QByteArray(20, ',') + "x\"y\nnext",
                  {{}, {"next"}}},
        TReadCase{
            "FieldCutTo100", TTextFormat::Tab, QByteArray(150, 'x') + "\ty", {{QString(100, u'x'), "y"}}},
        TReadCase{"Utf8WithMark", TTextFormat::Csv, "\xEF\xBB\xBF" + Chinese.toUtf8(), {{"中文", "标签"}}},
        TReadCase{"Utf16LE", TTextFormat::Csv, Utf16(Chinese + "\r\nx", true), {{"中文", "标签"}, {"x"}}},
        TReadCase{"Utf16BE", TTextFormat::Csv, Utf16(Chinese + "\r\nx", false), {{"中文", "标签"}, {"x"}}},
        TReadCase{"Utf8WithoutMarkUnderUtf8CodePage",
                  TTextFormat::Csv,
                  Chinese.toUtf8(),
                  {{"中文", "标签"}},
                  false,
                  65001},
        TReadCase{"GbkWithoutMark",
                  TTextFormat::Csv,
                  "\xD6\xD0\xCE\xC4,\xB1\xEA\xC7\xA9\n",
                  {{"中文", "标签"}},
                  false,
                  936},
        TReadCase{"NoMarkReadInTheCodePage", TTextFormat::Csv, "caf\xE9", {{"café"}}},
        TReadCase{"EmptyFile", TTextFormat::Csv, "", {}},
        TReadCase{"OnlyAMark", TTextFormat::Tab, "\xFF\xFE", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Registers item kinds and data sources once for the suite, and clears the data source registry
// with nullptr when it ends.
class TextImportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterItemKinds();
        RegisterDataSources();
    }
    static void TearDownTestSuite() { TDataSources::Install(nullptr); }
};

// What an imported file prints: the probe item reads field1 of each record.
TEST_F(TextImportTest, ImportedRowsPrintRecordByRecordAndReplaceTheOldOnes) {
    auto label = MakeSheet(30, 20, 1, 1);
    FillTable(*label, {"old1", "old2", "old3"});
    // The file holds a UTF-8 mark, a quoted comma in the first field, a line with one field and a
    // blank line.
    const QString path = WriteFile(QStringLiteral("rows.csv"), "\xEF\xBB\xBF\"A,1\",x\nB\n\nC\n");
    const TImportResult result = TDataTableIo::ImportFile(*label, path);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    // Three rows: the blank line adds none, and the three old rows are gone.
    EXPECT_EQ(result.Rows, 3);

    // The probe joins field1 and field2 with '|' and records the text for each printed record.
    // Field2 in lower case still reads the column, and an empty field2 prints as nothing, as in
    // 'B|'.
    auto probe = std::make_unique<TProbeItem>(label.get(), QStringLiteral("[#(Field1)#]|[#(field2)#]"));
    TProbeItem* raw = probe.get();
    label->AppendItem(std::move(probe));
    TPrintJob job(*label);
    job.UsePrinter(std::make_unique<TFakePrinter>());
    // Ten records are asked for but the table holds three, so the run stops at the end of the
    // table.
    job.Print(1, 10, false, 0, QDateTime::currentDateTime());
    QStringList printed;
    for (const auto& hit : raw->Hits)
        printed << hit.Text;
    EXPECT_EQ(printed, QStringList({"A,1|x", "B|", "C|"}));
}

// Where the user meets an import: symbols printed from the imported rows read
// back what the file held, Chinese included.
TEST_F(TextImportTest, SymbolsPrintedFromAnImportedFileDecodeToItsValues) {
    auto label = MakeSheet(60, 40, 1, 1);
    auto qr = std::make_unique<TLabelBar2D>(label.get());
    qr->FBarcodeType = 2;
    qr->SetText(QStringLiteral("[#(Field1)#]|[#(Field2)#]"));
    // The two items sit side by side, 2 to 28 mm and 30 to 58 mm across, so each symbol decodes on
    // its own.
    PlaceItem(*qr, 2_mm, 2_mm, 26_mm, 26_mm);
    label->AppendItem(std::move(qr));
    auto code = std::make_unique<TLabelBar1D>(label.get());
    code->SetText(QStringLiteral("[#(Field1)#]"));
    PlaceItem(*code, 30_mm, 4_mm, 28_mm, 20_mm);
    label->AppendItem(std::move(code));

    // The file is little-endian UTF-16 tab text with a header, a blank line and a quoted name. In
    // Tab format the quotes stay as text in the decoded value.
    const QString path =
        WriteFile(QStringLiteral("codes.txt"),
                  Utf16(QStringLiteral("Code\tName\r\nA-100\t螺丝 M3\r\n\r\nB-200\t\"螺母\"\r\n"), true));
    // With the header skipped, the file gives two rows, so a five-record run prints two sheets.
    label->dataIgnoreFirsLine1 = true;
    ASSERT_TRUE(TDataTableIo::ImportFile(*label, path).Ok);
    auto printer = std::make_unique<TFakePrinter>(300);
    TFakePrinter* sheets = printer.get();
    TPrintJob job(*label);
    job.UsePrinter(std::move(printer));
    job.Print(1, 5, false, 0, QDateTime::currentDateTime());
    ASSERT_EQ(sheets->Pages.size(), 2u);
    const QStringList expected[] = {{"A-100", "A-100|螺丝 M3"}, {"B-200", "B-200|\"螺母\""}};
    for (size_t page = 0; page < 2; ++page) {
        QStringList read;
        for (const TSymbol& symbol : DecodeAll(sheets->Pages[page]))
            read << symbol.Text;
        // The texts are sorted so the check does not depend on DecodeAll's order. 'A-100' sorts
        // before 'A-100|…' because it is its prefix.
        read.sort();
        EXPECT_EQ(read, expected[page]) << "sheet " << page;
    }
    // When KELVORA_SHOT_DIR is set, the first sheet is saved there as imported-sheet.png; nothing
    // checks the saved picture.
    if (!qEnvironmentVariableIsEmpty("KELVORA_SHOT_DIR"))
        sheets->Pages[0].save(qEnvironmentVariable("KELVORA_SHOT_DIR") +
                              QStringLiteral("/imported-sheet.png"));
}

TEST_F(TextImportTest, AFailedImportLeavesTheTableAsItWas) {
    auto label = MakeSheet(30, 20, 1, 1);
    FillTable(*label, {"keep1", "keep2"});
    // The record position set before the failed import must still be 2 afterwards, so a failure
    // changes neither the rows nor the position.
    label->DataTable.SetRecNo(2);
    const TImportResult result = TDataTableIo::ImportText(
        *label, THomeFolder::FilePath(QStringLiteral("missing.txt")), TTextFormat::Tab);
    EXPECT_FALSE(result.Ok);
    // The error message names the file that could not be read.
    EXPECT_TRUE(result.Error.contains(QStringLiteral("missing.txt")));
    EXPECT_EQ(Rows(label->DataTable), TRows({{"keep1"}, {"keep2"}}));
    EXPECT_EQ(label->DataTable.RecNo(), 2);
}

// Export then import gives the same fields back, line breaks inside values
// aside, in the code page of the system.
TEST_F(TextImportTest, ExportedTextImportsBackInTheCodePage) {
    TCodePage::SetSystemCodePage(936);
    auto label = MakeSheet(30, 20, 1, 1);
    TLabelDataTable& table = label->DataTable;
    // In the third row the null fields are never passed to SetText, so they stay unset rather than
    // becoming empty strings. They still export and import back as empty fields.
    for (const QStringList& fields :
         TRows{{"中文", "", "x"}, {"two\r\nlines", "y"}, {QString(), QString(), "z"}}) {
        const int row = table.AppendRecord();
        for (int i = 0; i < fields.size(); ++i)
            if (!fields[i].isNull())
                table.SetText(row, TLabelDataTable::ColField1 + i, fields[i]);
    }
    table.SetInt(0, TLabelDataTable::ColPrintCnt, 4);
    const QString path = THomeFolder::FilePath(QStringLiteral("out.txt"));
    QString error;
    ASSERT_TRUE(TDataTableIo::ExportText(*label, path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The first line must start with the first value in the code page's bytes, then an empty field
    // and x, each followed by a tab.
    EXPECT_TRUE(bytes.startsWith("\xD6\xD0\xCE\xC4\t\tx\t")) << bytes.left(20).toHex().toStdString();
    // Three CRLF pairs for three rows, so the line break inside 'two\r\nlines' is not written.
    // That is why the value imports back as 'twolines'.
    EXPECT_EQ(bytes.count("\r\n"), 3);

    auto back = MakeSheet(30, 20, 1, 1);
    ASSERT_TRUE(TDataTableIo::ImportFile(*back, path).Ok);
    EXPECT_EQ(Rows(back->DataTable), TRows({{"中文", "", "x"}, {"twolines", "y"}, {"", "", "z"}}));
    TCodePage::SetSystemCodePage(0);
}

// Text the code page cannot hold is not turned into question marks: the
// file is written in UTF-8 with its mark and reads back whole.
TEST_F(TextImportTest, ExportedTextBeyondTheCodePageIsWrittenInUtf8) {
    // Code page 1252 holds é but not the second row's characters, so the whole file has to be
    // written in UTF-8.
    TCodePage::SetSystemCodePage(1252);
    auto label = MakeSheet(30, 20, 1, 1);
    FillTable(*label, {"Caf\u00e9 ?", "\u82f9\u679c\u6c41"});
    // Both formats behave the same: the file begins with the UTF-8 mark and 'Café ?' in UTF-8, so
    // the literal question mark is kept as written.
    for (const auto format : {TTextFormat::Tab, TTextFormat::Csv}) {
        const QString path = THomeFolder::FilePath(format == TTextFormat::Tab ? QStringLiteral("out.txt")
                                                                              : QStringLiteral("out.csv"));
        ASSERT_TRUE(TDataTableIo::WriteRows(label->DataTable, path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF"
                                              "Caf\xC3\xA9 ?"));
        auto back = MakeSheet(30, 20, 1, 1);
        ASSERT_TRUE(TDataTableIo::ImportFile(*back, path).Ok);
        EXPECT_EQ(Rows(back->DataTable), TRows({{"Caf\u00e9 ?"}, {"\u82f9\u679c\u6c41"}}));
    }
    // A table the code page holds, question marks included, stays in it.
    FillTable(*label, {"Caf\u00e9 ?"});
    const QString path = THomeFolder::FilePath(QStringLiteral("plain.txt"));
    ASSERT_TRUE(TDataTableIo::ExportText(*label, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Written in the code page with no mark: é as a single byte, the question mark as itself, then
    // 19 tabs for the 20 fields and a CRLF.
    EXPECT_EQ(file.readAll(), QByteArray("Caf\xE9 ?") + QByteArray(19, '\t') + "\r\n");
    TCodePage::SetSystemCodePage(0);
}

TEST_F(TextImportTest, ExportingAnEmptyTableLeavesNoFile) {
    auto label = MakeSheet(30, 20, 1, 1);
    const QString path = WriteFile(QStringLiteral("old.txt"), "stale\n");
    // With no rows, ExportText still reports success and removes the file already at the path
    // instead of leaving its old content.
    EXPECT_TRUE(TDataTableIo::ExportText(*label, path));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
