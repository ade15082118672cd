// Workbooks as the data table imports and exports them: the sheet chosen
// before the table is touched, the rows a run then prints, and the exported
// sheet as a spreadsheet reads it.
#include "data/DataLayer.h"
#include "data/DataTableIo.h"
#include "data/Workbook.h"
#include "items/ItemKinds.h"
#include "model/LabelPrint.h"
#include "platform/HomeFolder.h"
#include "print/PrintJob.h"
#include "print/PrintTestSupport.h"

#include "DataTestSupport.h"
#include <QFile>
#include <gtest/gtest.h>

using namespace TPrintTest;

namespace {

// Paths of the workbook fixtures, in the workbooks folder under KELVORA_TEST_DATA.
QString Fixture(const char* name) {
    return QStringLiteral(KELVORA_TEST_DATA "/workbooks/") + QString::fromUtf8(name);
}

class WorkbookImportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterItemKinds();
        RegisterDataSources();
    }
    static void TearDownTestSuite() { TDataSources::Install(nullptr); }

    // Adds a probe that prints Field1 and Field2 joined by '|' and returns one string per printed
    // record. Each call adds another probe to the label.
    static QStringList Print(TLabelPrint& label, int records) {
        return TDataTest::Print(
            label, *TDataTest::AddProbe(label, QStringLiteral("[#(Field1)#]|[#(Field2)#]")), records);
    }
};

// Both producers' files: the chosen sheet's rows print; rows whose first
// cell is blank are left out.
TEST_F(WorkbookImportTest, TheChosenSheetPrintsRecordByRecord) {
    // The chooser picks a sheet by its 1-based position among the offered names: 1 is Products, 2
    // the second sheet and 3 Offset. SkipFirst drops the header row; when it is off, the header
    // prints as a record.
    const struct {
        const char* File;
        int Sheet;
        bool SkipFirst;
        QStringList Printed;
    } cases[] = {
        {"libreoffice.xlsx", 2, true, {"1|螺丝 M3", "2|螺母"}},
        {"libreoffice.xls", 2, false, {"编号|名称", "1|螺丝 M3", "2|螺母"}},
        {"libreoffice.xlsx",
         1,
         true,
         {"6901234567892|苹果 Apple", "4006381333931|梨", "00123|Text, with comma"}},
        {"libreoffice.xls", 3, false, {"Top|Left", "42|"}},
    };
    for (const auto& c : cases) {
        auto label = MakeSheet(30, 20, 1, 1);
        // Putting one record in beforehand lets the chooser prove the table is still untouched
        // while it runs.
        FillTable(*label, {"old"});
        label->dataIgnoreFirsLine1 = c.SkipFirst;
        QStringList offered;
        const TImportResult result =
            TDataTableIo::ImportFile(*label, Fixture(c.File), [&](const QStringList& names) {
                offered = names;
                EXPECT_EQ(label->DataTable.RecordCount(), 1)
                    << "the table is untouched while the sheet is chosen";
                return c.Sheet;
            });
        ASSERT_TRUE(result.Ok) << c.File << ": " << result.Error.toStdString();
        EXPECT_EQ(offered, QStringList({"Products", "第二页", "Offset"}));
        // Ten records are asked for, so the list shows every imported row. In Products the blank
        // fourth row is missing, and in Offset, whose data starts at C4, Field1 takes the first
        // used column.
        EXPECT_EQ(Print(*label, 10), c.Printed) << c.File << " sheet " << c.Sheet;
    }
}

