/*
 * Tests TPrintJob::Print against a fake printer that records pages, document calls, paper and
 * title. Probe items log every label they draw, with its text, offsets and counters. Covered are:
 * how records and copies fill sheets row by row, driver copies, and runs cut short by data, by
 * serial-number ends or by records printed before. Also covered are how a failure aborts or ends
 * the document, how paper follows rotation and device name, and the refusals found before any
 * document opens. The last test checks the label outline for each sheet rotation.
 */
#include "print/PrintJob.h"

#include "PrintTestSupport.h"
#include "app/GLang.h"
#include "content/LabelSN.h"
#include "items/Canvas.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "items/LabelPdf.h"
#include "symbols/BarcodeType.h"
#include "platform/Clock.h"
#include "platform/KelvoraError.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace TPrintTest;

namespace {
// The message texts that jobs throw or report; expectations compare against these fields rather
// than literal strings.
const TGLang Lang;

class PrintJobTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterItemKinds(); }

    // The job prints on a fake printer; probe notes every label.
    TProbeItem* Probe(TLabelPrint& label, const QString& text) {
        // The probe is handed the printer created by the latest Job call. This is why each test
        // calls Job before Probe.
        auto probe = std::make_unique<TProbeItem>(&label, text, fake);
        TProbeItem* raw = probe.get();
        label.AppendItem(std::move(probe));
        return raw;
    }
    // fakeDpi and fakeName are read when Job runs, so a test changes them beforehand. Each call
    // replaces both job and fake.
    TPrintJob& Job(TLabelPrint& label) {
        job = std::make_unique<TPrintJob>(label);
        auto printer = std::make_unique<TFakePrinter>(fakeDpi, fakeName);
        fake = printer.get();
        job->UsePrinter(std::move(printer));
        return *job;
    }
    static QStringList Texts(const TProbeItem& probe) {
        QStringList texts;
        for (const auto& hit : probe.Hits)
            texts << hit.Text;
        return texts;
    }
    // Returns the EKelvoraError message, or "<no error>" when run returns normally. Any other
    // exception type passes through.
    static QString MessageOf(const std::function<void()>& run) {
        try {
            run();
        } catch (const EKelvoraError& e) {
            return e.Message();
        }
        return QStringLiteral("<no error>");
    }

    double fakeDpi = 100;
    QString fakeName = QStringLiteral("Fake");
    std::unique_ptr<TPrintJob> job;
    TFakePrinter* fake = nullptr;
};

