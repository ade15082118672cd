// The shared data table: rows in tb1 of kelvora.db3 that every label reads,
// imports add to, runs mark and clear commands delete, kept across runs.
#include "data/SharedTable.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "data/BatchGenerator.h"
#include "data/DataLayer.h"
#include "data/DataTableIo.h"
#include "data/TableStore.h"
#include "items/ItemKinds.h"
#include "model/LabelBatchGenNoRepeat.h"
#include "model/LabelPrint.h"
#include "platform/Clock.h"
#include "platform/HomeFolder.h"
#include "print/PrintJob.h"
#include "print/PrintTestSupport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>
#include <thread>

using namespace TPrintTest;

namespace {

class SharedTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterItemKinds();
        RegisterDataSources();
    }
    static void TearDownTestSuite() { TDataSources::Install(nullptr); }
    void SetUp() override {
        // Each test gets a fresh application with sharing on, so ActiveTable resolves to the
        // shared table unless a test switches the setting off.
        App = std::make_unique<TKelvoraApp>(QLocale(QLocale::English));
        TKelvoraApp::GSet()->ShareData = true;
    }
    void TearDown() override {
        // Closing before the application is destroyed means the next test does not start with a
        // shared table already open.
        TSharedTable::Close();
        App.reset();
    }

    // tb1 as another program would read it: field1, print_cnt, print_time by id.
    static QStringList Database() {
        QStringList rows;
        {
            // The probe connection is separate and shows tb1 as stored in the file; the block ends
            // its handles before removeDatabase.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
            db.setDatabaseName(THomeFolder::FilePath(QStringLiteral("kelvora.db3")));
            EXPECT_TRUE(db.open());
            QSqlQuery query(QStringLiteral("SELECT field1, print_cnt, print_time FROM tb1 ORDER BY id"), db);
            while (query.next())
                rows << QStringLiteral("%1:%2:%3")
                            .arg(query.value(0).toString(), query.value(1).toString(),
                                 query.value(2).toString());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("probe"));
        return rows;
    }

    static void Import(TLabelPrint& label, const QByteArray& csv) {
        const QString path = THomeFolder::FilePath(QStringLiteral("in.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csv);
        file.close();
        // ImportFile is given the label, yet with sharing on the rows land in tb1, as the first
        // test checks.
        const TImportResult result = TDataTableIo::ImportFile(label, path);
        ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    }

    QStringList Print(TLabelPrint& label, int records) {
        // Taking a reference into the map lets the first call store the new probe. Later runs on
        // the same label reuse it instead of appending another item.
        TProbeItem*& raw = Probes[&label];
        if (!raw) {
            auto probe = std::make_unique<TProbeItem>(&label, QStringLiteral("[#(Field1)#]"));
            raw = probe.get();
            label.AppendItem(std::move(probe));
        }
        raw->Hits.clear();
        TPrintJob job(label);
        job.UsePrinter(std::make_unique<TFakePrinter>());
        // The run date is the real current time, but the stored print_time follows the clock
        // source each test sets.
        job.Print(1, records, false, 0, QDateTime::currentDateTime());
        QStringList texts;
        for (const auto& hit : raw->Hits)
            texts << hit.Text;
        return texts;
    }

    std::unique_ptr<TKelvoraApp> App;
    std::map<TLabelPrint*, TProbeItem*> Probes;
};

TEST_F(SharedTableTest, TwoLabelsShareTheRowsAndTheirPrintMarks) {
    TClock::SetSource([] { return QDateTime(QDate(2026, 5, 4), QTime(8, 30, 15)); });
    auto first = MakeSheet(30, 20, 1, 1);
    auto second = MakeSheet(30, 20, 1, 1);
    Import(*first, "A\nB\n");
    Import(*second, "C\n");
    // Both imports go to the shared rows in import order. Empty print_cnt and print_time mean a
    // row was never printed.
    EXPECT_EQ(first->DataTable.RecordCount(), 0) << "the label's own table stays as it was";
    EXPECT_EQ(Database(), QStringList({"A::", "B::", "C::"}));

    // The second label prints A and B although the first label imported them.
    EXPECT_EQ(Print(*second, 2), QStringList({"A", "B"}));
    // Each printed row gets print_cnt 1 and the clock time; C stays unmarked.
    EXPECT_EQ(Database(), QStringList({"A:1:2026-05-04 08:30:15", "B:1:2026-05-04 08:30:15", "C::"}));

    // The next program start reads the rows and marks back.
    TSharedTable::Close();
    // After Close the shared rows are read again from the file. With dataPrintOnce1 and
    // dataPrintPos1 set, LocateFirstUnprinted skips the marked rows, so a five-record run prints
    // only C.
    first->dataPrintOnce1 = 1;
    first->dataPrintPos1 = 1;
    TDataTableIo::LocateFirstUnprinted(*first);
    EXPECT_EQ(Print(*first, 5), QStringList({"C"}));
    // The mark from the first label's run is visible through the second label's active table, at
    // index 2.
    EXPECT_EQ(TTableStore::ActiveTable(*second).IntValue(2, TLabelDataTable::ColPrintCnt), 1);

    // All three rows are marked by now, so clearing printed rows deletes 3 and the import that
    // follows leaves only D.
    EXPECT_EQ(TDataTableIo::Clear(*second, TClearKind::Printed), 3);
    Import(*second, "D\n");
    EXPECT_EQ(Database(), QStringList({"D::"}));
    TSharedTable::Close();
    // After another Close, D reads back with id 4, so ids keep counting past the deleted rows.
    EXPECT_EQ(TTableStore::ActiveTable(*first).TextValue(0, TLabelDataTable::ColField1), QStringLiteral("D"));
    EXPECT_EQ(TTableStore::ActiveTable(*first).IntValue(0, TLabelDataTable::ColId), 4)
        << "ids come from SQLite";
}

// Generated codes land in the shared database, not in the label's own table.
TEST_F(SharedTableTest, BatchCodesAreWrittenToTheSharedDatabase) {
    auto label = MakeSheet(30, 20, 1, 1);
    // The generator takes its prefix and count from the label's settings; B and 2 give B00001 and
    // B00002.
    TLabelBatchGenNoRepeat& settings = *label->LabelBatchGenNoRepeat;
    settings.Prefix1 = QStringLiteral("B");
    settings.Count = 2;
    const TBatchResult result = TBatchGenerator::Generate(*label);
    ASSERT_TRUE(result.Ok) << result.Message.toStdString();
    EXPECT_EQ(result.Written, 2);
    // The label's own table stays empty, and a label made afterwards sees both codes through the
    // shared table.
    EXPECT_EQ(label->DataTable.RecordCount(), 0);
    EXPECT_EQ(Database(), QStringList({"B00001::", "B00002::"}));
    auto other = MakeSheet(30, 20, 1, 1);
    EXPECT_EQ(TTableStore::ActiveTable(*other).RecordCount(), 2);
}

TEST_F(SharedTableTest, SwitchingTheSettingRebindsTheActiveTable) {
    TClock::SetSource([] { return QDateTime(QDate(2026, 5, 4), QTime(9, 0, 0)); });
    auto label = MakeSheet(30, 20, 1, 1);
    // The own table holds "own" while the import fills the shared rows, so the printed text shows
    // which table is active.
    FillTable(*label, {"own"});
    Import(*label, "shared1\nshared2\n");
    EXPECT_EQ(&TTableStore::ActiveTable(*label), &TSharedTable::Instance().Table());
    EXPECT_EQ(Print(*label, 1), QStringList({"shared1"}));
    // Switching ShareData off rebinds ActiveTable at once, without a restart. The shared rows keep
    // their marks, and shared2 stays unprinted.
    TKelvoraApp::GSet()->ShareData = false;
    EXPECT_EQ(&TTableStore::ActiveTable(*label), &label->DataTable);
    EXPECT_EQ(Print(*label, 1), QStringList({"own"}));
    EXPECT_EQ(Database(), QStringList({"shared1:1:2026-05-04 09:00:00", "shared2::"}));
}

// The print service works from threads of its own; they reach the same
// database through connections of their own.
TEST_F(SharedTableTest, AnotherThreadWritesThroughToTheSameDatabase) {
    TClock::SetSource([] { return QDateTime(QDate(2026, 5, 4), QTime(10, 0, 0)); });
    auto label = MakeSheet(30, 20, 1, 1);
    Import(*label, "A\nB\nC\n");
    QStringList printed;
    // The print and the clear both run on another thread. Results are read only after join, so
    // printed needs no lock.
    std::thread service([&] {
        printed = Print(*label, 2);
        // Clearing unprinted rows removes C and leaves the two rows the thread printed.
        TDataTableIo::Clear(*label, TClearKind::NotPrinted);
    });
    service.join();
    EXPECT_EQ(printed, QStringList({"A", "B"}));
    EXPECT_EQ(Database(), QStringList({"A:1:2026-05-04 10:00:00", "B:1:2026-05-04 10:00:00"}));
}

} // namespace
