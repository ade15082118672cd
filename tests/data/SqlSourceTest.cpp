// A label printed record by record from a database query, on SQLite always
// and on the private MariaDB and PostgreSQL servers of the test command when
// they run: the printed symbols are decoded, and the rows the write-back
// changed are read back from the database.
#include "data/SqlSource.h"
#include "app/GLang.h"
#include "data/DataLayer.h"
#include "data/SqlConnection.h"
#include "data/SqlResult.h"
#include "data/SqlWorkbench.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "model/LabelPrint.h"
#include "model/LabelSql.h"
#include "platform/KelvoraError.h"
#include "print/PdfPages.h"
#include "print/PrintJob.h"
#include "print/PrintTestSupport.h"
#include "print/PrinterPort.h"
#include "symbols/BarcodeType.h"

#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace TPrintTest;

namespace {

enum class TBackend { SQLite, MariaDB, PostgreSQL };

std::string BackendName(const ::testing::TestParamInfo<TBackend>& info) {
    switch (info.param) {
    case TBackend::SQLite:
        return "SQLite";
    case TBackend::MariaDB:
        return "MariaDB";
    default:
        return "PostgreSQL";
    }
}

class SqlSourceTest : public ::testing::TestWithParam<TBackend> {
protected:
    static void SetUpTestSuite() {
        RegisterItemKinds();
        RegisterDataSources();
    }
    static void TearDownTestSuite() { TDataSources::Install(nullptr); }

    void SetUp() override {
        const char* variable = nullptr;
        switch (GetParam()) {
        case TBackend::SQLite:
            Info.DriverID = TSqlConnectionInfo::SQLite;
            Info.Database = FDir.filePath(QStringLiteral("items.db"));
            break;
        case TBackend::MariaDB:
            variable = "KELVORA_TEST_MYSQL";
            break;
        case TBackend::PostgreSQL:
            variable = "KELVORA_TEST_PGSQL";
            break;
        }
        if (variable) {
            const QString serverText = qEnvironmentVariable(variable);
            if (serverText.isEmpty())
                GTEST_SKIP() << variable << " is not set: no test server (scripts/db-servers.sh starts one)";
            Info = TSqlConnectionInfo::FromServerText(
                GetParam() == TBackend::MariaDB ? TSqlConnectionInfo::MySql : TSqlConnectionInfo::PostgreSql,
                serverText);
        }
        Db = std::make_unique<TSqlConnection>(Info);
        ASSERT_TRUE(Db->Open()) << Db->LastError().toStdString();
        Exec(QStringLiteral("DROP TABLE IF EXISTS kv_items"));
        Exec(QStringLiteral("CREATE TABLE kv_items (code VARCHAR(20), name VARCHAR(40), printed INTEGER)"));
        for (int i = 1; i <= 10; ++i)
            Exec(QStringLiteral("INSERT INTO kv_items VALUES ('C%1', 'Item %2', 0)")
                     .arg(i, 3, 10, QChar(u'0'))
                     .arg(i));
    }

    void Exec(const QString& statement) {
        QSqlQuery query(Db->Database());
        ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    }

    // The printed count of every row, in code order.
    std::vector<int> Printed() {
        std::vector<int> counts;
        QSqlQuery query(Db->Database());
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT printed FROM kv_items ORDER BY code")));
        while (query.next())
            counts.push_back(query.value(0).toInt());
        return counts;
    }

    QString Quoted(const QString& name) const {
        return GetParam() == TBackend::MariaDB ? u'`' + name + u'`' : u'"' + name + u'"';
    }

    // A label with one Code 128 symbol carrying the code column, reading the
    // rows in code order and counting each printed record in its row.
    std::unique_ptr<TLabelPrint>
    MakeLabel(const QString& write =
                  QStringLiteral("UPDATE kv_items SET printed = printed + 1 WHERE code = :code")) {
        auto label = MakeSheet(50, 20, 1, 1);
        auto bar = std::make_unique<TLabelBar1D>(label.get());
        bar->SetBarcodeType(bcCode128);
        bar->SetText(QStringLiteral("[#$code$#]"));
        PlaceItem(*bar, 3_mm, 2_mm, 44_mm, 14_mm);
        label->AppendItem(std::move(bar));
        TLabelSql& sql = *label->LabelSql;
        sql.DriverID = Info.DriverID;
        sql.Server = Info.Server;
        sql.Database = Info.Database;
        sql.UserName = Info.UserName;
        sql.Password = Info.Password;
        sql.SqlRead = {QStringLiteral("SELECT code, name, printed"),
                       QStringLiteral("FROM kv_items ORDER BY code")};
        sql.SqlWrite = {write};
        sql.EnableWrite = 1;
        return label;
    }