TEST_F(PrintJobTest, SheetsHoldRecordsAndCopiesRowByRow) {
    // 4 records times 2 copies make 8 labels. Six cells a sheet, two across and three down at a 22
    // x 12 mm pitch, put six labels on sheet 0 and two on sheet 1.
    auto label = MakeSheet(20, 10, 3, 2, 2);
    FillTable(*label, {"R1", "R2", "R3", "R4"});
    label->DataTable.SetRecNo(3); // start option 0 goes back to the first record
    TPrintJob& run = Job(*label);
    TProbeItem* probe = Probe(*label, QStringLiteral("[#(Field1)#]"));
    // Texts showing the counters follow every copy and sheet.
    TProbeItem* counters =
        Probe(*label, QStringLiteral("[#<DataIdx>#]/[#<RepeatIdx>#]/[#<PageIdx>#]/[#<PageCnt>#]"));
    std::vector<std::pair<int, int>> progress;
    run.SetProgress([&](int done, int total) { progress.emplace_back(done, total); });

    // 2 copies, 4 records, driver copies off, start option 0.
    run.Print(2, 4, false, 0, QDateTime::currentDateTime());

    EXPECT_EQ(Texts(*probe), QStringList({"R1", "R1", "R2", "R2", "R3", "R3", "R4", "R4"}));
    ASSERT_EQ(probe->Hits.size(), 8u);
    for (size_t i = 0; i < probe->Hits.size(); ++i) {
        const auto& hit = probe->Hits[i];
        // For example, hit 7 is record 4, copy 2, cell 1 of sheet 1. It lands at x 22 mm, y 0.
        const int cell = int(i % 6);
        SCOPED_TRACE(i);
        EXPECT_EQ(hit.Sheet, int(i / 6));
        EXPECT_EQ(hit.xOff, 22_mm * (cell % 2));
        EXPECT_EQ(hit.yOff, 12_mm * (cell / 2));
        EXPECT_EQ(hit.DataIdx, int(i / 2) + 1);
        EXPECT_EQ(hit.RepeatIdx, int(i % 2) + 1);
        EXPECT_EQ(hit.PageIdx, int(i / 6) + 1);
        EXPECT_EQ(hit.PageCnt, 2);
        EXPECT_EQ(hit.DataCnt, 4);
        EXPECT_EQ(counters->Hits.at(i).Text,
                  QStringLiteral("%1/%2/%3/2").arg(i / 2 + 1).arg(i % 2 + 1).arg(i / 6 + 1));
    }
    EXPECT_EQ(run.LabelsDone(), 8);
    EXPECT_EQ(run.PagesDone(), 2);
    EXPECT_EQ(fake->Copies(), 1);
    EXPECT_EQ(fake->BeginDocs, 1);
    // Two sheets need only one page break; the first page comes with the document.
    EXPECT_EQ(fake->NewPages, 1);
    EXPECT_EQ(fake->EndDocs, 1);
    EXPECT_EQ(fake->Aborts, 0);
    // A count back at 0 shows that every canvas lock taken during the run was released.
    EXPECT_EQ(fake->LockCount(), 0);
    ASSERT_EQ(fake->Pages.size(), 2u);
    // The second sheet carries ink in its first row only.
    const QImage& second = fake->Pages[1];
    for (int cell = 0; cell < 6; ++cell) {
        const Fixed4 x = 22_mm * (cell % 2), y = 12_mm * (cell / 2);
        const QRect box = OnSheet(*label, fakeDpi, x, y, Fixed4(), Fixed4(), 20_mm, 10_mm);
        EXPECT_EQ(DarkPixels(second, box) > 0, cell < 2) << cell;
    }
    // Progress is reported once per label, ending at (8, 8).
    ASSERT_EQ(progress.size(), 8u);
    EXPECT_EQ(progress.back(), std::make_pair(8, 8));
    // Every record was marked printed; the cursor stays on the last one.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(label->DataTable.IntValue(row, TLabelDataTable::ColPrintCnt), 1);
    EXPECT_FALSE(label->DataTable.TextValue(0, TLabelDataTable::ColPrintTime).isEmpty());
    EXPECT_EQ(label->DataTable.RecNo(), 4);
}

TEST_F(PrintJobTest, DriverCopiesPrintEachSheetOnceAndCountEveryCopy) {
    auto label = MakeSheet(30, 20, 1, 1);
    FillTable(*label, {"A", "B", "C", "D", "E"});
    TPrintJob& run = Job(*label);
    TProbeItem* probe = Probe(*label, QStringLiteral("[#(Field1)#]"));

    // 3 copies, 5 records, driver copies on. Each record is drawn once, and the copy count is
    // passed to the printer.
    run.Print(3, 5, true, 0, QDateTime::currentDateTime());

    EXPECT_EQ(Texts(*probe), QStringList({"A", "B", "C", "D", "E"}));
    EXPECT_EQ(fake->Copies(), 3);
    EXPECT_EQ(fake->Pages.size(), 5u);
    // Five pages, one per record, need four page breaks.
    EXPECT_EQ(fake->NewPages, 4);
    // LabelsDone counts every driver copy: 5 records times 3 copies is 15.
    EXPECT_EQ(run.LabelsDone(), 15);
    EXPECT_EQ(label->gPageCnt, 5);
    for (const auto& hit : probe->Hits)
        EXPECT_EQ(hit.RepeatIdx, 1);
}

