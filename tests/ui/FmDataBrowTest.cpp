/*
 * Checks the print record browser against records that the fixture writes through the current data
 * source into the label's record table, one per chosen day. The clock is then fixed to the first
 * record's day, so the dialog opens on that day. Searching caps the end date at six months after
 * the start, and moves an end date before the start up to the start. Export writes the rows shown
 * to a CSV file or a workbook. TearDown restores the clock and removes the data source, so later
 * tests see neither.
 */
#include "ui/dialogs/FmDataBrow.h"

#include "DefinitionTestSupport.h"
#include "data/DataLayer.h"
#include "data/Workbook.h"
#include "model/DataSources.h"
#include "model/LabelSaveItem.h"
#include "platform/Clock.h"

#include <QDateEdit>
#include <QTableWidget>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

class FmDataBrowTest : public ::testing::Test {
protected:
    void SetUp() override {
        App = ChineseApp();
        RegisterDataSources();
        Label = LabelWithText(QStringLiteral("x"));
        // FSaveTableName names the table the records are written to and read back from.
        Label->FSaveTableName = QStringLiteral("lot_records");
        // Each save item maps a field to a caption, and the captions become the grid's column
        // headers.
        for (const auto& [field, caption] :
             {std::pair{"FIELD_50_02", "Lot"}, std::pair{"SN_200", "Serial"}}) {
            auto item = std::make_unique<TLabelSaveItem>();
            item->FieldName = QString::fromLatin1(field);
            item->Caption = QString::fromLatin1(caption);
            Label->FSaveItems.push_back(std::move(item));
        }
        // Records printed on four days, as a print run writes them.
        for (const auto& [day, serial] : {std::pair{"2026-01-01", "S1"}, std::pair{"2026-07-01", "S2"},
                                          std::pair{"2026-07-02", "S3"}, std::pair{"2026-12-31", "S4"}}) {
            const QDateTime at(QDate::fromString(QString::fromLatin1(day), Qt::ISODate), QTime(10, 30));
            // The clock is pointed at each record's time while that record is written, so the
            // record carries that day.
            TClock::SetSource([at] { return at; });
            Label->FSaveItems[0]->Text = QStringLiteral("L-7");
            Label->FSaveItems[1]->Text = QString::fromLatin1(serial);
            // UpdateTextValue runs before writing, so the record holds the texts just set.
            Label->UpdateTextValue();
            TDataSources::Current().EnsurePrintRecordTable(*Label);
            TDataSources::Current().WritePrintRecord(*Label, 0, at);
        }
        // The clock ends on the first record's day at an earlier hour, so both date edits open on
        // that day.
        TClock::SetSource([] { return QDateTime(QDate(2026, 1, 1), QTime(9, 0)); });
    }
    void TearDown() override {
        // An empty source gives the clock back its usual time. Install(nullptr) drops the data
        // source.
        TClock::SetSource({});
        TDataSources::Install(nullptr);
    }
    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TLabelPrint> Label;
    // Export files go into the temporary folder, which is removed with the fixture.
    QTemporaryDir Dir;
};

} // namespace

TEST_F(FmDataBrowTest, OpeningShowsTodaysRecordsUnderTheMappingsCaptions) {
    TFmDataBrow dialog(*Label);
    dialog.show();
    EXPECT_EQ(Find<QDateEdit>(dialog, QStringLiteral("edStartDate"))->date(), QDate(2026, 1, 1));
    EXPECT_EQ(Find<QDateEdit>(dialog, QStringLiteral("edEndDate"))->date(), QDate(2026, 1, 1));
    auto* grid = Find<QTableWidget>(dialog, QStringLiteral("cxGrid1"));
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c)
        titles << grid->horizontalHeaderItem(c)->text();
    // The columns are the row number, the two captions, LABEL_DATE and the print time.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("序号"), QStringLiteral("Lot"), QStringLiteral("Serial"),
                                   QStringLiteral("LABEL_DATE"), QStringLiteral("打印时间")}));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("S1"));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("2026-01-01"));
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("2026-01-01 10:30:00"));
}

