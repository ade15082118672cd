// Writing workbooks: what the writer saves reads back the same through our
// readers and through a second program, in both formats.
#include "WorkbookTestSupport.h"
#include "data/Workbook.h"
#include "data/WorkbookWriter.h"
#include "platform/KelvoraError.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TWorkbookTest;

namespace {

// Three sheets as the data export and the record export make them: a bold
// header, CJK texts, empty cells, a sheet starting away from A1, an empty
// sheet.
TWorkbookWriter Sample() {
    // Each call builds a fresh writer, so every test and both formats save the same content.
    TWorkbookWriter book;
    // AddSheet returns the index that SetText, SetBold and SetColumnWidth take as their first
    // argument.
    const int first = book.AddSheet(QStringLiteral("001"));
    const QStringList header{QStringLiteral("打印次数"), QStringLiteral("打印时间"),
                             QStringLiteral("field1")};
    // Row 0 holds the header, bold and 20 wide; the read-back compares only texts, so bold and
    // width are written but not checked here.
    for (int c = 0; c < header.size(); ++c) {
        book.SetText(first, 0, c, header[c]);
        book.SetBold(first, 0, c);
        book.SetColumnWidth(first, c, 20);
    }
    book.SetText(first, 1, 0, QStringLiteral("1"));
    book.SetText(first, 1, 1, QStringLiteral("2024-03-15 08:05:00"));
    // A comma and double quotes in one cell: in the LibreOffice CSV the quotes come back doubled
    // and the cell wrapped in quotes.
    book.SetText(first, 1, 2, QStringLiteral("苹果 Apple, \"quoted\""));
    book.SetText(first, 2, 2, QStringLiteral("only the third"));
    // Leading zeros must survive: the cell reads back as "0012".
    book.SetText(first, 3, 0, QStringLiteral("0012"));
    const int second = book.AddSheet(QStringLiteral("第二页"));
    // Cells are written out of order, D5, then F3, then D3; the used range is rows 2 to 4 and
    // columns 3 to 5, zero-based, so the sheet starts at D3, not A1.
    book.SetText(second, 4, 3, QStringLiteral("D5"));
    book.SetText(second, 2, 5, QStringLiteral("F3"));
    book.SetText(second, 2, 3, QStringLiteral("D3 set after F3"));
    book.AddSheet(QStringLiteral("Empty"));
    return book;
}

// The first sheet as Rows gives it: four rows of three cells, with empty cells as nothing between
// the bars.
const QStringList KFirstSheet{
    QStringLiteral("打印次数|打印时间|field1"),
    QStringLiteral("1|2024-03-15 08:05:00|苹果 Apple, \"quoted\""),
    QStringLiteral("||only the third"),
    QStringLiteral("0012||"),
};
// Rows of the second sheet start at its first used cell, D3; sheet row 4 holds no cell and shows
// as "||".
const QStringList KSecondSheet{
    QStringLiteral("D3 set after F3||F3"),
    QStringLiteral("||"),
    QStringLiteral("D5||"),
};

class WorkbookWrite : public ::testing::TestWithParam<const char*> {
protected:
    QTemporaryDir FDir;
};

TEST_P(WorkbookWrite, ReadsBackTheSameCells) {
    // The parameter is the file's ending, which picks the format the writer saves.
    const QString path = FDir.filePath(QStringLiteral("out.") + QString::fromUtf8(GetParam()));
    Sample().Save(path);
    auto book = TWorkbook::Open(path);
    ASSERT_EQ(book->SheetNames(),
              (QStringList{QStringLiteral("001"), QStringLiteral("第二页"), QStringLiteral("Empty")}));
    EXPECT_EQ(Rows(book->ReadSheet(0)), KFirstSheet);
    const TWorkbookSheet second = book->ReadSheet(1);
    EXPECT_EQ(Rows(second), KSecondSheet);
    // FirstRow and FirstColumn are zero-based: 2 and 3 name cell D3.
    EXPECT_EQ(second.FirstRow(), 2);
    EXPECT_EQ(second.FirstColumn(), 3);
    EXPECT_EQ(book->ReadSheet(2).RowCount(), 0);
}

// The parameterised test runs once as .xlsx and once as .xls.
INSTANTIATE_TEST_SUITE_P(BothFormats, WorkbookWrite, ::testing::Values("xlsx", "xls"));

// The file's kind follows its name's ending, whatever the caller's case:
// a name ending in "xls" never receives an XLSX.
TEST(WorkbookWriteFormat, XlsNamesGetTheLegacyFormat) {
    QTemporaryDir dir;
    // Two legacy endings in different case, one modern ending, and one unknown ending, which must
    // get the modern format.
    for (const char* name : {"a.xls", "b.XLS", "c.xlsx", "d.dat"}) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        Sample().Save(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(4);
        const bool legacy = QString::fromUtf8(name).endsWith(QStringLiteral("xls"), Qt::CaseInsensitive);
        // The first four bytes tell the two formats apart; the file name is printed with any
        // failure.
        EXPECT_EQ(head, legacy ? QByteArray::fromHex("d0cf11e0") : QByteArray("PK\x03\x04")) << name;
    }
}

TEST(WorkbookWriteFormat, RefusesWhatTheFormatCannotHold) {
    TWorkbookWriter book;
    // An empty name, names with "/", "[", "]" or "?", and a 34-character name are each refused as
    // the sheet is added.
    for (const char* bad : {"", "a/b", "x[1]", "what?", "0123456789012345678901234567890123"})
        EXPECT_THROW(book.AddSheet(QString::fromUtf8(bad)), EKelvoraError) << bad;
    const int sheet = book.AddSheet(QStringLiteral("Rows"));
    // Names compare without case, so "rows" clashes with "Rows".
    EXPECT_THROW(book.AddSheet(QStringLiteral("rows")), EKelvoraError);
    // Row index 65536 is the 65,537th row: one more than a .xls sheet holds, but not too many for
    // .xlsx.
    book.SetText(sheet, 65536, 0, QStringLiteral("row 65,537"));
    QTemporaryDir dir;
    try {
        book.Save(dir.filePath(QStringLiteral("big.xls")));
        FAIL() << "an .xls with 65,537 rows was written";
    } catch (const EKelvoraError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral(".xlsx"))) << error.Message().toStdString();
    }
    // A refused save leaves no file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("big.xls"))));
    book.Save(dir.filePath(QStringLiteral("big.xlsx")));
    // Saved as .xlsx, the same book keeps the row, read back as first used row 65536.
    EXPECT_EQ(TWorkbook::Open(dir.filePath(QStringLiteral("big.xlsx")))->ReadSheet(0).FirstRow(), 65536);
}

