// Print records: one row per printed label in the label's record table, the
// unique SN_200 guard, the table name's safe form, browsing and exporting.
#include "data/PrintRecords.h"
#include "data/DataLayer.h"
#include "data/RecordBrowser.h"
#include "data/RecordStore.h"
#include "data/Workbook.h"

#include "DataTestSupport.h"
#include "app/GLang.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "items/LabelBar2D.h"
#include "model/LabelSaveItem.h"
#include "platform/Clock.h"
#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"
#include "print/PrintJob.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace TPrintTest;
using namespace TDataTest;

namespace {

// The rows of a record table, read with a connection of the test's own, as
// column name -> value (NULL as "<null>").
std::vector<std::map<QString, QString>> StoredRows(const QString& table) {
    // The rows are gathered inside the inner block so the database handle and its query are gone
    // before removeDatabase runs on the connection name.
    std::vector<std::map<QString, QString>> rows;
    {
        // The connection named check is separate and opens the same data.db3 the record store
        // writes, so the assertions read the file the way another program would.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(THomeFolder::FilePath(QStringLiteral("data.db3")));
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        // A failed query, such as one on a table that was never created, leaves rows empty instead
        // of failing here.
        if (query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table)))
            while (query.next()) {
                std::map<QString, QString> row;
                for (int i = 0; i < query.record().count(); ++i)
                    row[query.record().fieldName(i)] =
                        query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString();
                rows.push_back(row);
            }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return rows;
}

class PrintRecordsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterItemKinds();
        RegisterDataSources();
    }
    static void TearDownTestSuite() { TDataSources::Install(nullptr); }
    void SetUp() override {
        // Every test sees the same fixed clock, so PRINT_TIME can be compared as an exact string.
        // The run date passed to job.Print is separate, and LABEL_DATE stores that date.
        TClock::SetSource([] { return QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)); });
    }

    // A serial-numbered label that records its serial number in SN_200 and a
    // fixed text in FIELD_50_03.
    std::unique_ptr<TLabelPrint> SerialLabel(const QString& table = QStringLiteral("rec1")) {
        // The tests that count pages rely on this sheet giving one page per printed label.
        auto label = MakeSheet(40, 40, 1, 1);
        AddSerial(*label, QStringLiteral("1"));
        label->FSaveTableName = table;
        // The save text uses the serial placeholder, so SN_200 stores the formatted serial; the
        // first test shows it zero-padded to five characters.
        AddMapping(*label, QStringLiteral("SN_200"), QStringLiteral("Serial"), QStringLiteral("[#&SN&#]"));
        AddMapping(*label, QStringLiteral("FIELD_50_03"), QStringLiteral("Line"), QStringLiteral("L-4"));
        return label;
    }
    static void AddMapping(TLabelPrint& label, const QString& field, const QString& caption,
                           const QString& text) {
        auto item = std::make_unique<TLabelSaveItem>();
        item->FieldName = field;
        item->Caption = caption;
        item->Text = text;
        label.FSaveItems.push_back(std::move(item));
    }
    // Turns a run into the message of the EKelvoraError it threw. A run that ends normally gives a
    // marker text that matches no expected message, so an unexpected success still fails the
    // comparison.
    static QString Failure(const std::function<void()>& run) {
        try {
            run();
        } catch (const EKelvoraError& e) {
            return e.Message();
        }
        return QStringLiteral("(no failure)");
    }
    // Builds the refusal the record store is expected to raise: the language text, then the
    // caption and value in parentheses. For example, caption Serial and value 00001 end in
    // ",(Serial:00001)".
    static QString Duplicate(const QString& caption, const QString& value) {
        return TGLang().Text(u"GLang", u"sMsgCannotPrintAgain") + QStringLiteral(",(") + caption + u':' +
               value + u')';
    }
};

