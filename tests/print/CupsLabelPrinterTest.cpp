// Printing through CUPS queues with CUPS' own Zebra ZPL driver, as a label
// printer on the network gets its jobs. The test script adds the queues and
// names them in KELVORA_CUPS_ZPL203 and KELVORA_CUPS_ZPL300 as "queue:port";
// their device is that port on this machine, where the test listens and
// takes the ZPL the driver sends. Without them the tests skip.
#include "PrintTestSupport.h"
#include "ZplGraphic.h"
#include "items/Canvas.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"
#include "print/PrintJob.h"
#include "print/PrinterPort.h"
#include "print/SystemPrinter.h"
#include "symbols/Barcode.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace TPrintTest;

namespace {

struct TZplQueue {
    QString Name;
    quint16 Port = 0;
};

// "queue:port" from the variable; an empty name when it is not set.
TZplQueue QueueOf(const char* variable) {
    const QString value = qEnvironmentVariable(variable);
    return {value.section(u':', 0, 0), quint16(value.section(u':', 1, 1).toUInt())};
}

// Cancels what an earlier run left on the queue (a job whose listener went
// away waits for one for ever) and waits until it is gone, so that the next
// connection on the port carries the test's own job.
void ClearQueue(const QString& queue) {
    const QByteArray name = queue.toUtf8();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), CUPS_JOBID_ALL, 0);
    const QDateTime deadline = QDateTime::currentDateTimeUtc().addSecs(20);
    while (QDateTime::currentDateTimeUtc() < deadline) {
        cups_job_t* jobs = nullptr;
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active <= 0)
            return;
        QThread::msleep(100);
    }
}

// The printer's end of the socket: takes one connection on 127.0.0.1:port
// and reads it to its end, as a printer reads a job.
class TPortListener {
public:
    explicit TPortListener(quint16 port) {
        FSocket = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        FListening = FSocket >= 0 &&
                     bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     listen(FSocket, 4) == 0;
    }
    ~TPortListener() {
        if (FSocket >= 0)
            close(FSocket);
    }
    bool Listening() const { return FListening; }

    // Everything the next connection sends; empty when none comes within
    // the time or the sender does not finish.
    QByteArray Receive(int seconds) {
        const QDateTime deadline = QDateTime::currentDateTimeUtc().addSecs(seconds);
        const auto left = [&] {
            return int(std::max<qint64>(0, QDateTime::currentDateTimeUtc().msecsTo(deadline)));
        };
        pollfd waiting{FSocket, POLLIN, 0};
        if (poll(&waiting, 1, left()) <= 0)
            return {};
        const int connection = accept(FSocket, nullptr, nullptr);
        if (connection < 0)
            return {};
        QByteArray data;
        char buffer[65536];
        for (;;) {
            pollfd reading{connection, POLLIN, 0};
            if (poll(&reading, 1, left()) <= 0) {
                data.clear();
                break;
            }
            const ssize_t got = read(connection, buffer, sizeof buffer);
            if (got <= 0)
                break;
            data.append(buffer, qsizetype(got));
        }
        close(connection);
        return data;
    }

private:
    int FSocket = -1;
    bool FListening = false;
};

// A 60 x 40 mm label: a Code 128 and an EAN-13 on the left, a QR Code and a
// text in two scripts on the right.
constexpr int CodeTop = 3, CodeHeight = 14, EanTop = 20, EanHeight = 17, SymbolLeft = 3, SymbolWidth = 34;

void AddLinear(TLabelPrint& label, int type, const char* text, int top, int height) {
    auto bar = std::make_unique<TLabelBar1D>(&label);
    bar->SetBarcodeType(type);
    bar->SetText(QString::fromLatin1(text));
    PlaceItem(*bar, Fixed4::FromWholeMM(SymbolLeft), Fixed4::FromWholeMM(top),
              Fixed4::FromWholeMM(SymbolWidth), Fixed4::FromWholeMM(height));
    label.AppendItem(std::move(bar));
}

std::unique_ptr<TLabelPrint> MakeLabel() {
    RegisterItemKinds();
    auto label = MakeSheet(60, 40, 1, 1);
    AddLinear(*label, bcCode128, "KELVORA-42", CodeTop, CodeHeight);
    AddLinear(*label, bcCodeEAN13, "590123412345", EanTop, EanHeight);
    auto qr = std::make_unique<TLabelBar2D>(label.get());
    qr->FBarcodeType = 2;
    qr->SetText(QStringLiteral("Kelvora label printer"));
    PlaceItem(*qr, 40_mm, 6_mm, 17_mm, 17_mm);
    label->AppendItem(std::move(qr));
    auto text = std::make_unique<TLabelText>(label.get());
    text->SetText(QStringLiteral("标签 Label"));
    PlaceItem(*text, 39_mm, 27_mm, 20_mm, 7_mm);
    label->AppendItem(std::move(text));
    label->UpdateTextValue();
    return label;
}

