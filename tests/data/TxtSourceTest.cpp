// The text-file source: the pieces of the current line for the tokens, and
// the lines a print run walks.
#include "data/TxtSource.h"
#include "data/DataLayer.h"

#include "DataTestSupport.h"
#include "app/GLang.h"
#include "items/ItemKinds.h"
#include "items/LabelBar2D.h"
#include "model/LabelTxtData.h"
#include "platform/CodePage.h"
#include "platform/KelvoraError.h"
#include "print/PrintJob.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace TPrintTest;
using namespace TDataTest;

namespace {

// Item kinds and data sources are registered once for the whole suite, before any test runs, so
// every test below can build and print a label without setup of its own.
class TxtSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterItemKinds();
        RegisterDataSources();
    }
    static void TearDownTestSuite() { TDataSources::Install(nullptr); }

    // A label reading a file of lines "L1,x1" .. "Ln,xn".
    std::unique_ptr<TLabelPrint> LabelWithLines(int n) {
        // Lines end in CRLF and are numbered from 1. For example, n = 3 gives
        // "L1,x1\r\nL2,x2\r\nL3,x3\r\n", so piece 0 of line k is "Lk" and piece 1 is "xk".
        QByteArray bytes;
        for (int i = 1; i <= n; ++i)
            bytes += QStringLiteral("L%1,x%1\r\n").arg(i).toUtf8();
        // Only the file name is stored on the label. The lines themselves are read when a print
        // run starts, which the encoding test relies on.
        auto label = MakeSheet(30, 20, 1, 1);
        label->LabelTxtData->FileName = WriteFile(QStringLiteral("lines.txt"), bytes);
        return label;
    }

    // Runs a print and returns the message of the EKelvoraError it throws, or "(printed)" if the
    // run finishes. Exceptions of any other type are not caught here and fail the test.
    static QString Fails(TLabelPrint& label, TProbeItem& probe, int records) {
        try {
            Print(label, probe, records);
        } catch (const EKelvoraError& e) {
            return e.Message();
        }
        return QStringLiteral("(printed)");
    }
};

// These cases show what Delimeter means: 0 splits at commas, 1 at tabs, 2 at semicolons, 3 at '|',
// and 7 splits at commas like 0. Pieces keep their spaces and quotes, and empty pieces still
// count. An index below 0 or past the last piece gives an empty string; for example, "a,,c" has
// pieces 0 to 2, so index 3 is empty.
TEST_F(TxtSourceTest, FieldValueSplitsAtEverySeparatorAndKeepsBlanks) {
    struct TCase {
        const char* line;
        int delimeter;
        int index;
        const char* value;
    } cases[] = {
        {"a,,c", 0, 0, "a"},     {"a,,c", 0, 1, ""},        {"a,,c", 0, 2, "c"},
        {"a,,c", 0, 3, ""},      {"  a , b", 0, 0, "  a "}, {"  a , b", 0, 1, " b"},
        {"a\tb;c", 1, 1, "b;c"}, {"a\tb;c", 2, 1, "c"},     {"a|\"b,c\"", 3, 1, "\"b,c\""},
        {"a|b,c", 7, 1, "c"},    {"a,b,c", 0, 25, ""},      {"a,b,c", 0, -1, ""},
        {"", 0, 0, ""},
    };
    auto label = MakeSheet(30, 20, 1, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The single line is set directly in listTxtData, with no file. Whatever CurPos holds, a
        // one-line list reads that line, because positions past the end stay on the last line (see
        // the next test).
        label->listTxtData = {QString::fromUtf8(c.line)};
        label->LabelTxtData->Delimeter = c.delimeter;
        EXPECT_EQ(TTxtSource::FieldValue(*label, c.index), QString::fromUtf8(c.value)) << c.index;
    }
}

TEST_F(TxtSourceTest, FieldValueReadsTheLastLinePastTheEndAndNothingWithoutLines) {
    auto label = MakeSheet(30, 20, 1, 1);
    // With no lines loaded at all, the result is empty.
    EXPECT_EQ(TTxtSource::FieldValue(*label, 0), QString());
    label->listTxtData = {QStringLiteral("one"), QStringLiteral("two")};
    label->LabelTxtData->CurPos = 1;
    EXPECT_EQ(TTxtSource::FieldValue(*label, 0), QStringLiteral("two"));
    // A position past the end reads the last line: with two lines, CurPos 7 still gives "two".
    label->LabelTxtData->CurPos = 7;
    EXPECT_EQ(TTxtSource::FieldValue(*label, 0), QStringLiteral("two"));
}