// Where the user meets it: each printed symbol carries the serial number its
// record holds; printing the same values again is refused before anything
// comes out.
TEST_F(PrintRecordsTest, EachPrintedLabelIsRecordedOnceAndCannotPrintAgain) {
    auto label = SerialLabel();
    auto qr = std::make_unique<TLabelBar2D>(label.get());
    qr->FBarcodeType = 2;
    qr->SetText(QStringLiteral("[#&SN&#]"));
    PlaceItem(*qr, 5_mm, 5_mm, 30_mm, 30_mm);
    label->AppendItem(std::move(qr));
    // What the printer kept of the last job: its sheets and its aborts.
    std::vector<QImage> pages;
    int aborts = 0;
    // Each call builds a new job and a new fake printer, so pages and aborts always describe the
    // latest run only.
    const auto print = [&] {
        TPrintJob job(*label);
        auto printer = std::make_unique<TFakePrinter>(200);
        TFakePrinter* raw = printer.get();
        job.UsePrinter(std::move(printer));
        // Copying in a destructor takes pages and aborts even when job.Print throws, as the
        // refused second run does. Declared after job, it is destroyed first, while raw still
        // points at the printer the job owns.
        struct TKeep {
            TFakePrinter* raw;
            std::vector<QImage>& pages;
            int& aborts;
            ~TKeep() { pages = raw->Pages, aborts = raw->Aborts; }
        } keep{raw, pages, aborts};
        // One copy of three records gives the three pages and three rows checked below.
        job.Print(1, 3, false, 0, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    };
    print();
    ASSERT_EQ(pages.size(), 3u);
    const auto rows = StoredRows(QStringLiteral("rec1"));
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Decoding each page checks that the printed symbol and its stored row carry the same
        // serial, not just that a row exists.
        const auto symbol = Decode(pages[size_t(i)]);
        ASSERT_TRUE(symbol);
        auto row = rows[size_t(i)];
        EXPECT_EQ(row["SN_200"], symbol->Text);
        // The serial starts at "1" and is stored five characters wide, so record i+1 gives 0000
        // followed by i+1 while i is below 9.
        EXPECT_EQ(row["SN_200"], QStringLiteral("0000%1").arg(i + 1));
        EXPECT_EQ(row["ID"], QString::number(i + 1));
        EXPECT_EQ(row["LABEL_SN"], QString::number(i + 1));
        EXPECT_EQ(row["FIELD_50_03"], QStringLiteral("L-4"));
        EXPECT_EQ(row["LABEL_DATE"], QStringLiteral("2026-03-01"));
        EXPECT_EQ(row["PRINT_TIME"], QStringLiteral("2026-03-02 09:30:15"));
        EXPECT_EQ(row["TRIGGER_CNT"], QStringLiteral("0"));
        // Columns no mapping names stay empty.
        for (const char* empty : {"USER_NAME", "FIELD_50_01", "FIELD_200_05", "FIELD_500_02"})
            EXPECT_EQ(row[QString::fromLatin1(empty)], QStringLiteral("<null>")) << empty;
    }

    // Resetting the serial's current value makes the next run produce values already stored, so
    // its first label collides with the first row.
    label->FSNs.front()->ValueCur = QStringLiteral("1");
    EXPECT_EQ(Failure(print), Duplicate(QStringLiteral("Serial"), QStringLiteral("00001")));
    // The refusal comes before anything prints: one abort, no pages, and the table keeps its three
    // rows.
    EXPECT_EQ(aborts, 1);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(StoredRows(QStringLiteral("rec1")).size(), 3u);
}

// Every copy is a label of its own: a fixed value passes once, and the
// second copy ends the job after the first came out.
TEST_F(PrintRecordsTest, AFixedValueFailsOnTheSecondCopy) {
    auto label = MakeSheet(40, 20, 1, 1);
    label->FSaveTableName = QStringLiteral("fixed");
    AddMapping(*label, QStringLiteral("SN_200"), QStringLiteral("Lot"), QStringLiteral("LOT-9"));
    auto* probe = AddProbe(*label, QStringLiteral("LOT-9"));
    int sheets = 0;
    // Two copies of one record. The fixed LOT-9 is saved for the first copy; the second is refused
    // because SN_200 already holds that value.
    EXPECT_EQ(Failure([&] { Print(*label, *probe, 1, 2, &sheets); }),
              Duplicate(QStringLiteral("Lot"), QStringLiteral("LOT-9")));
    // Only the first copy reached the probe, and there is one sheet and one row, so the refusal
    // happens before the second sheet starts.
    EXPECT_EQ(probe->Hits.size(), 1u);
    EXPECT_EQ(sheets, 1) << "no blank sheet for the refused label";
    EXPECT_EQ(StoredRows(QStringLiteral("fixed")).size(), 1u);
}