// The label's sheet as the built-in PNG printer prints it at dpi.
QImage PngPage(double dpi) {
    QTemporaryDir folder;
    auto label = MakeLabel();
    TPrintJob job(*label);
    job.UsePrinter(TPrinters::OpenPng(folder.path(), dpi));
    job.Print(1, 1, true, 0, QDateTime::currentDateTime());
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    return files.size() == 1 ? QImage(folder.filePath(files.front())) : QImage();
}

// The widths of the bars and spaces along row y between x0 and x1, from the
// first bar to the last.
std::vector<int> Runs(const QImage& image, int y, int x0, int x1) {
    std::vector<int> runs;
    bool dark = false;
    for (int x = x0; x < x1; ++x) {
        const bool ink = qGray(image.pixel(x, y)) < 128;
        if (runs.empty() && !ink)
            continue;
        if (runs.empty() || ink != dark)
            runs.push_back(0);
        ++runs.back();
        dark = ink;
    }
    if (!runs.empty() && !dark)
        runs.pop_back();
    return runs;
}

QString RunsText(const std::vector<int>& runs) {
    QStringList texts;
    for (const int run : runs)
        texts << QString::number(run);
    return texts.join(u' ');
}

// Every bar and space of the symbol row within one dot of the PNG printer's.
void ExpectSameRuns(const QImage& printed, const QImage& png, const char* what, int y, int x0, int x1) {
    const std::vector<int> got = Runs(printed, y, x0, x1), want = Runs(png, y, x0, x1);
    bool close = got.size() == want.size() && !want.empty();
    for (size_t i = 0; close && i < got.size(); ++i)
        close = std::abs(got[i] - want[i]) <= 1;
    EXPECT_TRUE(close) << what << " row " << y << "\n  printed: " << RunsText(got).toStdString()
                       << "\n  PNG:     " << RunsText(want).toStdString();
}

// Dots inked on one picture and not on the other, over the PNG page; the
// graphic's rows may run a few dots past it, which must stay blank.
int DifferingDots(const QImage& printed, const QImage& png) {
    int count = DarkPixels(printed, QRect(png.width(), 0, printed.width() - png.width(), printed.height()));
    for (int y = 0; y < std::min(printed.height(), png.height()); ++y)
        for (int x = 0; x < png.width(); ++x)
            count += (qGray(printed.pixel(x, y)) < 128) != (qGray(png.pixel(x, y)) < 128);
    return count;
}

// Keeps the pictures of a failed comparison where they can be looked at.
QString Keep(const QImage& image, const QString& name) {
    const QString path = QDir::temp().filePath(name);
    image.save(path);
    return path;
}

struct TCase {
    const char* variable;
    int dpi;
};

void PrintTo(const TCase& c, std::ostream* os) {
    *os << c.dpi << " dpi";
}

class CupsLabelPrinter : public ::testing::TestWithParam<TCase> {};

} // namespace

