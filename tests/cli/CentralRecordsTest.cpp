// Several stations, one guard: two programs print the same serial-numbered
// label at the same time into one record table of a shared MariaDB, and no
// serial number comes out twice.
#include "CliLabels.h"
#include "data/RecordBrowser.h"
#include "data/RecordStore.h"
#include "data/SqlConnectionInfo.h"
#include "items/ItemKinds.h"
#include "platform/CredentialStore.h"
#include "platform/HomeFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

int PdfPages(const QString& pdf) {
    if (!QFile::exists(pdf))
        return 0;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.waitForFinished(30000));
    const auto match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAll()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

TEST(CentralRecords, TwoStationsNeverRecordOneSerialTwice) {
    const QString serverText = qEnvironmentVariable("KELVORA_TEST_MYSQL");
    if (serverText.isEmpty())
        GTEST_SKIP() << "no MariaDB test server (scripts/db-servers.sh)";
    RegisterItemKinds();
    const TSqlConnectionInfo server =
        TSqlConnectionInfo::FromServerText(TSqlConnectionInfo::MySql, serverText);
    TRecordDbSettings settings;
    settings.Driver = QStringLiteral("QMYSQL");
    settings.Host = server.Host();
    settings.Port = server.Port();
    settings.Database = server.Database;
    settings.User = server.UserName;
    ASSERT_TRUE(TCredentialStore::Store(settings.PasswordKey(), server.Password));

    // Both stations read the settings file and the credential store of the
    // test's home folder.
    const QString home = THomeFolder::Path();
    QFile ini(home + QStringLiteral("Setting.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kelvora><FirstRun>0</FirstRun>"
                             "<Language>CHINESE</Language><RecordDatabase><Driver>QMYSQL</Driver>"
                             "<Host>%1</Host><Port>%2</Port><Database>%3</Database><User>%4</User>"
                             "</RecordDatabase></Kelvora>\n")
                  .arg(settings.Host)
                  .arg(settings.Port)
                  .arg(settings.Database, settings.User)
                  .toUtf8());
    ini.close();

    // The server's data folder outlives the test: a table of its own.
    const QString table = QStringLiteral("central_%1").arg(QDateTime::currentMSecsSinceEpoch());
    QTemporaryDir dir;
    constexpr int Records = 20;
    std::vector<std::unique_ptr<QProcess>> stations;
    for (const char* name : {"a", "b"}) {
        const QString label =
            TCliLabels::RecordedLabel(dir.path(), table, QString::fromLatin1(name) + QStringLiteral(".mpt"));
        ASSERT_FALSE(label.isEmpty());
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELVORA_HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(KELVORA_EXE),
                       {QStringLiteral("print"), label, QStringLiteral("--pdf"),
                        dir.filePath(QString::fromLatin1(name) + QStringLiteral(".pdf")),
                        QStringLiteral("--records"), QString::number(Records)});
        ASSERT_TRUE(process->waitForStarted());
        stations.push_back(std::move(process));
    }
    QString errors;
    int refused = 0;
    for (auto& station : stations) {
        ASSERT_TRUE(station->waitForFinished(240000));
        errors += QString::fromUtf8(station->readAllStandardError());
        refused += station->exitCode() != 0;
    }
    const int pages =
        PdfPages(dir.filePath(QStringLiteral("a.pdf"))) + PdfPages(dir.filePath(QStringLiteral("b.pdf")));

    const TRecordSet rows = TRecordStore(settings).Rows(table, QDate(2000, 1, 1), QDate(9999, 12, 31));
    QStringList serials;
    for (int row = 0; row < int(rows.Rows.size()); ++row)
        serials << rows.Value(row, QStringLiteral("SN_200"));
    serials.sort();
    QStringList expected;
    for (int i = 0; i < Records; ++i)
        expected << QStringLiteral("S%1").arg(1042 + i);
    // Each serial number is recorded once, and every label that came out
    // has its record: together the stations printed each number once.
    EXPECT_EQ(serials, expected) << errors.toStdString();
    EXPECT_EQ(pages, Records) << errors.toStdString();
    // Both started from the same number, so one of them met the other's
    // record and was refused with the duplicate message.
    EXPECT_GE(refused, 1);
    EXPECT_TRUE(errors.contains(QStringLiteral(",(Serial:S10"))) << errors.toStdString();
}

} // namespace