// A missing piece gives nothing even after an earlier token of the same text
// gave a value.
TEST_F(TxtSourceTest, ATokenPastTheLastPieceGivesNothingInTheItemText) {
    auto label = LabelWithLines(2);
    // Pieces are 0-based, so T0 is "L1" and T1 is "x1". T25 lies past both pieces, so it adds
    // nothing and the two slashes end up next to each other.
    auto* probe = AddProbe(*label, QStringLiteral("[#T0T#]/[#T25T#]/[#T1T#]"));
    EXPECT_EQ(Print(*label, *probe, 1), QStringList({"L1//x1"}));
}

TEST_F(TxtSourceTest, ARunFromTheCurrentLinePrintsTheLinesLeftAndKeepsThePosition) {
    auto label = LabelWithLines(10);
    auto* probe = AddProbe(*label, QStringLiteral("[#T0T#]"));
    // BeginPos 1 starts the run at CurPos. With CurPos 8 of 10 lines (0-based), only "L9" and
    // "L10" remain, so a request for four records prints just two.
    label->LabelTxtData->BeginPos = 1;
    label->LabelTxtData->CurPos = 8;
    EXPECT_EQ(Print(*label, *probe, 4), QStringList({"L9", "L10"}));
    // CurPos ends at the line count, one past the last index.
    EXPECT_EQ(label->LabelTxtData->CurPos, 10);
    // Nothing is left: the next run says so instead of printing nothing.
    EXPECT_EQ(Fails(*label, *probe, 1), TGLang().sMsgTextFilePrintComplete);
    // Hits stays empty because the run fails before anything is printed.
    EXPECT_TRUE(probe->Hits.empty());
}

TEST_F(TxtSourceTest, ARunFromTheFirstLineAndARunThatStaysOnItsLine) {
    auto label = LabelWithLines(3);
    auto* probe = AddProbe(*label, QStringLiteral("[#T0T#]"));
    // BeginPos keeps the value MakeSheet gave it, so this run starts from the first line despite
    // CurPos 2. Here the fourth argument makes each line print twice, and the run stops after the
    // third line even though five records were asked.
    label->LabelTxtData->CurPos = 2;
    EXPECT_EQ(Print(*label, *probe, 5, 2), QStringList({"L1", "L1", "L2", "L2", "L3", "L3"}));
    EXPECT_EQ(label->LabelTxtData->CurPos, 3);

    // RecStep 0 keeps every record on the current line: three records from CurPos 1 print "L2"
    // three times and leave CurPos at 1.
    label->LabelTxtData->RecStep = 0;
    label->LabelTxtData->BeginPos = 1;
    label->LabelTxtData->CurPos = 1;
    EXPECT_EQ(Print(*label, *probe, 3), QStringList({"L2", "L2", "L2"}));
    EXPECT_EQ(label->LabelTxtData->CurPos, 1);
}

TEST_F(TxtSourceTest, ARunFailsBeforePrintingWithTheFilesMessage) {
    auto label = MakeSheet(30, 20, 1, 1);
    auto* probe = AddProbe(*label, QStringLiteral("[#T0T#]"));
    // The name of a file that was written, with a suffix added, so the path is known not to exist.
    const QString missing = WriteFile(QStringLiteral("gone.txt"), "x") + QStringLiteral(".missing");
    const QString empty = WriteFile(QStringLiteral("empty.txt"), "");
    const TGLang lang;
    // The same label is checked against three failures in turn: no name, a name that does not
    // exist, and an existing file with no bytes. The last two messages append ':' and the path.
    const struct {
        QString file, message;
    } cases[] = {
        {QString(), lang.sMsgTextFileNameCannotEmpty},
        {missing, lang.sMsgTextFileNotExist + u':' + missing},
        {empty, lang.sMsgTextFileNameIsEmpty + u':' + empty},
    };
    for (const auto& c : cases) {
        label->LabelTxtData->FileName = c.file;
        EXPECT_EQ(Fails(*label, *probe, 1), c.message);
        EXPECT_TRUE(probe->Hits.empty());
    }
}