// Two values left, by the digits or by the end value: ten records asked, two print.
TEST_F(PrintJobTest, ARunTellsWhetherEveryAskedLabelCameOut) {
    auto label = MakeSheet(30, 20, 1, 1);
    FillTable(*label, {"R1", "R2"});
    TPrintJob& run = Job(*label);
    Probe(*label, QStringLiteral("[#(Field1)#]"));

    // 2 copies of 2 records: 4 asked and 4 done, so nothing is reported short.
    run.Print(2, 2, false, 0, QDateTime::currentDateTime());
    EXPECT_EQ(run.LabelsDone(), 4);
    EXPECT_EQ(run.LabelsAsked(), 4);
    EXPECT_TRUE(run.EndedShort().isEmpty());

    // 10 labels asked from 2 records. The counters describe this run only, not a total over both
    // runs.
    run.Print(2, 5, false, 0, QDateTime::currentDateTime());
    EXPECT_EQ(run.LabelsDone(), 4);
    EXPECT_EQ(run.LabelsAsked(), 10);
    EXPECT_EQ(run.EndedShort(), QStringLiteral("数据记录少于要打印的数量"));
}

TEST_F(PrintJobTest, ACountDownPrintsZeroAndKeepsIt) {
    auto label = MakeSheet(30, 20, 1, 1);
    // Starts at 2 with three digits and an end value of 0. The step of -1 counts down, so the run
    // prints 002, 001 and 000, then stops with the serial-end message.
    AddSerial(*label, QStringLiteral("2"), 3, QStringLiteral("0"));
    label->FSNs.front()->ValueStep = -1;
    TPrintJob& run = Job(*label);
    TProbeItem* probe = Probe(*label, QStringLiteral("[#&SN&#]"));

    run.Print(1, 5, false, 0, QDateTime::currentDateTime());

    EXPECT_EQ(Texts(*probe), QStringList({"002", "001", "000"}));
    EXPECT_EQ(run.EndedShort(), Lang.sMsgSnEnd);
    // Saved and read back, zero is still zero.
    TLabelPrint again;
    // The label is saved and read back. The stored value must be 0, the last number printed.
    ASSERT_TRUE(again.LoadFromString(label->SaveToString()));
    ASSERT_EQ(again.FSNs.size(), 1u);
    EXPECT_EQ(again.FSNs.front()->ValueCur, QStringLiteral("0"));
}

TEST_F(PrintJobTest, SerialNumberEndCutsTheRun) {
    struct TCase {
        const char* name;
        int len;
        const char* last;
        int dataCnt;
    };
    // With three digits the number after 999 does not fit. With five digits the end value 999
    // stops it. Either way only 998 and 999 print.
    const TCase cases[] = {{"room of the digits", 3, "999", 2}, {"end value", 5, "999", 10}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = MakeSheet(30, 20, 1, 1);
        AddSerial(*label, QStringLiteral("998"), c.len, QString::fromLatin1(c.last));
        TPrintJob& run = Job(*label);
        TProbeItem* probe = Probe(*label, QStringLiteral("[#&SN&#]"));

        run.Print(1, 10, false, 0, QDateTime::currentDateTime());

        // Five digits add two leading zeros, giving 00998 and 00999.
        const QString pad = QString(c.len - 3, u'0');
        EXPECT_EQ(Texts(*probe), QStringList({pad + "998", pad + "999"}));
        // The data count differs by case: 2 when the digits run out, 10 when the end value is what
        // stops the run.
        EXPECT_EQ(label->gDataCnt, c.dataCnt);
        EXPECT_EQ(run.LabelsDone(), 2);
        EXPECT_EQ(run.LabelsAsked(), 10);
        EXPECT_EQ(run.EndedShort(), Lang.sMsgSnEnd);
        EXPECT_EQ(fake->Pages.size(), 2u);
        EXPECT_EQ(fake->EndDocs, 1);
        EXPECT_EQ(label->FSNs.front()->ValueCur, "1000");
    }
}

