// Printing through a real CUPS queue that writes PDF files (cups-pdf). The
// test script sets the queue up and names it in KELVORA_CUPS_QUEUE, with the
// folder of its files in KELVORA_CUPS_OUT; without them the tests skip.
#include "PdfPages.h"
#include "PrintTestSupport.h"
#include "items/Canvas.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "model/LabelPrint.h"
#include "print/PrintJob.h"
#include "print/PrinterPort.h"
#include "print/SystemPrinter.h"
#include "symbols/SymbolTestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct TCupsQueue {
    QString Name;
    QString Out;
};

TCupsQueue Queue() {
    return {qEnvironmentVariable("KELVORA_CUPS_QUEUE"), qEnvironmentVariable("KELVORA_CUPS_OUT")};
}

// A job title that names the job's file among those of jobs running beside
// it: cups-pdf names a file after the title, letters, digits and "_" kept.
QString UniqueTitle(const char* kind) {
    static int count = 0;
    return QStringLiteral("%1_%2_%3_%4")
        .arg(QString::fromLatin1(kind))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(++count);
}

QStringList PdfFilesOf(const QString& folder, const QString& title) {
    return QDir(folder).entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
}

// Waits up to a minute for the PDF of the job of this title to arrive and
// read completely; empty when none comes.
QString WaitForPdf(const QString& folder, const QString& title) {
    const QDateTime deadline = QDateTime::currentDateTimeUtc().addSecs(60);
    while (QDateTime::currentDateTimeUtc() < deadline) {
        for (const QString& name : PdfFilesOf(folder, title)) {
            const QString path = QDir(folder).filePath(name);
            if (!TPdfPages::Sizes(path).empty())
                return path;
        }
        QThread::msleep(200);
    }
    return {};
}

// Twelve bars 1 mm wide, 2 mm apart, from 10 mm to 33 mm across and 10 mm
// to 25 mm down the canvas, on every page.
void PrintBars(TPrinterPort& printer, const TPaperSpec& paper, int pages, const QString& title) {
    printer.SetPaper(paper);
    printer.SetTitle(title);
    printer.BeginDoc();
    const double dx = printer.DpiX() / 25.4;
    const double dy = printer.DpiY() / 25.4;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.NewPage();
        for (int bar = 0; bar < 12; ++bar) {
            const int left = TDevice::Round((10 + bar * 2) * dx);
            printer.Canvas().FillRect(
                QRect(left, TDevice::Round(10 * dy), TDevice::Round(1 * dx), TDevice::Round(15 * dy)),
                Qt::black);
        }
    }
    printer.EndDoc();
}

} // namespace

TEST(CupsPrint, TheQueueIsListedAndOpens) {
    const TCupsQueue queue = Queue();
    if (queue.Name.isEmpty())
        GTEST_SKIP() << "KELVORA_CUPS_QUEUE is not set";
    EXPECT_TRUE(TPrinters::Names().contains(queue.Name));
    const auto printer = TPrinters::Open(queue.Name);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->Name(), queue.Name);
    EXPECT_GT(printer->DpiX(), 0);
    // A PDF queue keeps the pages as vector shapes.
    EXPECT_FALSE(static_cast<TSystemPrinter&>(*printer).SendsRaster());
}