// The run reloads the file, whatever its encoding: a byte-order mark names
// it, otherwise the code-page setting does.
TEST_F(TxtSourceTest, ARunReadsTheFileInItsEncoding) {
    // The text has characters outside Latin-1 and one comma, so pieces 0 and 1 can only be split
    // correctly after the bytes are decoded.
    const QString text = QStringLiteral("\u6279\u53f7,\u00e9t\u00e9");
    QByteArray le("\xFF\xFE", 2), be("\xFE\xFF", 2);
    for (QChar c : text) {
        // Each UTF-16 code unit is written low byte first into le and high byte first into be,
        // after each file's byte-order mark.
        le += char(c.unicode() & 0xFF), le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8), be += char(c.unicode() & 0xFF);
    }
    // The system code page is saved here and restored at the end, so later tests see the original
    // setting.
    const int codePage = TCodePage::SystemCodePage();
    TCodePage::SetSystemCodePage(936);
    // Four files hold the same text: UTF-8 with a byte-order mark, UTF-16 in both byte orders, and
    // code page 936 bytes with no mark, which only the code-page setting can decode.
    const QByteArray files[] = {"\xEF\xBB\xBF" + text.toUtf8(), le, be, TCodePage::FromUnicode(text, 936)};
    for (const QByteArray& bytes : files) {
        auto label = MakeSheet(30, 20, 1, 1);
        label->LabelTxtData->FileName = WriteFile(QStringLiteral("enc.txt"), bytes);
        // The output swaps the two pieces, which shows the comma split happened on the decoded
        // text.
        auto* probe = AddProbe(*label, QStringLiteral("[#T1T#]|[#T0T#]"));
        EXPECT_EQ(Print(*label, *probe, 1), QStringList({QStringLiteral("\u00e9t\u00e9|\u6279\u53f7")}));
    }
    TCodePage::SetSystemCodePage(codePage);
}

TEST_F(TxtSourceTest, APreviewPutsTheLineBack) {
    auto label = LabelWithLines(4);
    AddProbe(*label, QStringLiteral("[#T0T#]"));
    label->LabelTxtData->BeginPos = 1;
    label->LabelTxtData->CurPos = 1;
    TPrintJob job(*label);
    job.UsePrinter(std::make_unique<TFakePrinter>());
    // Preview must return an image, and afterwards CurPos is still the 1 it started with, so a
    // preview does not use up lines the way a print run does.
    EXPECT_FALSE(job.Preview(1, 3, 0).isNull());
    EXPECT_EQ(label->LabelTxtData->CurPos, 1);
}

// Where the user meets it: a symbol printed from each line reads back as the
// line's piece.
TEST_F(TxtSourceTest, PrintedSymbolsCarryTheLinesPieces) {
    auto label = MakeSheet(40, 40, 1, 1);
    // The file has a UTF-8 mark, LF line endings and semicolon-separated pieces (Delimeter 2), and
    // its second line has only two pieces. Piece 1 is the LOT code on both lines.
    label->LabelTxtData->FileName = WriteFile(QStringLiteral("codes.txt"), "\xEF\xBB\xBF"
                                                                           "A-1;LOT-7731;x\nB-2;LOT-7732\n");
    label->LabelTxtData->Delimeter = 2;
    auto qr = std::make_unique<TLabelBar2D>(label.get());
    // Type 2 is the value WorkbookPrintTest marks as a QR Code.
    qr->FBarcodeType = 2;
    qr->SetText(QStringLiteral("[#T1T#]"));
    PlaceItem(*qr, 5_mm, 5_mm, 30_mm, 30_mm);
    label->AppendItem(std::move(qr));
    TPrintJob job(*label);
    auto printer = std::make_unique<TFakePrinter>(200);
    // The raw pointer is taken before ownership moves into the job, so the captured pages can be
    // read after printing.
    TFakePrinter* raw = printer.get();
    job.UsePrinter(std::move(printer));
    job.Print(1, 2, false, 0, QDateTime::currentDateTime());
    // Each line gives one page, and the decoded symbol on each page must equal that line's piece
    // 1.
    ASSERT_EQ(raw->Pages.size(), 2u);
    const char* expected[] = {"LOT-7731", "LOT-7732"};
    for (int i = 0; i < 2; ++i) {
        const auto symbol = Decode(raw->Pages[size_t(i)]);
        ASSERT_TRUE(symbol) << i;
        EXPECT_EQ(symbol->Text, QString::fromLatin1(expected[i]));
    }
}

} // namespace