TEST_F(PrintRecordsTest, ATableNameWithoutMappingsRecordsNothing) {
    auto label = MakeSheet(40, 20, 1, 1);
    label->FSaveTableName = QStringLiteral("nomap");
    auto* probe = AddProbe(*label, QStringLiteral("x"));
    // With no save mappings both records print, and the table name alone creates no table.
    EXPECT_EQ(Print(*label, *probe, 2).size(), 2);
    EXPECT_FALSE(TRecordStore().IsTableExist(QStringLiteral("nomap")));
}

// A table name goes into statements only as a plain identifier; anything
// else fails the run before the first label, and no other table is touched.
TEST_F(PrintRecordsTest, ATableNameThatIsNoPlainIdentifierFailsBeforePrinting) {
    // Table y is given one row first, so the loop can show that the rejected names leave it
    // untouched, including one that carries a statement separator and a DROP of y.
    auto guard = SerialLabel(QStringLiteral("y"));
    auto* guardProbe = AddProbe(*guard, QStringLiteral("[#&SN&#]"));
    Print(*guard, *guardProbe, 1);
    // Each name breaks the plain-identifier form in a different way, for example with a leading
    // digit, a hyphen, a quote or a space.
    for (const char* name : {"x; DROP TABLE y", "1abc", "a-b", "y\"", "a b", "\xe8\xa1\xa8"}) {
        SCOPED_TRACE(name);
        auto label = SerialLabel(QString::fromUtf8(name));
        auto* probe = AddProbe(*label, QStringLiteral("[#&SN&#]"));
        EXPECT_EQ(Failure([&] { Print(*label, *probe, 1); }),
                  TGLang().Text(u"GLang", u"sMsgRecordTableNameIllegal") + u':' + QString::fromUtf8(name));
        // No probe hit shows that the name check runs before the first label is drawn.
        EXPECT_TRUE(probe->Hits.empty());
    }
    EXPECT_EQ(StoredRows(QStringLiteral("y")).size(), 1u);
    // A leading underscore, digits after the first character and even the keyword select all count
    // as plain identifiers.
    for (const char* name : {"_a", "Rec_2026", "select"})
        EXPECT_TRUE(TRecordStore::IsPlainIdentifier(QString::fromLatin1(name))) << name;
}

// The browser searches at most six months from its start date, and never
// before it.
TEST_F(PrintRecordsTest, BrowsingShowsAtMostSixMonthsFromTheStart) {
    auto label = SerialLabel(QStringLiteral("year"));
    TRecordStore store;
    // Rows are written straight through the store, each with its day as the label date, so the
    // dates sit exactly at the window's edges without a print run.
    store.CreateTable(QStringLiteral("year"));
    // The days are one day before the start, the start, a day inside, the last day of the
    // six-month window, the day after it, and the end of the requested range.
    const QDate days[] = {{2025, 12, 31}, {2026, 1, 1}, {2026, 4, 15},
                          {2026, 7, 1},   {2026, 7, 2}, {2026, 12, 31}};
    for (const QDate& day : days) {
        QString error;
        ASSERT_EQ(store.SaveData(QStringLiteral("year"),
                                 {{QStringLiteral("SN_200"), day.toString(Qt::ISODate)}}, 0, 0, day,
                                 QDateTime(day, QTime(23, 59, 59)), error),
                  TRecordStore::TSaveResult::Saved)
            << error.toStdString();
    }
    // The search asks for a whole year but returns only the rows from the start through six months
    // later; the day before the start is left out as well.
    const TRecordSet set = TRecordBrowser::Search(*label, QDate(2026, 1, 1), QDate(2026, 12, 31));
    QStringList found;
    for (int row = 0; row < int(set.Rows.size()); ++row)
        found << set.Value(row, QStringLiteral("SN_200"));
    EXPECT_EQ(found, QStringList({"2026-01-01", "2026-04-15", "2026-07-01"}));

    QDate start(2026, 7, 2), end(2026, 1, 1);
    // After ClampDates, an end that lay before the start equals the start.
    TRecordBrowser::ClampDates(start, end);
    EXPECT_EQ(end, start);
    // A range with no stored rows gives an empty set rather than an error.
    EXPECT_EQ(TRecordBrowser::Search(*label, QDate(2027, 1, 1), QDate(2027, 3, 1)).Rows.size(), 0u);
}

