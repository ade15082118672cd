// Search-and-print as a station meets it: codes looked up in the data table
// or in a database result, the record found printed (read back from the
// printed page), whatever the label's own start position says, and the
// label's file kept as the label has it.
#include "production/SearchPrint.h"

#include "PtyPair.h"
#include "app/GLang.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "content/LabelSN.h"
#include "data/DataFilter.h"
#include "data/DataLayer.h"
#include "data/SqlConnection.h"
#include "data/SqlConnectionInfo.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "model/LabelDataTable.h"
#include "model/LabelPrint.h"
#include "model/LabelSearchSet.h"
#include "model/LabelSql.h"
#include "platform/KelvoraError.h"
#include "platform/SerialScanner.h"
#include "print/PdfPages.h"
#include "print/PrintTestSupport.h"
#include "print/PrinterPort.h"
#include "production/RecordSearch.h"
#include "symbols/BarcodeType.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TPrintTest;
using TOutcome = TSearchPrint::TOutcome;

namespace {

constexpr int Field2 = TLabelDataTable::ColField1 + 1;

class SearchPrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterItemKinds();
        RegisterDataSources();
    }
    static void TearDownTestSuite() { TDataSources::Install(nullptr); }

    void SetUp() override {
        Label = MakeSheet(50, 20, 1, 1);
        Probe = new TProbeItem(Label.get(), QStringLiteral("[#(Field1)#]"));
        Label->AppendItem(std::unique_ptr<TLabelItem>(Probe));
        // field1 names the record, field2 holds the codes searched.
        const std::pair<const char*, const char*> rows[] = {
            {"R1", "XYZ"}, {"R2", "ABC"}, {"R3", "abc"}, {"R4", "DEF-1"}, {"R5", ""}};
        for (const auto& [name, code] : rows) {
            const int row = Label->DataTable.AppendRecord();
            Label->DataTable.SetText(row, TLabelDataTable::ColField1, QString::fromUtf8(name));
            Label->DataTable.SetText(row, Field2, QString::fromUtf8(code));
        }
        Label->LabelSearchSet->FieldName = QStringLiteral("字段2");
        // The label's default: a run starts at the first record.
        Label->dataPrintPos1 = 0;
    }

    // An engine printing on the in-memory printer; each print's probe texts
    // go into Printed.
    std::unique_ptr<TSearchPrint> Engine(TSearchPrint::TPrintPort port = {}) {
        if (!port.Printer)
            port.Printer = [] { return std::make_unique<TFakePrinter>(); };
        port.Finished = [this] {
            for (const auto& hit : Probe->Hits)
                Printed << hit.Text;
            Probe->Hits.clear();
        };
        return std::make_unique<TSearchPrint>(*Label, std::move(port));
    }

    std::unique_ptr<TLabelPrint> Label;
    TProbeItem* Probe = nullptr;
    QStringList Printed;
    QTemporaryDir Dir;
};

TEST_F(SearchPrintTest, AScanPrintsTheFirstRecordHoldingItsWholeValueWhateverItsCase) {
    auto engine = Engine();
    QSignalSpy scanned(engine.get(), &TSearchPrint::Scanned);
    struct TCase {
        const char* scan;
        TOutcome outcome;
        const char* printed; // nothing printed when empty
    };
    const TCase cases[] = {
        {"abc", TOutcome::Printed, "R2"},       // ABC and abc: the first in table order
        {"  xyz\r\n", TOutcome::Printed, "R1"}, // blanks and line ends around the code
        {"def-1", TOutcome::Printed, "R4"},     // not the first record, though runs start there
        {"AB", TOutcome::NoMatch, ""},          // part of a value
        {"DEF", TOutcome::NoMatch, ""},         // the start of a value
        {"XYZ ABC", TOutcome::NoMatch, ""},     {"", TOutcome::Ignored, ""},
        {" \t ", TOutcome::Ignored, ""}, // blanks only: no search, no message
    };
    QStringList searched;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.scan);
        Printed.clear();
        EXPECT_EQ(engine->KeyboardScan(QString::fromUtf8(c.scan)), c.outcome);
        EXPECT_EQ(Printed, *c.printed ? QStringList{QString::fromUtf8(c.printed)} : QStringList());
        if (c.outcome != TOutcome::Ignored)
            searched << QString::fromUtf8(c.scan).trimmed();
    }
    QStringList logged;
    for (const auto& signal : scanned)
        logged << signal.at(0).toString();
    EXPECT_EQ(logged, searched);
    // The label still starts its own runs at the first record.
    EXPECT_EQ(Label->dataPrintPos1, 0);
    EXPECT_EQ(Label->DataTable.IntValue(3, TLabelDataTable::ColPrintCnt), 1);
}