// The label arrives as a ZPL graphic of exactly the device's dots: the same
// size as the PNG printer's page at the queue's resolution, every symbol
// readable, and every bar and space of the linear symbols as wide as there.
TEST_P(CupsLabelPrinter, TheLabelArrivesOnTheDevicesDotGrid) {
    const TCase c = GetParam();
    const TZplQueue queue = QueueOf(c.variable);
    if (queue.Name.isEmpty())
        GTEST_SKIP() << c.variable << " is not set";
    ClearQueue(queue.Name);
    TPortListener listener(queue.Port);
    ASSERT_TRUE(listener.Listening()) << "cannot listen on port " << queue.Port;

    auto printer = TPrinters::Open(queue.Name);
    ASSERT_NE(printer, nullptr) << queue.Name.toStdString();
    EXPECT_TRUE(static_cast<TSystemPrinter&>(*printer).SendsRaster());
    EXPECT_EQ(printer->DpiX(), c.dpi);
    EXPECT_EQ(printer->DpiY(), c.dpi);
    auto label = MakeLabel();
    TPrintJob job(*label);
    job.UsePrinter(std::move(printer));
    job.Print(1, 1, true, 0, QDateTime::currentDateTime());

    const QByteArray zpl = listener.Receive(60);
    ASSERT_FALSE(zpl.isEmpty()) << "no job arrived on port " << queue.Port << " within a minute";
    const TZplGraphic graphic = TZplGraphic::Expand(zpl);
    ASSERT_TRUE(graphic.Error.isEmpty()) << graphic.Error.toStdString();
    const QImage png = PngPage(c.dpi);
    ASSERT_FALSE(png.isNull());

    // The graphic's rows are whole bytes: it may be up to 7 dots wider.
    EXPECT_EQ(graphic.Image.height(), png.height());
    EXPECT_GE(graphic.Image.width(), png.width());
    EXPECT_LT(graphic.Image.width(), png.width() + 8);

    QStringList found;
    for (const TSymbol& symbol : DecodeAll(graphic.Image))
        found << symbol.Format + u':' + symbol.Text;
    found.sort();
    EXPECT_EQ(found,
              QStringList({QStringLiteral("Code128:KELVORA-42"), QStringLiteral("EAN-13:5901234123457"),
                           QStringLiteral("QRCode:Kelvora label printer")}));

    const double dots = c.dpi / 25.4;
    const int x0 = TDevice::Round(SymbolLeft * dots), x1 = TDevice::Round((SymbolLeft + SymbolWidth) * dots);
    ExpectSameRuns(graphic.Image, png, "Code 128", TDevice::Round((CodeTop + CodeHeight / 3.0) * dots), x0,
                   x1);
    ExpectSameRuns(graphic.Image, png, "EAN-13", TDevice::Round((EanTop + EanHeight / 3.0) * dots), x0, x1);
    // Nothing moved either: the very same dots.
    EXPECT_EQ(DifferingDots(graphic.Image, png), 0);

    if (HasFailure()) {
        const QString tag = QStringLiteral("kelvora-zpl-%1").arg(c.dpi);
        ADD_FAILURE() << "pictures: "
                      << Keep(graphic.Image, tag + QStringLiteral("-printed.png")).toStdString() << ", "
                      << Keep(png, tag + QStringLiteral("-png.png")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Queues, CupsLabelPrinter,
                         ::testing::Values(TCase{"KELVORA_CUPS_ZPL203", 203},
                                           TCase{"KELVORA_CUPS_ZPL300", 300}),
                         [](const auto& info) { return std::to_string(info.param.dpi) + "dpi"; });

// A job dropped before its end never reaches the printer, and copies are
// the printer's own: the next job to arrive is the one sent after it, one
// graphic printed three times.
TEST(CupsLabelPrinterJob, AnAbortedJobSendsNothingAndThePrinterMakesTheCopies) {
    const TZplQueue queue = QueueOf("KELVORA_CUPS_ZPL203");
    if (queue.Name.isEmpty())
        GTEST_SKIP() << "KELVORA_CUPS_ZPL203 is not set";
    ClearQueue(queue.Name);
    TPortListener listener(queue.Port);
    ASSERT_TRUE(listener.Listening()) << "cannot listen on port " << queue.Port;

    auto aborted = TPrinters::Open(queue.Name);
    ASSERT_NE(aborted, nullptr);
    aborted->SetPaper({600, 400, 1});
    aborted->BeginDoc();
    aborted->Canvas().FillRect(QRect(0, 0, 100, 100), Qt::black);
    aborted->Abort();
    EXPECT_TRUE(aborted->Aborted());
    EXPECT_FALSE(aborted->Printing());

    auto label = MakeLabel();
    TPrintJob job(*label);
    job.UsePrinter(TPrinters::Open(queue.Name));
    job.Print(3, 1, true, 0, QDateTime::currentDateTime());
    EXPECT_EQ(job.LabelsDone(), 3);

    const QByteArray zpl = listener.Receive(60);
    ASSERT_FALSE(zpl.isEmpty()) << "no job arrived on port " << queue.Port << " within a minute";
    EXPECT_EQ(zpl.count("~DG"), 1);
    EXPECT_TRUE(zpl.contains("^PQ3")) << zpl.left(200).toStdString();
    const TZplGraphic graphic = TZplGraphic::Expand(zpl);
    ASSERT_TRUE(graphic.Error.isEmpty()) << graphic.Error.toStdString();
    const auto code = Decode(graphic.Image);
    EXPECT_TRUE(code.has_value());
}