TEST_F(FmDataBrowTest, AYearIsCutToSixMonthsAndAnEndBeforeTheStartFollowsIt) {
    TFmDataBrow dialog(*Label);
    dialog.show();
    auto* start = Find<QDateEdit>(dialog, QStringLiteral("edStartDate"));
    auto* end = Find<QDateEdit>(dialog, QStringLiteral("edEndDate"));
    auto* grid = Find<QTableWidget>(dialog, QStringLiteral("cxGrid1"));
    // Start 2026-01-01 and end 2026-12-31: the search pulls the end back to 2026-07-01. That keeps
    // the records of 01-01 and 07-01 and drops those of 07-02 and 12-31.
    end->setDate(QDate(2026, 12, 31));
    Click(&dialog, "ActionSearch");
    EXPECT_EQ(end->date(), QDate(2026, 7, 1));
    ASSERT_EQ(grid->rowCount(), 2);
    // The number column counts rows from 1, and the footer shows the same count, 2.
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("S2"));
    EXPECT_EQ(Find<QLabel>(dialog, QStringLiteral("labFooter"))->text(), QStringLiteral("2"));

    start->setDate(QDate(2026, 12, 31));
    // An end of 07-02 before a start of 12-31 is moved up to the start, leaving only the 12-31
    // record.
    end->setDate(QDate(2026, 7, 2));
    Click(&dialog, "ActionSearch");
    EXPECT_EQ(end->date(), QDate(2026, 12, 31));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("S4"));
}

TEST_F(FmDataBrowTest, ExportWritesTheRowsShownAndSaysSo) {
    TFmDataBrow dialog(*Label);
    dialog.show();
    Find<QDateEdit>(dialog, QStringLiteral("edEndDate"))->setDate(QDate(2026, 7, 31));
    Click(&dialog, "ActionSearch");
    const QString path = Dir.filePath(QStringLiteral("records.csv"));
    // TBoxCloser closes the completion box and keeps its text.
    TBoxCloser closer;
    // The end of 07-31 is cut to 07-01 by the search, so two records are exported.
    EXPECT_TRUE(dialog.ExportTo(path));
    EXPECT_EQ(closer.Text, QStringLiteral("导出完成"));
    const QString text = QString::fromUtf8(FileBytes(path));
    EXPECT_TRUE(text.contains(QStringLiteral("L-7,S1,,2026-01-01 10:30:00"))) << text.toStdString();
    // The end was pulled back to six months after the start.
    EXPECT_TRUE(text.contains(QStringLiteral("L-7,S2,")));
    EXPECT_FALSE(text.contains(QStringLiteral("S3")));

    // A workbook, read back as a spreadsheet shows it.
    const QString book = Dir.filePath(QStringLiteral("records.xlsx"));
    // The same call writes a workbook for the .xlsx path.
    EXPECT_TRUE(dialog.ExportTo(book));
    const TWorkbookSheet sheet = TWorkbook::Open(book)->ReadSheet(0);
    // Row 0 holds the headers, with the print time in column 3. Rows 1 and 2 hold S1 and S2, and
    // row 3 is empty, so only the two rows shown were written.
    EXPECT_EQ(sheet.Cell(0, 3), QStringLiteral("打印时间"));
    EXPECT_EQ(sheet.Cell(2, 1), QStringLiteral("S2"));
    EXPECT_EQ(sheet.Cell(3, 1), QString());
}

TEST_F(FmDataBrowTest, CaptionsFitInEnglishAndChinese) {
    TFmDataBrow dialog(*Label);
    dialog.show();
    Find<QDateEdit>(dialog, QStringLiteral("edEndDate"))->setDate(QDate(2026, 12, 31));
    Click(&dialog, "ActionSearch");
    for (const char* language : {"zh", "en"}) {
        // The first pass checks the Chinese captions; the second runs after the switch to English.
        if (QByteArray(language) == "en")
            SwitchLanguage(*App, QStringLiteral("ENGLISH"));
        ExpectCaptionsFit(dialog);
        Shot(dialog, QStringLiteral("FmDataBrow-") + QLatin1String(language));
    }
}