TEST_F(PrintJobTest, RecordPrintedBeforeStopsTheRunAndKeepsComposedSheets) {
    auto label = MakeSheet(30, 20, 1, 1);
    FillTable(*label, {"A", "B", "C", "D"});
    // With this set, a record whose print count is already above zero stops the run. Record C, row
    // 2, is marked as printed.
    label->dataPrintOnce1 = 1;
    label->DataTable.SetInt(2, TLabelDataTable::ColPrintCnt, 1);
    TPrintJob& run = Job(*label);
    TProbeItem* probe = Probe(*label, QStringLiteral("[#(Field1)#]"));

    EXPECT_EQ(MessageOf([&] { run.Print(1, 4, false, 0, QDateTime::currentDateTime()); }),
              Lang.sMsgRecPrinted);

    // A and B print and their sheets are still ended, not aborted. B's print count becomes 1.
    EXPECT_EQ(Texts(*probe), QStringList({"A", "B"}));
    EXPECT_EQ(fake->Pages.size(), 2u);
    EXPECT_EQ(fake->EndDocs, 1);
    EXPECT_EQ(fake->Aborts, 0);
    EXPECT_EQ(label->DataTable.IntValue(1, TLabelDataTable::ColPrintCnt), 1);
}

// A failure while the first label is drawn drops the document; a later one
// ends it, so what was composed prints. The canvas is unlocked either way.
TEST_F(PrintJobTest, FailureDuringLabelsAbortsOrEndsTheDocument) {
    // Throws when the number of labels it has already drawn equals FFailAt. For example, 0 fails
    // on the first label and 2 on the third.
    class TFailingItem : public TProbeItem {
    public:
        TFailingItem(TLabelPrint* owner, int failAt) : TProbeItem(owner, QString()), FFailAt(failAt) {}
        void PrintSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override {
            if (int(Hits.size()) == FFailAt)
                throw EKelvoraError(QStringLiteral("drawing failed"));
            TProbeItem::PrintSelf(canvas, xOff, yOff, dx, dy);
        }

    private:
        int FFailAt;
    };
    for (int failAt : {0, 2}) {
        SCOPED_TRACE(failAt);
        auto label = MakeSheet(30, 20, 1, 1);
        TPrintJob& run = Job(*label);
        label->AppendItem(std::make_unique<TFailingItem>(label.get(), failAt));

        EXPECT_EQ(MessageOf([&] { run.Print(1, 5, false, 0, QDateTime::currentDateTime()); }),
                  "drawing failed");

        EXPECT_EQ(fake->LockCount(), 0);
        EXPECT_EQ(fake->BeginDocs, 1);
        EXPECT_EQ(fake->Aborts, failAt == 0 ? 1 : 0);
        EXPECT_EQ(fake->EndDocs, failAt == 0 ? 0 : 1);
        // For failAt 2, three pages are expected with two labels drawn. The sheet being composed
        // when the item threw is still ended.
        EXPECT_EQ(fake->Pages.size(), failAt == 0 ? 0u : 3u);
    }
}

