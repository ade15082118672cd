// Printing a serial-numbered job through the built-in PDF and PNG printers.
//
// The label is an A4 sheet of 2 x 5 labels of 100 x 55 mm, each with a text,
// a Code 128 of the serial number and a QR Code of a parameter and the serial
// number. One job prints --records labels (10,000 by default) on one printer
// and reports one line:
//
//   bench_print printer=pdf records=10000 labels=10000 sheets=1000 seconds=..
//       labels_per_s=.. cpu_seconds=.. labels_per_cpu_s=.. base_rss_mb=..
//       peak_rss_mb=.. output_bytes=.. bytes_per_label=..
//
// Peak memory is the process's own high-water mark, which cannot be reset, so
// every job runs in a process of its own. Without a printer argument the
// program runs pdf and png at a tenth of the records and at the full count,
// each in a child process, and reports how much the peak moved between them.
#include "app/KelvoraApp.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"
#include "print/PrintJob.h"
#include "print/PrinterPort.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int DefaultRecords = 10000;
constexpr double PngDpi = 300;
const QString SerialName = QStringLiteral("SN");
const QString LotName = QStringLiteral("LOT");
const QString LotValue = QStringLiteral("L2026-07");

struct TOptions {
    QString printer; // "pdf", "png" or empty for the scaling run
    int records = DefaultRecords;
    QString out; // the PDF file or PNG folder to keep; a temporary one otherwise
};

std::optional<TOptions> Parse(const QStringList& args) {
    TOptions options;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"pdf" || arg == u"png") {
            options.printer = arg;
        } else if ((arg == u"--records" || arg == u"--out") && i + 1 < args.size()) {
            const QString& value = args[++i];
            if (arg == u"--out") {
                options.out = value;
                continue;
            }
            bool ok = false;
            options.records = value.toInt(&ok);
            if (!ok || options.records < 1)
                return std::nullopt;
        } else if (!arg.startsWith(u"--benchmark")) {
            // scripts/bench.sh hands every program the same arguments; the
            // Google Benchmark ones mean nothing here.
            return std::nullopt;
        }
    }
    return options;
}

template <class T> T* Add(TLabelPrint& label, Fixed4 l, Fixed4 t, Fixed4 r, Fixed4 b, const QString& text) {
    auto* item = new T(&label);
    label.AddItem(std::unique_ptr<TLabelItem>(item));
    // Placed after adding: a new item is given a cascading place of its own.
    item->SetLeft(l), item->SetTop(t), item->SetRight(r), item->SetBottom(b);
    item->SetText(text);
    return item;
}

std::unique_ptr<TLabelPrint> SheetLabel() {
    auto label = std::make_unique<TLabelPrint>();
    label->FPaperWidth = 210_mm;
    label->FPaperHeight = 297_mm;
    label->FWidth = 100_mm;
    label->FHeight = 55_mm;
    label->FColumnCount = 2;
    label->FRowCount = 5;
    label->FLeft = 4_mm;
    label->FTop = 6_mm;
    label->FColumnMargin = 2_mm;
    label->FRowMargin = Fixed4::FromMM(2.5);

    auto sn = std::make_unique<TLabelSN>(SerialName);
    sn->SNLen = 8;
    sn->ValueFirst = sn->ValueCur = QStringLiteral("1");
    sn->ValueLast = QStringLiteral("99999999");
    sn->ValueStep = 1;
    label->AddSN(std::move(sn));
    auto lot = std::make_unique<TLabelPara>();
    lot->Name = LotName;
    lot->Value = LotValue;
    label->AddPara(std::move(lot));

    const QString font = QStringLiteral("DejaVu Sans");
    auto* text =
        Add<TLabelText>(*label, 4_mm, 3_mm, 96_mm, 12_mm, QStringLiteral("Lot [#%LOT%#] No. [#&SN&#]"));
    text->FFontName = font;
    text->FFontHeight = Fixed4::FromMM(4.2);
    text->FAutoWidth = text->FAutoHeight = false;
    auto* code128 = Add<TLabelBar1D>(*label, 4_mm, 14_mm, 59_mm, 44_mm, QStringLiteral("[#&SN&#]"));
    code128->FFontName = font;
    auto* qr = Add<TLabelBar2D>(*label, 64_mm, 14_mm, 96_mm, 46_mm, QStringLiteral("[#%LOT%#]-[#&SN&#]"));
    qr->FBarcodeType = 2;
    label->UpdateTextValue();
    return label;
}