TEST_F(WorkbookImportTest, CancellingTheSheetChoiceLosesNothing) {
    auto label = MakeSheet(30, 20, 1, 1);
    FillTable(*label, {"A", "B"});
    label->DataTable.SetRecNo(2);
    const TImportResult result = TDataTableIo::ImportWorkbook(*label, Fixture("libreoffice.xlsx"),
                                                              [](const QStringList&) { return 0; });
    EXPECT_TRUE(result.Cancelled);
    EXPECT_FALSE(result.Ok);
    // Cancelling keeps both records and the current record. TextValue takes a 0-based row while
    // RecNo 2 is the second record, so row 1 holds "B".
    ASSERT_EQ(label->DataTable.RecordCount(), 2);
    EXPECT_EQ(label->DataTable.TextValue(1, TLabelDataTable::ColField1), QStringLiteral("B"));
    EXPECT_EQ(label->DataTable.RecNo(), 2);

    // This ImportFile call passes no chooser. A missing file fails with a non-empty error and,
    // like a cancel, leaves the two records in place.
    const TImportResult damaged =
        TDataTableIo::ImportFile(*label, Fixture("libreoffice.xlsx") + QStringLiteral(".missing"));
    EXPECT_FALSE(damaged.Ok);
    EXPECT_FALSE(damaged.Error.isEmpty());
    EXPECT_EQ(label->DataTable.RecordCount(), 2);
}

// The exported sheet "001": a header of the display names, then print_cnt,
// print_time and field1..field20 of every row, in the format its name asks.
TEST_F(WorkbookImportTest, ExportWritesSheet001InTheFormatOfItsName) {
    // Row 0 gets a value in field 20, and row 1 gets a print count and a print time, so the first
    // and last of the 22 exported columns can be checked.
    auto label = MakeSheet(30, 20, 1, 1);
    FillTable(*label, {"SN-1", "中文"});
    TLabelDataTable& table = label->DataTable;
    table.SetText(0, TLabelDataTable::ColField20, QStringLiteral("last"));
    table.SetInt(1, TLabelDataTable::ColPrintCnt, 2);
    table.SetText(1, TLabelDataTable::ColPrintTime, QStringLiteral("2026-05-04 08:30:15"));
    for (const char* name : {"out.xls", "out.xlsx"}) {
        const QString path = THomeFolder::FilePath(QString::fromLatin1(name));
        QString error;
        ASSERT_TRUE(TDataTableIo::ExportFile(*label, path, &error)) << error.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(4);
        // The first four bytes tell the two containers apart. endsWith("xls") is false for
        // "out.xlsx", so each name is checked against its own expected bytes.
        EXPECT_EQ(head, QString::fromLatin1(name).endsWith(u"xls") ? QByteArray("\xD0\xCF\x11\xE0")
                                                                   : QByteArray("PK\x03\x04"))
            << name;
        auto book = TWorkbook::Open(path);
        // The export holds one sheet named "001". Sheet row 0 is the header, and table row k is
        // sheet row k + 1.
        ASSERT_EQ(book->SheetNames(), QStringList({"001"}));
        const TWorkbookSheet sheet = book->ReadSheet(0);
        // There are 22 columns: print count, print time, then fields 1 to 20 in columns 2 to 21.
        EXPECT_EQ(sheet.ColumnCount(), 22);
        EXPECT_EQ(sheet.Cell(0, 0), QStringLiteral("打印次数"));
        EXPECT_EQ(sheet.Cell(0, 1), QStringLiteral("打印时间"));
        EXPECT_EQ(sheet.Cell(0, 2), QStringLiteral("字段1"));
        EXPECT_EQ(sheet.Cell(0, 21), QStringLiteral("字段20"));
        EXPECT_EQ(sheet.Cell(1, 2), QStringLiteral("SN-1"));
        EXPECT_EQ(sheet.Cell(1, 21), QStringLiteral("last"));
        // The print count reads back as the text "2", and the print time string comes back exactly
        // as written.
        EXPECT_EQ(sheet.Cell(2, 0), QStringLiteral("2"));
        EXPECT_EQ(sheet.Cell(2, 1), QStringLiteral("2026-05-04 08:30:15"));
        EXPECT_EQ(sheet.Cell(2, 2), QStringLiteral("中文"));
    }
}

} // namespace