TEST_F(PrintRecordsTest, ExportWritesTheMappedColumnsThenOperatorAndPrintTime) {
    auto label = SerialLabel(QStringLiteral("exp"));
    auto* probe = AddProbe(*label, QStringLiteral("[#&SN&#]"));
    // The second mapping's text holds a comma and double quotes. In the export the field is
    // wrapped in quotes and each inner quote is doubled.
    label->FSaveItems[1]->Text = QStringLiteral("a,\"b\"");
    Print(*label, *probe, 2);
    // Print's default run date is the searched day, so a one-day search finds both rows.
    const TRecordSet set = TRecordBrowser::Search(*label, QDate(2026, 3, 2), QDate(2026, 3, 2));
    ASSERT_EQ(set.Rows.size(), 2u);
    const QString csv = THomeFolder::FilePath(QStringLiteral("records.csv"));
    TRecordBrowser::Export(*label, set, csv);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TGLang lang;
    const QByteArray bytes = file.readAll();
    // The file begins with a fixed three-byte prefix, which is cut off before the text is
    // compared.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Columns follow the mapping order, then the operator and print-time titles from the language
    // texts. The operator value is empty in these rows, and lines end in CRLF.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              QStringLiteral("SN_200,FIELD_50_03,%1,%2\r\n"
                             "00001,\"a,\"\"b\"\"\",,2026-03-02 09:30:15\r\n"
                             "00002,\"a,\"\"b\"\"\",,2026-03-02 09:30:15\r\n")
                  .arg(lang.Text(u"FmDataBrow", u"UserName"), lang.Text(u"FmDataBrow", u"PrintTime")));
    // The grid differs from the export. It shows captions instead of field names, adds LABEL_DATE,
    // and has no operator column.
    std::vector<QString> titles;
    for (const auto& column : TRecordBrowser::GridColumns(*label))
        titles.push_back(column.Title);
    EXPECT_EQ(titles,
              (std::vector<QString>{"Serial", "Line", "LABEL_DATE", lang.Text(u"FmDataBrow", u"PrintTime")}));
}

// Both workbook formats read back with the titles and values of the text
// export.
TEST_F(PrintRecordsTest, ExportToWorkbooks) {
    auto label = SerialLabel(QStringLiteral("book"));
    auto* probe = AddProbe(*label, QStringLiteral("[#&SN&#]"));
    Print(*label, *probe, 2);
    const TRecordSet set = TRecordBrowser::Search(*label, QDate(2026, 3, 2), QDate(2026, 3, 2));
    // The same Export call receives each extension, and each result must open as a workbook.
    for (const char* name : {"records.xlsx", "records.xls"}) {
        SCOPED_TRACE(name);
        const QString path = THomeFolder::FilePath(QString::fromLatin1(name));
        TRecordBrowser::Export(*label, set, path);
        auto book = TWorkbook::Open(path);
        ASSERT_TRUE(book);
        const TWorkbookSheet sheet = book->ReadSheet(0);
        // The layout matches the text export: row 0 holds the titles, rows 1 and 2 the two
        // records, and column 2 the operator.
        EXPECT_EQ(book->SheetName(0), QStringLiteral("001"));
        EXPECT_EQ(sheet.Cell(0, 0), QStringLiteral("SN_200"));
        EXPECT_EQ(sheet.Cell(0, 2), TGLang().Text(u"FmDataBrow", u"UserName"));
        EXPECT_EQ(sheet.Cell(2, 0), QStringLiteral("00002"));
        EXPECT_EQ(sheet.Cell(2, 1), QStringLiteral("L-4"));
        EXPECT_EQ(sheet.Cell(2, 3), QStringLiteral("2026-03-02 09:30:15"));
    }
}

} // namespace