// A second program reads what we write: LibreOffice converts both files to
// CSV. One conversion run for both, since the program takes seconds to start.
TEST(WorkbookWriteLibreOffice, ReadsOurFiles) {
    // LibreOffice must be on the PATH; without it the test is skipped, not failed.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    Sample().Save(dir.filePath(QStringLiteral("ours.xlsx")));
    Sample().Save(dir.filePath(QStringLiteral("legacy.xls")));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME and the user installation both point into the temporary directory, so the run uses a
    // fresh profile there and writes nothing to the real home.
    environment.insert(QStringLiteral("HOME"), dir.path());
    process.setProcessEnvironment(environment);
    // Sheet one only, as UTF-8 (filter options: comma, quote, UTF-8).
    process.start(soffice,
                  {QStringLiteral("--headless"),
                   QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                   QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                   QStringLiteral("--outdir"), dir.path(), dir.filePath(QStringLiteral("ours.xlsx")),
                   dir.filePath(QStringLiteral("legacy.xls"))});
    // Two minutes at most for both conversions.
    ASSERT_TRUE(process.waitForFinished(120000)) << "LibreOffice did not finish";
    const QByteArray expected = "打印次数,打印时间,field1\n"
                                "1,2024-03-15 08:05:00,\"苹果 Apple, \"\"quoted\"\"\"\n"
                                ",,only the third\n"
                                "0012,,\n";
    // Each output takes its input's base name with a .csv ending in the output directory; if one
    // is missing, LibreOffice's error output is shown.
    for (const char* name : {"ours.csv", "legacy.csv"}) {
        QFile csv(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly))
            << name << ": " << process.readAllStandardError().toStdString();
        // Line endings are reduced to plain newlines first, so CRLF output still matches.
        EXPECT_EQ(csv.readAll().replace("\r\n", "\n"), expected) << name;
    }
}

} // namespace
