// The print service under load: requests per second and the latency a
// client sees, from connecting to the service's close, for one client and
// for 20 at once. Each request prints one label with a serial number, a
// parameter, a text and a Code 128 through the built-in PDF printer, and the
// label is saved back, as a production line runs it. Reports one line each:
//
//   bench_service clients=1 requests=1000 seconds=.. req_per_s=.. p50_ms=.. p99_ms=.. max_ms=.. failed=0
//
// Goals: 300 requests per second and p99 under 30 ms with one client; p99
// under 100 ms with 20 clients.
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"
#include "platform/Fixed4.h"
#include "platform/KelvoraError.h"
#include "production/PrintService.h"

#include <QDir>
#include <QGuiApplication>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using TClockSteady = std::chrono::steady_clock;

void WriteLabel(const QString& path) {
    TLabelPrint label;
    label.FPaperWidth = label.FWidth = 60_mm;
    label.FPaperHeight = label.FHeight = 40_mm;
    label.FIsDefPrinter = false;
    label.FPrinterName = TKelvoraApp::GSet()->PdfPrinterName;
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN"));
    sn->SNLen = 8;
    sn->ValueFirst = sn->ValueCur = QStringLiteral("1");
    sn->ValueLast = QStringLiteral("99999999");
    label.AddSN(std::move(sn));
    auto lot = std::make_unique<TLabelPara>();
    lot->Name = QStringLiteral("LOT");
    lot->Value = QStringLiteral("L1");
    label.AddPara(std::move(lot));
    auto text = std::make_unique<TLabelText>(&label);
    text->SetText(QStringLiteral("Lot [#%LOT%#] No. [#&SN&#]"));
    text->FFontName = QStringLiteral("DejaVu Sans");
    text->FFontHeight = 4_mm;
    text->SetLeft(3_mm), text->SetTop(2_mm), text->SetRight(57_mm), text->SetBottom(9_mm);
    label.AppendItem(std::move(text));
    auto bars = std::make_unique<TLabelBar1D>(&label);
    bars->SetText(QStringLiteral("[#&SN&#]"));
    bars->SetLeft(3_mm), bars->SetTop(11_mm), bars->SetRight(57_mm), bars->SetBottom(36_mm);
    label.AppendItem(std::move(bars));
    label.UpdateTextValue();
    label.SaveToFile(path);
}

// One request on a connection of its own; the reply is read up to the
// service's close.
bool Request(quint16 port, const QByteArray& request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000))
        return false;
    socket.write(request);
    QByteArray reply;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        reply += socket.readAll();
    reply += socket.readAll();
    return reply.startsWith("OK,");
}

struct TResult {
    std::vector<double> LatenciesMs;
    double Seconds = 0;
    int Failed = 0;
};

TResult Run(quint16 port, int clients, int perClient) {
    const QByteArray request = R"({"FILE_NAME":"bench","P_LOT":"L2"})";
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::atomic<int> failed = 0;
    const auto start = TClockSteady::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            for (int i = 0; i < perClient; ++i) {
                const auto begin = TClockSteady::now();
                if (!Request(port, request))
                    ++failed;
                latencies[size_t(c)].push_back(
                    std::chrono::duration<double, std::milli>(TClockSteady::now() - begin).count());
            }
        });
    for (auto& thread : threads)
        thread.join();
    TResult result;
    result.Seconds = std::chrono::duration<double>(TClockSteady::now() - start).count();
    result.Failed = failed;
    for (const auto& some : latencies)
        result.LatenciesMs.insert(result.LatenciesMs.end(), some.begin(), some.end());
    std::sort(result.LatenciesMs.begin(), result.LatenciesMs.end());
    return result;
}

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir scratch;
    qputenv("KELVORA_HOME", scratch.filePath(QStringLiteral("home")).toLocal8Bit());
    try {
        TKelvoraApp app;
        RegisterItemKinds();
        const QString label = scratch.filePath(QStringLiteral("bench.mpt"));
        WriteLabel(label);
        TGSET* set = TKelvoraApp::GSet();
        set->PathItems = {{QStringLiteral("bench"), label}};
        set->WriteSetting();

        TPrintService service;
        TPrintService::TOptions options = TPrintService::OptionsFromSettings();
        options.Port = 0;
        service.Start(options);
        Run(service.Port(), 1, 20); // fonts, the PDF writer and the caches warmed up

        int failed = 0;
        for (const auto& [clients, perClient] : {std::pair{1, 1000}, std::pair{20, 50}}) {
            const TResult result = Run(service.Port(), clients, perClient);
            const int requests = clients * perClient;
            std::printf("bench_service clients=%d requests=%d seconds=%.3f req_per_s=%.1f p50_ms=%.2f "
                        "p99_ms=%.2f max_ms=%.2f failed=%d\n",
                        clients, requests, result.Seconds, requests / result.Seconds,
                        Percentile(result.LatenciesMs, 0.50), Percentile(result.LatenciesMs, 0.99),
                        result.LatenciesMs.empty() ? 0.0 : result.LatenciesMs.back(), result.Failed);
            std::fflush(stdout);
            failed += result.Failed;
        }
        service.Stop();
        return failed == 0 ? 0 : 1;
    } catch (const EKelvoraError& e) {
        std::fprintf(stderr, "bench_service: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
