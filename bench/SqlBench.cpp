// Printing 10,000 records from a MariaDB query with write-back through the
// PDF printer, beside the same job without a data source.
//
// The label (50 x 30 mm) carries a text and a Code 128 of the row's code; the
// read statement returns 10,000 rows and the write-back marks each printed
// row by its key. The comparison job prints the same label with the code
// written into the items. One line per job and the ratio:
//
//   bench_sql job=plain records=10000 seconds=.. records_per_s=..
//   bench_sql job=mariadb records=10000 seconds=.. records_per_s=.. rows_marked=10000
//   bench_sql ratio=..
//
// --records N prints N records instead, --out FILE keeps the database job's
// PDF. The server comes from KELVORA_TEST_MYSQL (host:port:database:user:password),
// which scripts/db-servers.sh exports; without it the program says so and
// skips.
#include "app/KelvoraApp.h"
#include "data/DataLayer.h"
#include "data/SqlConnection.h"
#include "data/SqlConnectionInfo.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"
#include "model/LabelSql.h"
#include "platform/KelvoraError.h"
#include "print/PrintJob.h"
#include "print/PrinterPort.h"
#include "symbols/BarcodeType.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

int Records = 10000;
// Where the database job's PDF is kept (--out); a scratch file otherwise.
QString KeepPdf;

std::unique_ptr<TLabelPrint> MakeLabel(const QString& code) {
    auto label = std::make_unique<TLabelPrint>();
    label->FPaperWidth = label->FWidth = 50_mm;
    label->FPaperHeight = label->FHeight = 30_mm;
    auto text = std::make_unique<TLabelText>(label.get());
    text->SetText(QStringLiteral("Part ") + code);
    text->SetLeft(3_mm);
    text->SetTop(2_mm);
    text->SetWidth(44_mm);
    text->SetHeight(6_mm);
    label->AppendItem(std::move(text));
    auto bar = std::make_unique<TLabelBar1D>(label.get());
    bar->SetBarcodeType(bcCode128);
    bar->SetText(code);
    bar->SetLeft(3_mm);
    bar->SetTop(10_mm);
    bar->SetWidth(44_mm);
    bar->SetHeight(16_mm);
    label->AppendItem(std::move(bar));
    return label;
}

void Exec(QSqlDatabase& db, const QString& statement) {
    QSqlQuery query(db);
    if (!query.exec(statement))
        throw EKelvoraError(query.lastError().text());
}

double RunJob(TLabelPrint& label, const QString& pdf) {
    TPrintJob job(label);
    job.UsePrinter(TPrinters::OpenPdf(pdf));
    const auto start = std::chrono::steady_clock::now();
    job.Print(1, Records, false, 0, QDateTime::currentDateTime());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (job.LabelsDone() != Records)
        throw EKelvoraError(QStringLiteral("printed %1 labels").arg(job.LabelsDone()));
    return seconds;
}

int Run() {
    const QString serverText = qEnvironmentVariable("KELVORA_TEST_MYSQL");
    if (serverText.isEmpty()) {
        std::printf(
            "bench_sql skipped: KELVORA_TEST_MYSQL is not set (scripts/db-servers.sh starts a server)\n");
        return 0;
    }
    QTemporaryDir scratch;
    if (qEnvironmentVariableIsEmpty("KELVORA_HOME"))
        qputenv("KELVORA_HOME", scratch.filePath(QStringLiteral("home")).toLocal8Bit());
    TKelvoraApp app;
    RegisterItemKinds();
    RegisterDataSources();

    const TSqlConnectionInfo info = TSqlConnectionInfo::FromServerText(TSqlConnectionInfo::MySql, serverText);
    TSqlConnection db(info);
    if (!db.Open())
        throw EKelvoraError(db.LastError());
    Exec(db.Database(), QStringLiteral("DROP TABLE IF EXISTS kv_bench"));
    Exec(db.Database(), QStringLiteral("CREATE TABLE kv_bench (id INTEGER PRIMARY KEY, code VARCHAR(20), "
                                       "printed INTEGER NOT NULL DEFAULT 0)"));
    for (int first = 1; first <= Records; first += 1000) {
        QStringList values;
        for (int id = first; id < first + 1000; ++id)
            values << QStringLiteral("(%1,'P%2')").arg(id).arg(id, 6, 10, QChar(u'0'));
        Exec(db.Database(), QStringLiteral("INSERT INTO kv_bench (id, code) VALUES ") + values.join(u','));
    }

    auto plain = MakeLabel(QStringLiteral("P000001"));
    const double plainSeconds = RunJob(*plain, scratch.filePath(QStringLiteral("plain.pdf")));
    std::printf("bench_sql job=plain records=%d seconds=%.3f records_per_s=%.1f\n", Records, plainSeconds,
                Records / plainSeconds);

    auto label = MakeLabel(QStringLiteral("[#$code$#]"));
    TLabelSql& sql = *label->LabelSql;
    sql.DriverID = info.DriverID;
    sql.Server = info.Server;
    sql.Database = info.Database;
    sql.UserName = info.UserName;
    sql.Password = info.Password;
    sql.SqlRead = {QStringLiteral("SELECT id, code FROM kv_bench ORDER BY id")};
    sql.SqlWrite = {QStringLiteral("UPDATE kv_bench SET printed = printed + 1 WHERE id = :id")};
    sql.EnableWrite = 1;
    const double sqlSeconds =
        RunJob(*label, KeepPdf.isEmpty() ? scratch.filePath(QStringLiteral("mariadb.pdf")) : KeepPdf);
    QSqlQuery marked(db.Database());
    marked.exec(QStringLiteral("SELECT COUNT(*) FROM kv_bench WHERE printed = 1"));
    marked.next();
    std::printf("bench_sql job=mariadb records=%d seconds=%.3f records_per_s=%.1f rows_marked=%d\n", Records,
                sqlSeconds, Records / sqlSeconds, marked.value(0).toInt());
    std::printf("bench_sql ratio=%.2f\n", plainSeconds / sqlSeconds);
    Exec(db.Database(), QStringLiteral("DROP TABLE kv_bench"));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == u"--records")
            Records = std::max(1, args[++i].toInt());
        else if (args[i] == u"--out")
            KeepPdf = args[++i];
    }
    try {
        return Run();
    } catch (const EKelvoraError& e) {
        std::fprintf(stderr, "bench_sql: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
