// The data table at scale: a 1,000,000-row CSV imported into a label's table,
// and a 10,000-record job printed from a 10,000-row table through the PDF
// printer beside the same job numbered by a serial number instead.
//
//   bench_data csv [--rows N]        one import:    rows_per_s, peak memory over the file size
//   bench_data print [--records N]   both jobs:     labels_per_s of each and their ratio
//   bench_data                       both, each measure in a process of its own
//
// Peak memory is the process's high-water mark, which cannot be reset, so
// each measure runs in a child process that does nothing else.
#include "app/KelvoraApp.h"
#include "content/LabelSN.h"
#include "data/DataLayer.h"
#include "data/DataTableIo.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"
#include "print/PrintJob.h"
#include "print/PrinterPort.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int DefaultRows = 1000000;
constexpr int DefaultRecords = 10000;

double PeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// User and system time, which other load on the machine stretches less than
// the wall clock.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Rows like a production run's: a serial, a name, a lot, a date, a quoted
// text with a comma, and a price.
void WriteCsv(const QString& path, int rows) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EKelvoraError(file.errorString());
    QByteArray block;
    for (int i = 0; i < rows; ++i) {
        block += QStringLiteral("SN%1,Widget type %2,LOT-2026-%3,2026-05-04,\"Shelf %4, bay 2\",12.50\r\n")
                     .arg(i, 8, 10, QChar(u'0'))
                     .arg(i % 97)
                     .arg(i % 1000, 4, 10, QChar(u'0'))
                     .arg(i % 40)
                     .toLatin1();
        if (block.size() > (1 << 20) || i + 1 == rows) {
            file.write(block);
            block.clear();
        }
    }
}

int RunCsv(int rows) {
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("rows.csv"));
    WriteCsv(path, rows);
    const double fileMb = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    // The file was written in blocks; what the import adds is measured from here.
    const double baseMb = PeakMb();
    TLabelDataTable table;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    const TImportResult result = TDataTableIo::ReadRows(path, false, {}, table);
    const double seconds = Seconds(start);
    const double cpu = CpuSeconds() - cpuStart;
    const double peakMb = PeakMb();
    if (!result.Ok || table.RecordCount() != rows) {
        std::fprintf(stderr, "bench_data: imported %d rows of %d: %s\n", table.RecordCount(), rows,
                     qPrintable(result.Error));
        return 1;
    }
    std::printf(
        "bench_data csv rows=%d file_mb=%.1f seconds=%.3f rows_per_s=%.0f cpu_seconds=%.3f "
        "rows_per_cpu_s=%.0f base_rss_mb=%.1f peak_rss_mb=%.1f import_mb=%.1f import_over_file=%.2f\n",
        rows, fileMb, seconds, rows / seconds, cpu, rows / cpu, baseMb, peakMb, peakMb - baseMb,
        (peakMb - baseMb) / fileMb);
    return 0;
}

template <class T> T* Add(TLabelPrint& label, Fixed4 l, Fixed4 t, Fixed4 r, Fixed4 b, const QString& text) {
    auto* item = new T(&label);
    label.AddItem(std::unique_ptr<TLabelItem>(item));
    item->SetLeft(l), item->SetTop(t), item->SetRight(r), item->SetBottom(b);
    item->SetText(text);
    return item;
}