TEST_F(PrintJobTest, PaperIsDeclaredByRotationAndDevice) {
    struct TCase {
        int angle;
        const char* device;
        TPaperSpec paper;
    };
    // Paper is width and length in tenths of a millimetre plus an orientation code; 60 x 40 mm is
    // 600 x 400. For the plain name, odd angles swap the sides. For each listed device, angle 0 or
    // 2 gives 400 x 600 with orientation 2, angle 1 gives orientation 1, and a trailing space in
    // the name no longer matches.
    const TCase cases[] = {
        {0, "Fake", {600, 400, 1}},         {1, "Fake", {400, 600, 1}},         {2, "Fake", {600, 400, 1}},
        {3, "Fake", {400, 600, 1}},         {0, "RW5830", {400, 600, 2}},       {0, "TZ4400", {400, 600, 2}},
        {0, "KESTREL TG.K", {400, 600, 2}}, {2, "Lumo Printer", {400, 600, 2}}, {1, "RW5830", {400, 600, 1}},
        {0, "RW5830 ", {600, 400, 1}},
    };
    // A fixed clock makes the job title predictable. It is built from the clock's date and time
    // digits down to milliseconds.
    TClock::SetSource([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6)); });
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " " + c.device);
        auto label = MakeSheet(60, 40, 1, 1);
        label->FRotateAngle = c.angle;
        // The name is set before Job so that the new fake printer reports it.
        fakeName = QString::fromLatin1(c.device);
        TPrintJob& run = Job(*label);

        run.Print(1, 1, false, 0, QDateTime::currentDateTime());

        EXPECT_EQ(fake->Paper.widthTenthMm, c.paper.widthTenthMm);
        EXPECT_EQ(fake->Paper.lengthTenthMm, c.paper.lengthTenthMm);
        EXPECT_EQ(fake->Paper.orientation, c.paper.orientation);
        EXPECT_EQ(fake->Title, "Task_240102030405006");
    }
}