TEST_F(SearchPrintTest, TheFieldNameOfThePickerInEitherLanguageNamesTheColumn) {
    auto engine = Engine();
    for (const char* name : {"字段2", "Field2", "field2", "FIELD2"}) {
        SCOPED_TRACE(name);
        Label->LabelSearchSet->FieldName = QString::fromUtf8(name);
        Printed.clear();
        EXPECT_EQ(engine->KeyboardScan(QStringLiteral("xyz")), TOutcome::Printed);
        EXPECT_EQ(Printed, QStringList{QStringLiteral("R1")});
    }
    EXPECT_EQ(TRecordSearch::TableColumn(QStringLiteral("字段12")), QStringLiteral("Field12"));
}

TEST_F(SearchPrintTest, AColumnThatDoesNotExistIsAnErrorAndPrintsNothing) {
    auto engine = Engine();
    for (const char* name : {"Campo2", "字段21", ""}) {
        SCOPED_TRACE(name);
        Label->LabelSearchSet->FieldName = QString::fromUtf8(name);
        try {
            engine->KeyboardScan(QStringLiteral("xyz"));
            ADD_FAILURE() << "no error";
        } catch (const EKelvoraError& error) {
            const TGLang& lang = TGLang::Current();
            EXPECT_EQ(error.Message(), QStringLiteral("%1 [%2] %3!")
                                           .arg(lang.sMsgField, QString::fromUtf8(name), lang.sMsgNotExist));
        }
    }
    EXPECT_TRUE(Printed.isEmpty());
}

TEST_F(SearchPrintTest, OnlyTheRowsTheFilterShowsAreSearched) {
    // The data view shows the rows whose field1 contains "3": of ABC and abc
    // only R3 can print.
    TDataFilter filter;
    filter.SetCondition(TLabelDataTable::ColField1, QStringLiteral("3"));
    Label->dataFilterText = filter.ToHexText();
    auto engine = Engine();
    EXPECT_EQ(engine->KeyboardScan(QStringLiteral("abc")), TOutcome::Printed);
    EXPECT_EQ(engine->KeyboardScan(QStringLiteral("xyz")), TOutcome::NoMatch);
    EXPECT_EQ(Printed, QStringList{QStringLiteral("R3")});
}

TEST_F(SearchPrintTest, AFailedPrintLeavesTheLabelsStartPositionAsItWas) {
    // Each record prints once: the second scan of the same code is refused.
    Label->dataPrintOnce1 = 1;
    auto engine = Engine();
    EXPECT_EQ(engine->KeyboardScan(QStringLiteral("xyz")), TOutcome::Printed);
    try {
        engine->KeyboardScan(QStringLiteral("xyz"));
        ADD_FAILURE() << "printed twice";
    } catch (const EKelvoraError& error) {
        EXPECT_EQ(error.Message(), TGLang::Current().sMsgRecPrinted);
    }
    EXPECT_EQ(Printed, QStringList{QStringLiteral("R1")});
    EXPECT_EQ(Label->dataPrintPos1, 0);
}

// A printer that reads the label file back as the job opens its document:
// what a crash at that moment would leave.
class TFileWatchingPrinter : public TFakePrinter {
public:
    TFileWatchingPrinter(QString file, std::vector<int>* seen) : FFile(std::move(file)), FSeen(seen) {}
    void BeginDoc() override {
        TLabelPrint onDisk;
        if (onDisk.LoadFromFile(FFile))
            FSeen->push_back(onDisk.dataPrintPos1);
        TFakePrinter::BeginDoc();
    }

private:
    QString FFile;
    std::vector<int>* FSeen;
};

