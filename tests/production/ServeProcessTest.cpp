// "kelvora serve" as a production server runs it: a process of its own,
// stopped by SIGTERM once the request in hand is done, and killed outright
// in the middle of a load without setting a serial number back.
#include "ServiceTestSupport.h"

#include "app/GSet.h"
#include "items/ItemKinds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using namespace TServiceTest;

namespace {

const QByteArray PrintCompleted = QStringLiteral("OK,打印完成").toUtf8();

class ServeProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemKinds();
        const QDir dir(Dir.path());
        Label = WriteLabel(dir.filePath(QStringLiteral("line.mpt")));
        Output = dir.filePath(QStringLiteral("out"));
        // The settings of the served machine: one short name, the PDF files
        // in a folder of the test's own.
        dir.mkpath(QStringLiteral("home"));
        TGSET set(dir.filePath(QStringLiteral("home/Setting.ini")),
                  QLocale(QLocale::Chinese, QLocale::China));
        set.PathItems = {{QStringLiteral("line"), Label}};
        set.OutputFolder = Output;
        set.WriteSetting();
    }
    void TearDown() override {
        if (Serve && Serve->state() != QProcess::NotRunning) {
            Serve->kill();
            Serve->waitForFinished();
        }
    }

    // Starts the service on a free port and waits until it listens.
    quint16 StartServe() {
        Serve = std::make_unique<QProcess>();
        Out.clear();
        Err.clear();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELVORA_HOME"), QDir(Dir.path()).filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        Serve->setProcessEnvironment(env);
        Serve->start(QStringLiteral(KELVORA_EXE),
                     {QStringLiteral("serve"), QStringLiteral("--port"), QStringLiteral("0")});
        static const QRegularExpression listening(QStringLiteral("Listening on 127.0.0.1 port (\\d+)"));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000 && Serve->state() != QProcess::NotRunning) {
            Serve->waitForReadyRead(100);
            Out += QString::fromUtf8(Serve->readAllStandardOutput());
            Err += QString::fromUtf8(Serve->readAllStandardError());
            if (const auto match = listening.match(Out); match.hasMatch())
                return quint16(match.captured(1).toUInt());
        }
        ADD_FAILURE() << "the service did not start: " << Err.toStdString();
        return 0;
    }
    // Reads the service's standard error until it holds count lines with text.
    bool WaitForErr(const QString& text, int count) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            if (Err.count(text) >= count)
                return true;
            Serve->waitForReadyRead(50);
            Err += QString::fromUtf8(Serve->readAllStandardError());
        }
        return false;
    }

    QTemporaryDir Dir;
    QString Label, Output;
    std::unique_ptr<QProcess> Serve;
    QString Out, Err;
};

TEST_F(ServeProcessTest, SigtermLetsTheRequestInHandFinishAndExitsCleanly) {
    const quint16 port = StartServe();
    ASSERT_NE(port, 0);
    EXPECT_EQ(Exchange(port, R"({"FILE_NAME":"line"})"), PrintCompleted);
    EXPECT_EQ(NextSerial(Label), 100002);

    // A long job is under way when the signal comes.
    QByteArray reply;
    std::thread client([&] { reply = Exchange(port, R"({"FILE_NAME":"line","PRINT_COUNT":"60"})"); });
    ASSERT_TRUE(WaitForErr(QStringLiteral("idServerExecute start"), 2)) << Err.toStdString();
    ::kill(pid_t(Serve->processId()), SIGTERM);
    ASSERT_TRUE(Serve->waitForFinished(120000));
    client.join();
    Err += QString::fromUtf8(Serve->readAllStandardError());
    EXPECT_EQ(Serve->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Serve->exitCode(), 0) << Err.toStdString();
    EXPECT_EQ(reply, PrintCompleted);
    EXPECT_EQ(NextSerial(Label), 100062);
    // Its log went to standard error as well.
    EXPECT_TRUE(Err.contains(QStringLiteral("客户端 127.0.0.1 连接"))) << Err.toStdString();
}

TEST_F(ServeProcessTest, AServiceKilledUnderLoadNeverSetsASerialNumberBack) {
    const quint16 port = StartServe();
    ASSERT_NE(port, 0);
    constexpr int Clients = 10;
    std::atomic<bool> stop = false;
    std::atomic<int> answered = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c)
        clients.emplace_back([&] {
            while (!stop) {
                if (Exchange(port, {R"({"FILE_NAME":"line"})"}, 0, QString(), 20000) == PrintCompleted)
                    ++answered;
                else
                    QThread::msleep(20); // the service is gone
            }
        });
    QElapsedTimer clock;
    clock.start();
    while (answered < 40 && clock.elapsed() < 120000)
        QThread::msleep(5);
    ::kill(pid_t(Serve->processId()), SIGKILL);
    Serve->waitForFinished();
    stop = true;
    for (auto& client : clients)
        client.join();
    ASSERT_GE(answered, 40);

    // The file loads, and goes on after every number that came out.
    const int next = NextSerial(Label);
    ASSERT_GT(next, 0);
    const auto serials = PrintedSerials(Output);
    ASSERT_GE(serials.size(), size_t(answered));
    EXPECT_LT(serials.rbegin()->first, next);
    for (const auto& [serial, count] : serials)
        EXPECT_EQ(count, 1) << serial;

    // A service started again goes on from there.
    const quint16 again = StartServe();
    ASSERT_NE(again, 0);
    EXPECT_EQ(Exchange(again, R"({"FILE_NAME":"line"})"), PrintCompleted);
    EXPECT_EQ(NextSerial(Label), next + 1);
}

} // namespace