TEST(CupsPrint, TheQueueReceivesThePaperAsDeclared) {
    const TCupsQueue queue = Queue();
    if (queue.Name.isEmpty())
        GTEST_SKIP() << "KELVORA_CUPS_QUEUE is not set";
    ASSERT_FALSE(queue.Out.isEmpty()) << "KELVORA_CUPS_OUT is not set";

    // The queue receives the paper as declared, width x length; a landscape
    // canvas is turned onto it by CUPS (a quarter turn counter-clockwise),
    // as a driver does.
    struct TCase {
        TPaperSpec paper;
        int pages;
    };
    const TCase cases[] = {
        {{600, 400, 1}, 1},
        {{400, 600, 1}, 2},
        {{1005, 1502, 1}, 1},
        {{600, 400, 2}, 1},
    };
    for (const TCase& c : cases) {
        const double widthMm = c.paper.widthTenthMm / 10.0, lengthMm = c.paper.lengthTenthMm / 10.0;
        const bool turned = c.paper.orientation == 2;
        SCOPED_TRACE(QStringLiteral("%1 x %2 mm, orientation %3")
                         .arg(widthMm)
                         .arg(lengthMm)
                         .arg(c.paper.orientation)
                         .toStdString());
        const QString title = UniqueTitle("Paper");
        auto printer = TPrinters::Open(queue.Name);
        ASSERT_NE(printer, nullptr);
        PrintBars(*printer, c.paper, c.pages, title);
        EXPECT_GT(static_cast<TSystemPrinter&>(*printer).JobId(), 0);

        const QString file = WaitForPdf(queue.Out, title);
        ASSERT_FALSE(file.isEmpty()) << "no PDF arrived in " << queue.Out.toStdString();
        const auto sizes = TPdfPages::Sizes(file);
        ASSERT_EQ(sizes.size(), size_t(c.pages));
        for (const QSizeF& size : sizes) {
            EXPECT_NEAR(size.width(), TPdfPages::MmToPoints(widthMm), 1.0);
            EXPECT_NEAR(size.height(), TPdfPages::MmToPoints(lengthMm), 1.0);
        }
        // The bars sit where they were drawn: nothing was scaled or moved.
        const QImage page = TPdfPages::Render(file, 1, 254); // 10 pixels a millimetre
        ASSERT_FALSE(page.isNull());
        const auto ink = [&](double x, double y) {
            const QPointF at = turned ? QPointF(y, lengthMm - x) : QPointF(x, y);
            return qGray(page.pixel(TDevice::Round(at.x() * 10), TDevice::Round(at.y() * 10))) < 128;
        };
        EXPECT_TRUE(ink(10.5, 17.5));
        EXPECT_TRUE(ink(32.5, 11));
        EXPECT_FALSE(ink(11.5, 17.5));
        EXPECT_FALSE(ink(5, 17.5));
        EXPECT_FALSE(ink(10.5, 5));
        EXPECT_FALSE(ink(10.5, 30));
    }
}

TEST(CupsPrint, AnAbortedJobNeverReachesTheQueue) {
    const TCupsQueue queue = Queue();
    if (queue.Name.isEmpty())
        GTEST_SKIP() << "KELVORA_CUPS_QUEUE is not set";
    const QString abortedTitle = UniqueTitle("Aborted");
    auto aborted = TPrinters::Open(queue.Name);
    ASSERT_NE(aborted, nullptr);
    aborted->SetPaper({600, 400, 1});
    aborted->SetTitle(abortedTitle);
    aborted->BeginDoc();
    aborted->Canvas().FillRect(QRect(0, 0, 100, 100), Qt::black);
    aborted->Abort();
    EXPECT_TRUE(aborted->Aborted());
    EXPECT_FALSE(aborted->Printing());
    EXPECT_EQ(static_cast<TSystemPrinter&>(*aborted).JobId(), 0);

    // The queue works its jobs in order: once a job sent after the aborted
    // one has arrived, the aborted one would have too.
    const QString title = UniqueTitle("After");
    auto printer = TPrinters::Open(queue.Name);
    PrintBars(*printer, {600, 400, 1}, 1, title);
    ASSERT_FALSE(WaitForPdf(queue.Out, title).isEmpty());
    EXPECT_TRUE(PdfFilesOf(queue.Out, abortedTitle).isEmpty());
}