TEST_F(SearchPrintTest, TheFileNeverKeepsTheStartAtTheFoundRecord) {
    AddSerial(*Label, QStringLiteral("00001"));
    Probe->SetText(QStringLiteral("[#(Field1)#]-[#&SN&#]"));
    const QString file = Dir.filePath(QStringLiteral("search.mpt"));
    Label->SaveToFile(file);
    std::vector<int> seen;
    TSearchPrint::TPrintPort port;
    port.FileName = file;
    port.Printer = [&] { return std::make_unique<TFileWatchingPrinter>(file, &seen); };
    auto engine = Engine(std::move(port));
    EXPECT_EQ(engine->KeyboardScan(QStringLiteral("def-1")), TOutcome::Printed);
    EXPECT_EQ(engine->KeyboardScan(QStringLiteral("xyz")), TOutcome::Printed);
    EXPECT_EQ(Printed, (QStringList{QStringLiteral("R4-00001"), QStringLiteral("R1-00002")}));
    // The serial numbers were reserved in the file before each label went
    // out, with the label's own start position.
    EXPECT_EQ(seen, (std::vector<int>{0, 0}));
    TLabelPrint saved;
    ASSERT_TRUE(saved.LoadFromFile(file));
    EXPECT_EQ(saved.dataPrintPos1, 0);
    EXPECT_EQ(saved.FSNs.front()->ValueCur, QStringLiteral("3"));
    EXPECT_EQ(saved.DataTable.IntValue(3, TLabelDataTable::ColPrintCnt), 1);
}

TEST_F(SearchPrintTest, TheFoundRecordComesOutOfThePdfPrinter) {
    auto bar = std::make_unique<TLabelBar1D>(Label.get());
    bar->SetBarcodeType(bcCode128);
    bar->SetText(QStringLiteral("[#(Field1)#]"));
    PlaceItem(*bar, 3_mm, 2_mm, 44_mm, 14_mm);
    Label->AppendItem(std::move(bar));
    const QString file = Dir.filePath(QStringLiteral("pdf.mpt"));
    Label->SaveToFile(file);
    const QString pdf = Dir.filePath(QStringLiteral("out.pdf"));
    TSearchPrint::TPrintPort port;
    port.FileName = file;
    port.Printer = [&] { return TPrinters::OpenPdf(pdf); };
    auto engine = Engine(std::move(port));
    EXPECT_EQ(engine->KeyboardScan(QStringLiteral("ABC")), TOutcome::Printed);
    ASSERT_EQ(TPdfPages::Sizes(pdf).size(), 1u);
    const auto symbol = Decode(TPdfPages::Render(pdf, 1, 300));
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->Text, QStringLiteral("R2"));
    TLabelPrint saved;
    ASSERT_TRUE(saved.LoadFromFile(file));
    EXPECT_EQ(saved.DataTable.IntValue(1, TLabelDataTable::ColPrintCnt), 1);
    EXPECT_TRUE(saved.DataTable.IsNull(0, TLabelDataTable::ColPrintCnt));
}

TEST_F(SearchPrintTest, TheDatabaseResultIsSearchedByItsColumnName) {
    TSqlConnectionInfo info;
    info.DriverID = TSqlConnectionInfo::SQLite;
    info.Database = Dir.filePath(QStringLiteral("items.db"));
    {
        TSqlConnection db(info);
        ASSERT_TRUE(db.Open());
        QSqlQuery query(db.Database());
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE kv_items (code VARCHAR(20), name VARCHAR(40))")));
        for (int i = 1; i <= 6; ++i)
            ASSERT_TRUE(
                query.exec(QStringLiteral("INSERT INTO kv_items VALUES ('C%1', '%2')")
                               .arg(i)
                               .arg(i == 5 ? QStringLiteral("Item 2") : QStringLiteral("Item %1").arg(i))));
    }
    TLabelSql& sql = *Label->LabelSql;
    sql.DriverID = info.DriverID;
    sql.Database = info.Database;
    sql.SqlRead = {QStringLiteral("SELECT code, name FROM kv_items ORDER BY code")};
    sql.BeginPos = 0;
    Probe->SetText(QStringLiteral("[#$code$#]"));
    Label->LabelSearchSet->TableIndex = 1;
    Label->LabelSearchSet->FieldName = QStringLiteral("NAME");
    auto engine = Engine();
    EXPECT_EQ(engine->KeyboardScan(QStringLiteral("item 4")), TOutcome::Printed);
    EXPECT_EQ(engine->KeyboardScan(QStringLiteral("ITEM 2")), TOutcome::Printed); // C2 before C5
    EXPECT_EQ(engine->KeyboardScan(QStringLiteral("Item")), TOutcome::NoMatch);
    EXPECT_EQ(Printed, (QStringList{QStringLiteral("C4"), QStringLiteral("C2")}));
    EXPECT_EQ(sql.BeginPos, 0);
    // A row added meanwhile is found: the result is read again.
    {
        TSqlConnection db(info);
        ASSERT_TRUE(db.Open());
        QSqlQuery query(db.Database());
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO kv_items VALUES ('C0', 'New')")));
    }
    EXPECT_EQ(engine->KeyboardScan(QStringLiteral("new")), TOutcome::Printed);
    EXPECT_EQ(Printed.last(), QStringLiteral("C0"));
    Label->LabelSearchSet->FieldName = QStringLiteral("title");
    EXPECT_THROW(engine->KeyboardScan(QStringLiteral("new")), EKelvoraError);
}