double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// User and system time of this process, which other load on the machine
// stretches less than the wall clock.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

qint64 OutputBytes(const QString& path) {
    const QFileInfo info(path);
    if (info.isFile())
        return info.size();
    qint64 total = 0;
    QDirIterator files(path, QDir::Files);
    while (files.hasNext())
        total += QFileInfo(files.next()).size();
    return total;
}

int RunJob(const TOptions& options) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "bench_print: no temporary folder\n");
        return 1;
    }
    // Settings and the log go to a scratch home unless the caller chose one.
    if (qEnvironmentVariableIsEmpty("KELVORA_HOME"))
        qputenv("KELVORA_HOME", scratch.filePath(QStringLiteral("home")).toLocal8Bit());
    TKelvoraApp app;
    RegisterItemKinds();

    const bool pdf = options.printer == u"pdf";
    QString out = options.out;
    if (out.isEmpty())
        out = scratch.filePath(pdf ? QStringLiteral("job.pdf") : QStringLiteral("sheets"));
    if (!pdf)
        QDir().mkpath(out);

    auto label = SheetLabel();
    TPrintJob job(*label);
    job.UsePrinter(pdf ? TPrinters::OpenPdf(out) : TPrinters::OpenPng(out, PngDpi));

    const double baseMb = ResidentMb();
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    job.Print(1, options.records, false, 0, QDateTime::currentDateTime());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    const double peakMb = PeakMb();

    const int labels = job.LabelsDone();
    const qint64 bytes = OutputBytes(out);
    std::printf("bench_print printer=%s records=%d labels=%d sheets=%d seconds=%.3f labels_per_s=%.1f "
                "cpu_seconds=%.3f labels_per_cpu_s=%.1f base_rss_mb=%.1f peak_rss_mb=%.1f output_bytes=%lld "
                "bytes_per_label=%.1f\n",
                qPrintable(options.printer), options.records, labels, job.PagesDone(), seconds,
                seconds > 0 ? labels / seconds : 0.0, cpu, cpu > 0 ? labels / cpu : 0.0, baseMb, peakMb,
                static_cast<long long>(bytes), labels > 0 ? double(bytes) / labels : 0.0);
    std::fflush(stdout);
    if (labels != options.records) {
        std::fprintf(stderr, "bench_print: %d labels printed of %d\n", labels, options.records);
        return 1;
    }
    return 0;
}

// The fields of a job's report line.
QMap<QString, QString> RunChild(const QString& printer, int records) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {printer, QStringLiteral("--records"), QString::number(records)});
    child.waitForFinished(-1);
    const QString line = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
    QMap<QString, QString> fields;
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return fields;
    for (const QString& pair : line.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq > 0)
            fields.insert(pair.left(eq), pair.mid(eq + 1));
    }
    return fields;
}

// Both printers at a tenth of the records and at all of them: a peak that
// does not move with the count shows nothing is kept per label.
int RunScaling(int records) {
    const int fewer = qMax(1, records / 10);
    int failures = 0;
    for (const QString& printer : {QStringLiteral("pdf"), QStringLiteral("png")}) {
        const auto small = RunChild(printer, fewer);
        const auto large = RunChild(printer, records);
        if (small.isEmpty() || large.isEmpty()) {
            std::printf("bench_print printer=%s scaling=failed\n", qPrintable(printer));
            ++failures;
            continue;
        }
        const double smallPeak = small.value(QStringLiteral("peak_rss_mb")).toDouble();
        const double largePeak = large.value(QStringLiteral("peak_rss_mb")).toDouble();
        std::printf("bench_print printer=%s scaling records=%d->%d peak_rss_mb=%.1f->%.1f growth_mb=%+.1f "
                    "labels_per_s=%s->%s\n",
                    qPrintable(printer), fewer, records, smallPeak, largePeak, largePeak - smallPeak,
                    qPrintable(small.value(QStringLiteral("labels_per_s"))),
                    qPrintable(large.value(QStringLiteral("labels_per_s"))));
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const auto options = Parse(QGuiApplication::arguments());
    if (!options) {
        std::fprintf(stderr, "usage: bench_print [pdf|png] [--records N] [--out FILE-OR-FOLDER]\n");
        return 2;
    }
    try {
        return options->printer.isEmpty() ? RunScaling(options->records) : RunJob(*options);
    } catch (const EKelvoraError& e) {
        std::fprintf(stderr, "bench_print: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
