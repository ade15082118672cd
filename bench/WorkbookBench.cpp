// Reading a large workbook: a 100,000-row x 10-column .xlsx (and a
// 60,000-row .xls, near that format's limit) written by our own writer in
// the setup, then read whole. Reports one line per file:
//
//   bench_workbook file=xlsx rows=100000 columns=10 bytes=.. write_seconds=..
//       read_seconds=.. rows_per_s=.. cpu_seconds=.. rows_per_cpu_s=..
//       base_rss_mb=.. peak_rss_mb=..
//
// Peak memory is the process's high-water mark, which cannot be reset, so
// writing and reading each run in a child process of their own.
#include "data/Workbook.h"
#include "data/WorkbookWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int KColumns = 10;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double PeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Texts like a label table's: codes, names, numbers as text, dates.
QString CellText(int row, int column) {
    switch (column) {
    case 0:
        return QStringLiteral("690%1").arg(row, 10, 10, QChar(u'0'));
    case 1:
        return QStringLiteral("Product %1").arg(row);
    case 2:
        return QStringLiteral("批次 %1").arg(row % 997);
    case 3:
        return QString::number(row % 1000);
    case 4:
        return QStringLiteral("2026-%1-%2")
            .arg(row % 12 + 1, 2, 10, QChar(u'0'))
            .arg(row % 28 + 1, 2, 10, QChar(u'0'));
    default:
        return QStringLiteral("v%1-%2").arg(row).arg(column);
    }
}

int Write(const QString& path, int rows) {
    QElapsedTimer timer;
    timer.start();
    TWorkbookWriter book;
    const int sheet = book.AddSheet(QStringLiteral("001"));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < KColumns; ++c)
            book.SetText(sheet, r, c, CellText(r, c));
    book.Save(path);
    std::printf("%.3f\n", double(timer.nsecsElapsed()) / 1e9);
    return 0;
}

int Read(const QString& path) {
    const double base = PeakMb();
    const double cpu = CpuSeconds();
    QElapsedTimer timer;
    timer.start();
    auto book = TWorkbook::Open(path);
    const TWorkbookSheet sheet = book->ReadSheet(0);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // A spot check that the rows read are the rows written.
    const int last = sheet.RowCount() - 1;
    if (sheet.ColumnCount() != KColumns || sheet.Cell(last, 1) != CellText(last, 1)) {
        std::fprintf(stderr, "read back wrong: %d columns, last row %s\n", sheet.ColumnCount(),
                     qPrintable(sheet.Cell(last, 1)));
        return 1;
    }
    std::printf("%d %.3f %.1f %.1f %.3f\n", sheet.RowCount(), seconds, base, PeakMb(), CpuSeconds() - cpu);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"--write")
        return Write(args[2], args[3].toInt());
    if (args.size() == 3 && args[1] == u"--read")
        return Read(args[2]);
    QTemporaryDir dir;
    const auto child = [&](const QStringList& arguments) {
        QProcess process;
        process.start(app.applicationFilePath(), arguments);
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            std::fprintf(stderr, "%s", process.readAllStandardError().constData());
        return QString::fromUtf8(process.readAllStandardOutput()).simplified().split(u' ');
    };
    for (const auto& [suffix, rows] : {std::pair{"xlsx", 100000}, std::pair{"xls", 60000}}) {
        const QString path = dir.filePath(QStringLiteral("bench.") + QString::fromUtf8(suffix));
        const QStringList written = child({QStringLiteral("--write"), path, QString::number(rows)});
        const QStringList read = child({QStringLiteral("--read"), path});
        if (read.size() < 5)
            return 1;
        const double seconds = read[1].toDouble();
        const double cpu = read[4].toDouble();
        std::printf("bench_workbook file=%s rows=%s columns=%d bytes=%lld write_seconds=%s read_seconds=%.3f "
                    "rows_per_s=%.0f cpu_seconds=%s rows_per_cpu_s=%.0f base_rss_mb=%s peak_rss_mb=%s\n",
                    suffix, qPrintable(read[0]), KColumns, QFileInfo(path).size(),
                    qPrintable(written.value(0)), seconds, seconds > 0 ? read[0].toDouble() / seconds : 0.0,
                    qPrintable(read[4]), cpu > 0 ? read[0].toDouble() / cpu : 0.0, qPrintable(read[2]),
                    qPrintable(read[3]));
        std::fflush(stdout);
    }
    return 0;
}