// Whatever keeps a job from running is found before the printer document opens.
TEST_F(PrintJobTest, RefusalsOpenNothing) {
    struct TCase {
        const char* name;
        std::function<void(TLabelPrint&)> setup;
        std::function<QString()> message;
    };
    const TCase cases[] = {
        {"no rows", [](TLabelPrint& l) { l.FRowCount = 0; },
         [] { return QStringLiteral("标签的行数和列数必须大于0"); }},
        {"no columns", [](TLabelPrint& l) { l.FColumnCount = 0; },
         [] { return QStringLiteral("标签的行数和列数必须大于0"); }},
        {"serial number past its end",
         [](TLabelPrint& l) {
             // The start value 1000 already lies past the end value 999.
             AddSerial(l, QStringLiteral("1000"), 5, QStringLiteral("999"));
             l.AppendItem(std::make_unique<TProbeItem>(&l, QStringLiteral("[#&SN&#]")));
         },
         [] { return Lang.sMsgSnEnd; }},
        {"serial number without room in its digits",
         [](TLabelPrint& l) {
             AddSerial(l, QStringLiteral("999"), 3, QStringLiteral("999"));
             // 999 with a step of 5 leads to 1004, which has no room in three digits.
             l.FSNs.front()->ValueStep = 5;
             l.AppendItem(std::make_unique<TProbeItem>(&l, QStringLiteral("[#&SN&#]")));
         },
         [] { return Lang.sMsgSnEnd; }},
        {"empty data table",
         [](TLabelPrint& l) {
             // The item reads a field, but the table has no rows.
             l.AppendItem(std::make_unique<TProbeItem>(&l, QStringLiteral("[#(Field1)#]")));
         },
         [] { return Lang.sMsgNoData; }},
        {"first record printed before",
         [](TLabelPrint& l) {
             FillTable(l, {"A"});
             l.dataPrintOnce1 = 1;
             l.DataTable.SetInt(0, TLabelDataTable::ColPrintCnt, 2);
             l.AppendItem(std::make_unique<TProbeItem>(&l, QStringLiteral("[#(Field1)#]")));
         },
         [] { return Lang.sMsgRecPrinted; }},
        {"linear content",
         [](TLabelPrint& l) {
             auto bar = std::make_unique<TLabelBar1D>(&l);
             bar->SetBarcodeType(bcCodeEAN13);
             bar->SetText(QStringLiteral("ABC"));
             l.AppendItem(std::move(bar));
         },
         [] { return Lang.sMsgBarcodeContentError; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two by two labels and 3 records asked. Each setup adds exactly what triggers its
        // refusal.
        auto label = MakeSheet(30, 20, 2, 2);
        c.setup(*label);
        TPrintJob& run = Job(*label);

        EXPECT_EQ(MessageOf([&] { run.Print(1, 3, false, 0, QDateTime::currentDateTime()); }), c.message());

        // No document was begun, which shows each check ran before the printer was touched.
        EXPECT_EQ(fake->BeginDocs, 0);
        EXPECT_EQ(run.LabelsDone(), 0);
    }
}

// A 2D item draws its encoder's complaint instead of a symbol; the job must
// stop before anything opens, naming the item.
TEST_F(PrintJobTest, UnencodableSymbolIsRefusedBeforeTheDocumentOpens) {
    struct TCase {
        const char* name;
        std::function<std::unique_ptr<TLabelItem>(TLabelPrint&)> make;
        QString message; // how the message starts
    };
    // Returns a factory capturing the symbology code, the text and an optional setup by value.
    // Each case then builds its own item on the label it is given.
    auto bar2D = [](int type, const QString& text, std::function<void(TLabelBar2D&)> setup = {}) {
        return [=](TLabelPrint& label) {
            auto bar = std::make_unique<TLabelBar2D>(&label);
            bar->FBarcodeType = uint8_t(type);
            bar->SetText(text);
            if (setup)
                setup(*bar);
            return std::unique_ptr<TLabelItem>(std::move(bar));
        };
    };
    auto bar1D = [](int type, const QString& text) {
        return [=](TLabelPrint& label) {
            auto bar = std::make_unique<TLabelBar1D>(&label);
            bar->SetBarcodeType(type);
            bar->SetText(text);
            return std::unique_ptr<TLabelItem>(std::move(bar));
        };
    };
    // The expected message begins with the content error, the item's name in parentheses and a
    // colon. The encoder's own text follows.
    const QString content = Lang.sMsgBarcodeContentError + " (Item1): ";
    const TCase cases[] = {
        {"QR Code too long", bar2D(2, QString(8000, u'7')), content},
        {"Data Matrix of a fixed small size",
         bar2D(1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), [](TLabelBar2D& b) { b.FDMSymbolSize = 1; }),
         content},
        {"QR Code without a module size", bar2D(2, QStringLiteral("123"), [](TLabelBar2D& b) { b.FQRPixelSize = 0; }),
         content},
        {"PDF417 with modules of no width",
         bar2D(0, QStringLiteral("123"), [](TLabelBar2D& b) { b.FPDFPixelWidth = -1; }), content},
        // Digits only, but an odd count has no code set C symbol.
        {"Code 128C of five digits", bar1D(bcCode128C, QStringLiteral("12345")), content},
        {"PDF page whose data does not open",
         [](TLabelPrint& label) {
             auto pdf = std::make_unique<TLabelPdf>(&label);
             pdf->bts = QByteArray("%PDF-1.4 damaged beyond repair");
             return std::unique_ptr<TLabelItem>(std::move(pdf));
         },
         QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = MakeSheet(30, 30, 1, 1);
        auto item = c.make(*label);
        item->SetName(QStringLiteral("Item1"));
        label->AppendItem(std::move(item));
        TPrintJob& run = Job(*label);

        const QString message = MessageOf([&] { run.Print(1, 1, false, 0, QDateTime::currentDateTime()); });

        EXPECT_TRUE(message.startsWith(c.message)) << message.toStdString();
        EXPECT_NE(message, QStringLiteral("<no error>"));
        EXPECT_EQ(fake->BeginDocs, 0);
        EXPECT_EQ(run.LabelsDone(), 0);
    }
}

TEST_F(PrintJobTest, ARecordThatCannotBeEncodedEndsTheJobAfterTheLabelsBeforeIt) {
    auto label = MakeSheet(30, 20, 1, 1);
    // Code 128C needs an even number of digits. "1234" encodes, but "12345" does not, so the run
    // stops at record 2 and never reaches "5678".
    FillTable(*label, {"1234", "12345", "5678"});
    auto bar = std::make_unique<TLabelBar1D>(label.get());
    bar->SetBarcodeType(bcCode128C);
    bar->SetText(QStringLiteral("[#(Field1)#]"));
    bar->SetName(QStringLiteral("Lot"));
    label->AppendItem(std::move(bar));
    TPrintJob& run = Job(*label);
    TProbeItem* probe = Probe(*label, QStringLiteral("[#(Field1)#]"));

    const QString message = MessageOf([&] { run.Print(1, 3, true, 0, QDateTime::currentDateTime()); });

    // The message names the failing item, here "Lot".
    EXPECT_TRUE(message.startsWith(Lang.sMsgBarcodeContentError + " (Lot): ")) << message.toStdString();
    // The first label went out; the second never reached the page.
    EXPECT_EQ(Texts(*probe), QStringList({"1234"}));
    EXPECT_EQ(run.LabelsDone(), 1);
    // The one page holding the first label still reaches the printer.
    EXPECT_EQ(fake->Pages.size(), 1u);
}

TEST_F(PrintJobTest, NamedPrinterMustExist) {
    auto label = MakeSheet(30, 20, 1, 1);
    // The default printer is turned off and no fake printer is installed, so the job must look
    // this name up itself. Print and Preview both refuse it.
    label->FIsDefPrinter = false;
    label->FPrinterName = QStringLiteral("No Such Printer 7f3a");
    TPrintJob run(*label);
    EXPECT_EQ(MessageOf([&] { run.Print(1, 1, false, 0, QDateTime::currentDateTime()); }),
              Lang.sMsgPrinterNotExist);
    EXPECT_EQ(MessageOf([&] { run.Preview(1, 1, 0); }), Lang.sMsgPrinterNotExist);
    EXPECT_EQ(run.LabelsDone(), 0);
}

TEST(PrintLabelRectangleTest, OutlineFollowsTheSheetRotation) {
    for (int angle : {0, 1, 2, 3}) {
        SCOPED_TRACE(angle);
        auto label = MakeSheet(20, 10, 1, 2, 4);
        label->FRotateAngle = angle;
        const double dpi = 254; // 10 pixels per millimetre
        const bool turned = angle % 2 == 1;
        // One row of two 20 x 10 mm cells at a 24 mm pitch spans 44 x 10 mm, which is 440 x 100
        // pixels at 254 dpi. Odd angles turn this to 100 x 440.
        QImage sheet(turned ? 100 : 440, turned ? 440 : 100, QImage::Format_RGB32);
        sheet.fill(Qt::gray);
        {
            QPainter painter(&sheet);
            TCanvas canvas(painter, TCanvas::TSurface::PreviewBitmap, dpi, dpi);
            PrintLabelRectangle(*label, canvas, 24_mm, Fixed4(), angle, 10, 10);
        }
        const QRect box = OnSheet(*label, dpi, 24_mm, Fixed4(), Fixed4(), Fixed4(), 20_mm, 10_mm);
        // Black edges one pixel wide, white inside, the rest untouched.
        EXPECT_EQ(sheet.pixel(box.topLeft()), qRgb(0, 0, 0));
        EXPECT_EQ(sheet.pixel(box.right(), box.bottom()), qRgb(0, 0, 0));
        EXPECT_EQ(sheet.pixel(box.center()), qRgb(255, 255, 255));
        EXPECT_EQ(sheet.pixel(box.left() + 1, box.top() + 1), qRgb(255, 255, 255));
        // A one-pixel outline of a w x h box has 2(w + h) - 4 pixels. A 200 x 100 box gives 596,
        // and the same count holds when it is turned.
        EXPECT_EQ(DarkPixels(sheet, box), 2 * (box.width() + box.height()) - 4);
    }
}
} // namespace