TEST_F(SearchPrintTest, ASerialChunkIsCutAtItsFirstNulAndTrimmed) {
    struct TCase {
        QByteArray chunk;
        const char* text;
    };
    const TCase cases[] = {
        {QByteArray("ABC\r\n"), "ABC"}, {QByteArray("A\r\nB\r", 5), "A\r\nB"}, // lines inside a code stay
        {QByteArray("XY\0Z", 4), "XY"}, {QByteArray("\0ABC", 4), ""},          {QByteArray("\r\n"), ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TSearchPrint::ChunkText(c.chunk), QString::fromUtf8(c.text))
            << c.chunk.toHex().toStdString();
    auto engine = Engine();
    EXPECT_EQ(engine->SerialScan(QByteArray("abc\r")), TOutcome::Printed);
    EXPECT_EQ(engine->SerialScan(QByteArray("\r\n")), TOutcome::Ignored);
    EXPECT_EQ(Printed, QStringList{QStringLiteral("R2")});
}

// The serial scanner is a socat pseudo-terminal pair named in the settings
// as COM1.
class SearchPrintSerialTest : public SearchPrintTest {
protected:
    void SetUp() override {
        SearchPrintTest::SetUp();
        App = std::make_unique<TKelvoraApp>(QLocale(QLocale::Chinese, QLocale::China));
        TLabelSearchSet& set = *Label->LabelSearchSet;
        set.EnableCom = 1;
        set.ComPort = 0;
        set.ComBaud = int(TSerialScanner::Speeds().indexOf(QStringLiteral("9600")));
    }
    void TearDown() override { App.reset(); }
    std::unique_ptr<TKelvoraApp> App;
};

TEST_F(SearchPrintSerialTest, CodesFromTheSerialScannerPrintWhileWorking) {
    TPtyPair pty;
    if (!pty.Start())
        GTEST_SKIP() << "socat is not installed or made no pseudo-terminals; serial search goes untested";
    TKelvoraApp::GSet()->SerialPorts = {pty.Port()};
    auto engine = Engine();
    QSignalSpy missed(engine.get(), &TSearchPrint::SerialNoMatch);
    QSignalSpy failed(engine.get(), &TSearchPrint::SerialFailed);
    ASSERT_TRUE(engine->Start()) << engine->PortError().toStdString();
    EXPECT_TRUE(engine->IsWorking());
    // A scanner that ends its codes with CR LF; the pause ends each code.
    for (const char* code : {"abc\r\n", " \r\n", "nothing\r\n", "DEF-1\r\n"}) {
        pty.Send(code);
        QTest::qWait(3 * TSerialScanner::QuietMs);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return Printed.size() == 2; }, 5000));
    EXPECT_EQ(Printed, (QStringList{QStringLiteral("R2"), QStringLiteral("R4")}));
    EXPECT_EQ(missed.size(), 1);
    EXPECT_EQ(failed.size(), 0);
    // Stopped, the port is closed: nothing more is read.
    engine->Stop();
    EXPECT_FALSE(engine->Scanner()->IsOpen());
    pty.Send("xyz\r\n");
    QTest::qWait(3 * TSerialScanner::QuietMs);
    EXPECT_EQ(Printed.size(), 2);
}

TEST_F(SearchPrintSerialTest, APortThatDoesNotOpenLeavesTheStationStopped) {
    TKelvoraApp::GSet()->SerialPorts = {Dir.filePath(QStringLiteral("no-such-port"))};
    auto engine = Engine();
    EXPECT_FALSE(engine->Start());
    EXPECT_FALSE(engine->IsWorking());
    EXPECT_FALSE(engine->PortError().isEmpty());
    // Without the serial port the station works on the scan box alone.
    Label->LabelSearchSet->EnableCom = 0;
    EXPECT_TRUE(engine->Start());
    EXPECT_TRUE(engine->IsWorking());
}

} // namespace