    // Prints records x copies on the in-memory printer; the code each sheet's
    // symbol carries.
    static QStringList PrintCodes(TLabelPrint& label, int records, int copies = 1) {
        auto printer = std::make_unique<TFakePrinter>(200);
        TFakePrinter* raw = printer.get();
        TPrintJob job(label);
        job.UsePrinter(std::move(printer));
        job.Print(copies, records, false, 0, QDateTime::currentDateTime());
        QStringList codes;
        for (const QImage& page : raw->Pages) {
            const auto symbol = Decode(page);
            codes << (symbol ? symbol->Text : QStringLiteral("(none)"));
        }
        return codes;
    }

    static QString RunError(TLabelPrint& label, int records) {
        try {
            PrintCodes(label, records);
        } catch (const EKelvoraError& e) {
            return e.Message();
        }
        return {};
    }

    QTemporaryDir FDir;
    TSqlConnectionInfo Info;
    std::unique_ptr<TSqlConnection> Db;
};

// Through the PDF printer: each record's symbol on its sheets, the write-back
// once per record however many copies it had.
TEST_P(SqlSourceTest, PrintsRecordByRecordIntoPdfAndWritesBackOncePerRecord) {
    auto label = MakeLabel();
    const QString pdf = FDir.filePath(QStringLiteral("job.pdf"));
    TPrintJob job(*label);
    job.UsePrinter(TPrinters::OpenPdf(pdf));
    job.Print(2, 3, false, 0, QDateTime::currentDateTime());
    QStringList codes;
    for (int page = 1; page <= 6; ++page) {
        const auto symbol = Decode(TPdfPages::Render(pdf, page, 200));
        codes << (symbol ? symbol->Text : QStringLiteral("(none)"));
    }
    EXPECT_EQ(codes, QStringList({"C001", "C001", "C002", "C002", "C003", "C003"}));
    EXPECT_EQ(TPdfPages::Sizes(pdf).size(), 6u);
    EXPECT_EQ(Printed(), std::vector<int>({1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    // Another user's change shows in the next run: the result is read again.
    Exec(QStringLiteral("UPDATE kv_items SET code = 'X001' WHERE code = 'C001'"));
    EXPECT_EQ(PrintCodes(*label, 1), QStringList({"C002"}));
}

TEST_P(SqlSourceTest, RunsFromTheCurrentRowContinueWhereTheLastStopped) {
    auto label = MakeLabel();
    label->LabelSql->BeginPos = 1;
    EXPECT_EQ(PrintCodes(*label, 3), QStringList({"C001", "C002", "C003"}));
    EXPECT_EQ(PrintCodes(*label, 3), QStringList({"C004", "C005", "C006"}));
    // 20 asked with 4 rows left prints those 4.
    EXPECT_EQ(PrintCodes(*label, 20), QStringList({"C007", "C008", "C009", "C010"}));
    EXPECT_EQ(Printed(), std::vector<int>(10, 1));
    // From the first row, a run takes all rows again.
    label->LabelSql->BeginPos = 0;
    EXPECT_EQ(PrintCodes(*label, 2), QStringList({"C001", "C002"}));
}

TEST_P(SqlSourceTest, WithoutStepEveryRecordPrintsTheSameRow) {
    auto label = MakeLabel();
    label->LabelSql->RecStep = 0;
    EXPECT_EQ(PrintCodes(*label, 3), QStringList({"C001", "C001", "C001"}));
    EXPECT_EQ(Printed(), std::vector<int>({3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// A parameter must name a column exactly; a colon in a literal starts a
// parameter too. Either fails the run before anything prints or is written.
TEST_P(SqlSourceTest, AWriteBackParameterThatIsNoColumnFailsBeforePrinting) {
    const TGLang& lang = TGLang::Current();
    auto upper = MakeLabel();
    upper->LabelSql->SqlRead = {QStringLiteral("SELECT code AS ") + Quoted(QStringLiteral("CODE")) +
                                QStringLiteral(" FROM kv_items ORDER BY code")};
    EXPECT_EQ(RunError(*upper, 2), lang.sMsgField + QStringLiteral("code") + lang.sMsgNotExist);

    auto literal = MakeLabel(QStringLiteral("UPDATE kv_items SET name = '12:30' WHERE code = :code"));
    EXPECT_EQ(RunError(*literal, 2), lang.sMsgField + QStringLiteral("30") + lang.sMsgNotExist);
    EXPECT_EQ(Printed(), std::vector<int>(10, 0));

    // Written across lines, a name still ends at the line's end.
    auto lines = MakeLabel();
    lines->LabelSql->SqlWrite = {
        QStringLiteral("UPDATE kv_items SET printed = printed + 1 WHERE code = :code"),
        QStringLiteral("AND name = :name")};
    EXPECT_EQ(PrintCodes(*lines, 2), QStringList({"C001", "C002"}));
    EXPECT_EQ(Printed(), std::vector<int>({1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_P(SqlSourceTest, NoRowsFailsTheRunAndLeavesTheTokensEmpty) {
    Exec(QStringLiteral("DELETE FROM kv_items"));
    auto label = MakeLabel();
    EXPECT_EQ(RunError(*label, 1), TGLang::Current().sMsgSqlDataIsEmpty);
    EXPECT_EQ(label->GetSqlFieldValue(QStringLiteral("code")), QString());
}

// The design view: tokens read the current row, follow the window's row
// choice, and a column asked in another case still reads.
TEST_P(SqlSourceTest, TokensReadTheRowTheWindowMadeCurrent) {
    auto label = MakeLabel();
    EXPECT_EQ(label->GetSqlFieldValue(QStringLiteral("code")), u"C001");
    ASSERT_TRUE(TSqlWorkbench::SetCurrentRow(*label, 4));
    EXPECT_EQ(label->GetSqlFieldValue(QStringLiteral("NAME")), u"Item 4");
    EXPECT_EQ(label->GetSqlFieldValue(QStringLiteral("nothing")), QString());
    // Text beyond ASCII comes back as it went in, on every driver.
    const QString screw = QStringLiteral(u"\u87ba\u4e1d M4 \u00d8 \U0001f529");
    Exec(QStringLiteral("UPDATE kv_items SET name = '%1' WHERE code = 'C005'").arg(screw));
    ASSERT_NO_THROW(TSqlWorkbench::GetData(*label, Info, label->LabelSql->SqlRead));
    ASSERT_TRUE(TSqlWorkbench::SetCurrentRow(*label, 5));
    EXPECT_EQ(label->GetSqlFieldValue(QStringLiteral("name")), screw);
    ASSERT_TRUE(TSqlWorkbench::SetCurrentRow(*label, 4));
    label->LabelSql->BeginPos = 1;
    EXPECT_EQ(PrintCodes(*label, 2), QStringList({"C004", "C005"}));
}

// The window's operations: rows fetched into the document's result, the
// write-back tried once with text values and its own message, the rows
// copied into the data table.
TEST_P(SqlSourceTest, TheWindowGetsDataTestsTheWriteBackAndCopiesRows) {
    auto label = MakeLabel();
    const QStringList read = {QStringLiteral("SELECT code, name, printed, 'a' AS c4, 'b' AS c5, 'c' AS c6,"),
                              QStringLiteral("'d' AS c7, 'e' AS c8, 'f' AS c9, 'g' AS c10, 'h' AS c11,"),
                              QStringLiteral("'i' AS c12, 'j' AS c13, 'k' AS c14, 'l' AS c15, 'm' AS c16,"),
                              QStringLiteral("'n' AS c17, 'o' AS c18, 'p' AS c19, 'q' AS c20, 'r' AS c21,"),
                              QStringLiteral("'s' AS c22, 't' AS c23, 'u' AS c24, 'v' AS c25"),
                              QStringLiteral("FROM kv_items ORDER BY code")};
    TSqlResult& result = TSqlWorkbench::GetData(*label, Info, read);
    ASSERT_EQ(result.RowCount(), 10);
    ASSERT_EQ(result.ColumnCount(), 25);
    EXPECT_EQ(result.ColumnNames().mid(0, 4), QStringList({"code", "name", "printed", "c4"}));

    ASSERT_TRUE(TSqlWorkbench::SetCurrentRow(*label, 2));
    TSqlWorkbench::TestWrite(
        *label, Info, read, {QStringLiteral("UPDATE kv_items SET printed = :printed + 5 WHERE code = :code")},
        QStringLiteral("Field"), QStringLiteral("is not exist"));
    EXPECT_EQ(Printed(), std::vector<int>({0, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
    try {
        TSqlWorkbench::TestWrite(*label, Info, read, {QStringLiteral("UPDATE kv_items SET name = :Name")},
                                 QStringLiteral("Field"), QStringLiteral("is not exist"));
        ADD_FAILURE() << "wrote with an unknown parameter";
    } catch (const EKelvoraError& e) {
        EXPECT_EQ(e.Message(), u"Field Name is not exist");
    }

    TLabelDataTable table;
    EXPECT_EQ(TSqlWorkbench::CopyToTable(result, table), 10);
    ASSERT_EQ(table.RecordCount(), 10);
    EXPECT_EQ(table.TextValue(9, TLabelDataTable::ColField1), u"C010");
    EXPECT_EQ(table.TextValue(9, TLabelDataTable::ColField1 + 1), u"Item 10");
    EXPECT_EQ(table.TextValue(0, TLabelDataTable::ColField20), u"q");
    EXPECT_TRUE(table.IsNull(0, TLabelDataTable::ColPrintCnt));
    EXPECT_TRUE(table.IsNull(0, TLabelDataTable::ColPrintTime));
}

// The preview shows the records a job would print and leaves the cursor
// and the database as they were.
TEST_P(SqlSourceTest, PreviewShowsTheRecordsAndWritesNothing) {
    auto label = MakeLabel();
    label->LabelSql->BeginPos = 1;
    ASSERT_TRUE(TSqlWorkbench::GetData(*label, Info, label->LabelSql->SqlRead).Goto(3));
    TPrintJob job(*label);
    const auto symbol = Decode(job.Preview(1, 4, 1));
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->Text, u"C004");
    EXPECT_EQ(Printed(), std::vector<int>(10, 0));
    EXPECT_EQ(PrintCodes(*label, 1), QStringList({"C003"}));
}

// A document opened on one thread and printed on another, as the print
// service does, and then on the first thread again: the cursor carries on.
TEST_P(SqlSourceTest, ADocumentPrintsOnAnotherThreadWithAConnectionOfItsOwn) {
    auto label = MakeLabel();
    label->LabelSql->BeginPos = 1;
    EXPECT_EQ(label->GetSqlFieldValue(QStringLiteral("code")), u"C001");
    QStringList onService;
    std::thread service([&] { onService = PrintCodes(*label, 2); });
    service.join();
    EXPECT_EQ(onService, QStringList({"C001", "C002"}));
    EXPECT_EQ(PrintCodes(*label, 2), QStringList({"C003", "C004"}));
    EXPECT_EQ(Printed(), std::vector<int>({1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
}

// A write-back the database refuses ends the run after the record it
// belongs to: the sheets printed so far stand, nothing after them prints.
TEST_P(SqlSourceTest, ARefusedWriteBackEndsTheRunAfterItsRecord) {
    Exec(QStringLiteral("CREATE UNIQUE INDEX kv_items_name ON kv_items (name)"));
    auto label = MakeLabel(QStringLiteral("UPDATE kv_items SET name = 'taken' WHERE code = :code"));
    auto printer = std::make_unique<TFakePrinter>(200);
    TFakePrinter* raw = printer.get();
    TPrintJob job(*label);
    job.UsePrinter(std::move(printer));
    EXPECT_THROW(job.Print(1, 5, false, 0, QDateTime::currentDateTime()), EKelvoraError);
    QStringList codes;
    for (const QImage& page : raw->Pages)
        codes << (Decode(page) ? Decode(page)->Text : QString());
    EXPECT_EQ(codes, QStringList({"C001", "C002"}));
    EXPECT_EQ(label->GetSqlFieldValue(QStringLiteral("name")), u"Item 2");
}

// The password lives in the user's credential store: the saved label file
// never carries it, and the label read back still prints from its database.
TEST_P(SqlSourceTest, ALabelFileKeepsNoPasswordAndStillPrintsWhenReadBack) {
    auto label = MakeLabel();
    if (label->LabelSql->Password.isEmpty())
        label->LabelSql->Password = QStringLiteral("unused-by-sqlite");
    const QString password = label->LabelSql->Password;
    const QString file = FDir.filePath(QStringLiteral("from-db.mpt"));
    label->SaveToFile(file);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains("kv_items")) << "not the label file";
    EXPECT_FALSE(bytes.contains(password.toUtf8()));

    TLabelPrint back;
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.LabelSql->Password, password);
    EXPECT_EQ(PrintCodes(back, 2), QStringList({"C001", "C002"}));
    EXPECT_EQ(Printed(), std::vector<int>({1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Databases, SqlSourceTest,
                         ::testing::Values(TBackend::SQLite, TBackend::MariaDB, TBackend::PostgreSQL),
                         BackendName);

} // namespace