namespace {
// Passes every call to a real printer but gives the job a title of the
// test's own, so that its file can be found among those of other jobs.
class TTitledPrinter : public TPrinterPort {
public:
    TTitledPrinter(std::unique_ptr<TPrinterPort> printer, QString title)
        : FPrinter(std::move(printer)), FTitle(std::move(title)) {}
    QString Name() const override { return FPrinter->Name(); }
    void SetPaper(const TPaperSpec& paper) override { FPrinter->SetPaper(paper); }
    void SetTitle(const QString&) override { FPrinter->SetTitle(FTitle); }
    void SetCopies(int copies) override { FPrinter->SetCopies(copies); }
    int Copies() const override { return FPrinter->Copies(); }
    void BeginDoc() override { FPrinter->BeginDoc(); }
    void NewPage() override { FPrinter->NewPage(); }
    void EndDoc() override { FPrinter->EndDoc(); }
    void Abort() override { FPrinter->Abort(); }
    bool Aborted() const override { return FPrinter->Aborted(); }
    bool Printing() const override { return FPrinter->Printing(); }
    TCanvas& Canvas() override { return FPrinter->Canvas(); }
    double DpiX() const override { return FPrinter->DpiX(); }
    double DpiY() const override { return FPrinter->DpiY(); }

private:
    std::unique_ptr<TPrinterPort> FPrinter;
    QString FTitle;
};
} // namespace

// A 60 x 40 mm label with a serial-numbered Code 128 and a QR Code goes
// through the print engine to the queue: each record on its own page of the
// declared size, every symbol readable with its record's value.
TEST(CupsPrint, ALabelPrintedThroughTheQueueReadsBack) {
    const TCupsQueue queue = Queue();
    if (queue.Name.isEmpty())
        GTEST_SKIP() << "KELVORA_CUPS_QUEUE is not set";
    RegisterItemKinds();
    auto label = TPrintTest::MakeSheet(60, 40, 1, 1);
    TPrintTest::AddSerial(*label, QStringLiteral("00041"));
    auto* code = new TLabelBar1D(label.get());
    TPrintTest::PlaceItem(*code, 3_mm, 4_mm, 34_mm, 16_mm);
    label->AppendItem(std::unique_ptr<TLabelItem>(code));
    code->SetText(QStringLiteral("CUPS[#&SN&#]"));
    auto* qr = new TLabelBar2D(label.get());
    TPrintTest::PlaceItem(*qr, 40_mm, 4_mm, 16_mm, 16_mm);
    label->AppendItem(std::unique_ptr<TLabelItem>(qr));
    qr->SetText(QStringLiteral("Kelvora [#&SN&#]"));
    label->UpdateTextValue();

    const QString title = UniqueTitle("label");
    TPrintJob job(*label);
    job.UsePrinter(std::make_unique<TTitledPrinter>(TPrinters::Open(queue.Name), title));
    job.Print(1, 2, true, 0, QDateTime::currentDateTime());

    const QString pdf = WaitForPdf(queue.Out, title);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF from the queue for " << title.toStdString();
    const std::vector<QSizeF> sizes = TPdfPages::Sizes(pdf);
    ASSERT_EQ(sizes.size(), 2u);
    for (int page = 0; page < 2; ++page) {
        EXPECT_NEAR(sizes[size_t(page)].width(), TPdfPages::MmToPoints(60), 1.0);
        EXPECT_NEAR(sizes[size_t(page)].height(), TPdfPages::MmToPoints(40), 1.0);
        const QImage image = TPdfPages::Render(pdf, page + 1, 300);
        ASSERT_FALSE(image.isNull());
        // Each symbol read on its own part of the page.
        const int split = TDevice::Round(38 * 300 / 25.4);
        const auto code128 = TSymbolTest::Decode(image.copy(0, 0, split, image.height()));
        const auto qrCode = TPrintTest::Decode(image.copy(split, 0, image.width() - split, image.height()));
        QStringList found;
        found << (code128 ? code128->Format + u':' + QString::fromLatin1(code128->Text)
                          : QStringLiteral("(none)"));
        found << (qrCode ? qrCode->Format + u':' + qrCode->Text : QStringLiteral("(none)"));
        const QString sn = QStringLiteral("%1").arg(41 + page, 5, 10, QLatin1Char('0'));
        EXPECT_EQ(found,
                  QStringList({QStringLiteral("Code128:CUPS") + sn, QStringLiteral("QRCode:Kelvora ") + sn}))
            << "page " << page + 1;
    }
}