// One 60 x 40 mm label a sheet: a name line and a Code 128, from the table's
// fields or from a serial number.
std::unique_ptr<TLabelPrint> JobLabel(bool fromTable, int records) {
    auto label = std::make_unique<TLabelPrint>();
    label->FPaperWidth = label->FWidth = 60_mm;
    label->FPaperHeight = label->FHeight = 40_mm;
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN"));
    sn->SNLen = 8;
    sn->ValueFirst = sn->ValueCur = QStringLiteral("0");
    sn->ValueLast = QStringLiteral("99999999");
    sn->ValueStep = 1;
    label->AddSN(std::move(sn));
    const QString name = fromTable ? QStringLiteral("[#(Field2)#]") : QStringLiteral("Widget type [#&SN&#]");
    const QString code = fromTable ? QStringLiteral("[#(Field1)#]") : QStringLiteral("SN[#&SN&#]");
    auto* text = Add<TLabelText>(*label, 3_mm, 2_mm, 57_mm, 10_mm, name);
    text->FFontName = QStringLiteral("DejaVu Sans");
    text->FFontHeight = Fixed4::FromMM(4);
    text->FAutoWidth = text->FAutoHeight = false;
    Add<TLabelBar1D>(*label, 3_mm, 12_mm, 57_mm, 38_mm, code)->FFontName = QStringLiteral("DejaVu Sans");
    if (fromTable) {
        TLabelDataTable& table = label->DataTable;
        for (int i = 0; i < records; ++i) {
            const int row = table.AppendRecord();
            table.SetText(row, TLabelDataTable::ColField1, QStringLiteral("SN%1").arg(i, 8, 10, QChar(u'0')));
            table.SetText(row, TLabelDataTable::ColField1 + 1,
                          QStringLiteral("Widget type %1").arg(i, 8, 10, QChar(u'0')));
        }
    }
    label->UpdateTextValue();
    return label;
}

struct TRate {
    double Wall = 0; // labels per second
    double Cpu = 0;  // labels per CPU second
};

TRate PrintRate(bool fromTable, int records, const QString& pdf) {
    auto label = JobLabel(fromTable, records);
    TPrintJob job(*label);
    job.UsePrinter(TPrinters::OpenPdf(pdf));
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    job.Print(1, records, false, 0, QDateTime::currentDateTime());
    const double seconds = Seconds(start);
    const double cpu = CpuSeconds() - cpuStart;
    if (job.LabelsDone() != records)
        throw EKelvoraError(QStringLiteral("printed %1 labels of %2").arg(job.LabelsDone()).arg(records));
    if (fromTable && label->DataTable.IntValue(records - 1, TLabelDataTable::ColPrintCnt) != 1)
        throw EKelvoraError(QStringLiteral("the last row was not marked printed"));
    return {records / seconds, records / cpu};
}

int RunPrint(int records) {
    QTemporaryDir scratch;
    qputenv("KELVORA_HOME", scratch.filePath(QStringLiteral("home")).toLocal8Bit());
    TKelvoraApp app;
    RegisterItemKinds();
    RegisterDataSources();
    // The plain job first and last, so a slow start favours neither side.
    const TRate plainA = PrintRate(false, records, scratch.filePath(QStringLiteral("plain.pdf")));
    const TRate table = PrintRate(true, records, scratch.filePath(QStringLiteral("table.pdf")));
    const TRate plainB = PrintRate(false, records, scratch.filePath(QStringLiteral("plain2.pdf")));
    const TRate plain{(plainA.Wall + plainB.Wall) / 2, (plainA.Cpu + plainB.Cpu) / 2};
    std::printf("bench_data print records=%d plain_labels_per_s=%.0f table_labels_per_s=%.0f "
                "table_over_plain=%.3f plain_labels_per_cpu_s=%.0f table_labels_per_cpu_s=%.0f "
                "table_over_plain_cpu=%.3f peak_rss_mb=%.1f\n",
                records, plain.Wall, table.Wall, table.Wall / plain.Wall, plain.Cpu, table.Cpu,
                table.Cpu / plain.Cpu, PeakMb());
    return 0;
}

int RunChild(const QStringList& args) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(-1);
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    QString mode;
    int count = 0;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == u"csv" || args[i] == u"print")
            mode = args[i];
        else if ((args[i] == u"--rows" || args[i] == u"--records") && i + 1 < args.size())
            count = args[++i].toInt();
        else if (!args[i].startsWith(u"--benchmark")) {
            std::fprintf(stderr, "usage: bench_data [csv [--rows N] | print [--records N]]\n");
            return 2;
        }
    }
    try {
        if (mode == u"csv")
            return RunCsv(count > 0 ? count : DefaultRows);
        if (mode == u"print")
            return RunPrint(count > 0 ? count : DefaultRecords);
        return RunChild({QStringLiteral("csv")}) | RunChild({QStringLiteral("print")});
    } catch (const EKelvoraError& e) {
        std::fprintf(stderr, "bench_data: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
