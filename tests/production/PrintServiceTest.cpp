// The print service over real loopback connections: what each kind of request
// is answered, how reading copes with slow, silent and oversized clients, who
// may connect, how it stops, and many clients printing one serial-numbered
// label at once.
#include "HeldPrintLock.h"
#include "ServiceTestSupport.h"

#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "items/ItemKinds.h"
#include "platform/Clock.h"
#include "platform/KelvoraError.h"
#include "print/PrinterPort.h"
#include "production/PrintService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <vector>

using namespace TServiceTest;

namespace {

const QByteArray PrintCompleted = QStringLiteral("OK,打印完成").toUtf8();
const QByteArray FormatError = QStringLiteral("NG,数据格式不正确").toUtf8();

class PrintServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        App = std::make_unique<TKelvoraApp>(QLocale(QLocale::Chinese, QLocale::China));
        RegisterItemKinds();
        // Every job names its PDF file by the time to the millisecond: a
        // clock that moves on at every look keeps the files apart.
        TClock::SetSource([this] { return Epoch.addMSecs(Ticks++); });
        const QDir home(THomeFolderPath());
        home.mkpath(QStringLiteral("labels"));
        LabelA = WriteLabel(home.filePath(QStringLiteral("labels/a.mpt")), 100001);
        LabelB = WriteLabel(home.filePath(QStringLiteral("labels/b.mpt")), 200001);
        TGSET* set = TKelvoraApp::GSet();
        set->PathItems = {{QStringLiteral("a"), LabelA}, {QStringLiteral("b"), LabelB}};
        set->WriteSetting();
        Options.Port = 0;
        Options.SettingsFile = set->sFileName;
        QObject::connect(
            &Service, &TPrintService::LogLine, &Service,
            [this](const QString& line) {
                QMutexLocker lock(&LogMutex);
                Log.append(line.mid(9)); // without the time
            },
            Qt::DirectConnection);
    }
    void TearDown() override { Service.Stop(); }

    static QString THomeFolderPath() { return qEnvironmentVariable("KELVORA_HOME"); }

    quint16 Start() {
        Service.Start(Options);
        return Service.Port();
    }
    QStringList LogLines() {
        QMutexLocker lock(&LogMutex);
        return Log;
    }
    // Waits until the log holds count lines containing text.
    bool WaitForLog(const QString& text, int count, int timeoutMs = 60000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (LogLines().filter(text).size() >= count)
                return true;
            QThread::msleep(10);
        }
        return false;
    }

    std::unique_ptr<TKelvoraApp> App;
    const QDateTime Epoch = QDateTime(QDate(2026, 3, 1), QTime(8, 0));
    std::atomic<qint64> Ticks{0};
    QString LabelA, LabelB;
    TPrintService::TOptions Options;
    TPrintService Service;
    QMutex LogMutex;
    QStringList Log;
};

TEST_F(PrintServiceTest, AnswersEachKindOfRequestAndPrintsOnlyTheGoodOne) {
    // A label outside the label folders, though a real label file.
    const QString outside = WriteLabel(QDir(THomeFolderPath()).filePath(QStringLiteral("outside.mpt")));
    const quint16 port = Start();
    const struct {
        QByteArray Request;
        QString Reply;
    } cases[] = {
        {R"({"FILE_NAME":"a"})", "OK,打印完成"},
        {R"(  {"FILE_NAME":""}  )", "OK,打印完成"},
        {R"({"P_qty":"3"})", "NG,FILE_NAME为空"},
        {"FILE_NAME={a}", "NG,数据格式不正确"},
        {R"({"FILE_NAME":"a",})", "NG,数据格式不正确"},
        {R"({"FILE_NAME":"nosuch"})", "NG,文件 nosuch 不存在"},
        {R"({"FILE_NAME":"a","P_nope":"1"})", "NG,参数 [nope] 不存在!"},
        {QStringLiteral(R"({"FILE_NAME":"%1"})").arg(outside).toUtf8(),
         QStringLiteral("NG,文件 %1 不存在").arg(outside)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(Exchange(port, c.Request)), c.Reply) << c.Request.toStdString();

    // Only the first request printed, and only its label moved on.
    int files = 0;
    const auto serials = PrintedSerials(TPrinters::OutputFolder(), &files);
    EXPECT_EQ(files, 1);
    EXPECT_EQ(serials, (std::map<int, int>{{100001, 1}}));
    EXPECT_EQ(NextSerial(LabelA), 100002);
    EXPECT_EQ(NextSerial(outside), 100001);

    // Each exchange is one bracketed block of the log.
    ASSERT_TRUE(WaitForLog(QStringLiteral("断开"), int(std::size(cases))));
    const QStringList log = LogLines();
    const qsizetype first = log.indexOf(QStringLiteral("客户端 127.0.0.1 连接"));
    ASSERT_GE(first, 0) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.mid(first + 1, 2), QStringList({QStringLiteral("idServerExecute start--------------------"),
                                                  QStringLiteral(R"(收到 127.0.0.1:{"FILE_NAME":"a"})")}));
    EXPECT_EQ(log.filter(QStringLiteral("idServerExecute start")).size(), qsizetype(std::size(cases)));
    EXPECT_EQ(log.filter(QStringLiteral("idServerExecute end")).size(), qsizetype(std::size(cases)));
}

TEST_F(PrintServiceTest, TwoShortNamesPrintEachWithTheParameterSet) {
    const quint16 port = Start();
    EXPECT_EQ(Exchange(port, R"({"FILE_NAME":"a;b","P_qty":"5"})"), PrintCompleted);
    EXPECT_EQ(NextSerial(LabelA), 100002);
    EXPECT_EQ(NextSerial(LabelB), 200002);
    const auto serials = PrintedSerials(TPrinters::OutputFolder());
    EXPECT_EQ(serials, (std::map<int, int>{{100001, 1}, {200001, 1}}));
}

// The service keeps the settings it read until the file changes: a short name
// saved while it runs is served from the next request on, one removed is not.
TEST_F(PrintServiceTest, ShortNamesSavedWhileItRunsCountFromTheNextRequest) {
    const quint16 port = Start();
    EXPECT_EQ(QString::fromUtf8(Exchange(port, R"({"FILE_NAME":"c"})")), "NG,文件 c 不存在");
    TGSET* set = TKelvoraApp::GSet();
    set->PathItems = {{QStringLiteral("c"), LabelB}};
    set->WriteSetting();
    EXPECT_EQ(Exchange(port, R"({"FILE_NAME":"c"})"), PrintCompleted);
    EXPECT_EQ(QString::fromUtf8(Exchange(port, R"({"FILE_NAME":"a"})")), "NG,文件 a 不存在");
    EXPECT_EQ(NextSerial(LabelB), 200002);
}

TEST_F(PrintServiceTest, ARequestInSmallPiecesIsPutTogether) {
    const quint16 port = Start();
    const QByteArray request = R"({ "FILE_NAME" : "a", "PRINT_COUNT" : "2" }  )";
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < request.size(); at += 3)
        pieces.append(request.mid(at, 3));
    EXPECT_EQ(Exchange(port, pieces, 15), PrintCompleted);
    EXPECT_EQ(NextSerial(LabelA), 100003);

    // A multi-byte character cut between two pieces.
    const QByteArray chinese = QStringLiteral(R"({"FILE_NAME":"a","P_qty":"数量"})").toUtf8();
    const qsizetype cut = chinese.indexOf(QStringLiteral("量").toUtf8()) + 1;
    EXPECT_EQ(Exchange(port, {chinese.left(cut), chinese.mid(cut)}, 50), PrintCompleted);
}

TEST_F(PrintServiceTest, ASilentClientHoldsUpNobodyAndIsAnsweredAfterTheTimeOut) {
    Options.ReadTimeoutMs = 6000;
    const quint16 port = Start();
    std::atomic<bool> silentAnswered = false;
    QByteArray silentReply;
    std::thread silent([&] {
        silentReply = Exchange(port, QList<QByteArray>{});
        silentAnswered = true;
    });
    ASSERT_TRUE(WaitForLog(QStringLiteral("连接"), 1));
    // Others are served while the silent one still waits.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Exchange(port, R"({"FILE_NAME":"a"})"), PrintCompleted);
    EXPECT_FALSE(silentAnswered);
    silent.join();
    EXPECT_EQ(silentReply, FormatError);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("****读取超时****")));

    // A request without its closing brace is taken as it stands at the time-out.
    EXPECT_EQ(Exchange(port, R"({"FILE_NAME":"a")"), FormatError);
    EXPECT_EQ(NextSerial(LabelA), 100003);
}

TEST_F(PrintServiceTest, AnOversizedRequestIsRefusedUnreadAndLoggedShort) {
    const quint16 port = Start();
    // Members the service does not know are ignored: the padding prints nothing.
    QByteArray huge = R"({"FILE_NAME":"a","PAD":")";
    huge += QByteArray(Options.MaxRequestBytes, 'x') + R"("})";
    EXPECT_EQ(Exchange(port, huge), FormatError);
    // At the cap exactly, the request is still read.
    QByteArray full = R"({"FILE_NAME":"a","PAD":")";
    full += QByteArray(Options.MaxRequestBytes - full.size() - 2, 'y') + R"("})";
    ASSERT_EQ(full.size(), Options.MaxRequestBytes);
    EXPECT_EQ(Exchange(port, full), PrintCompleted);
    EXPECT_EQ(NextSerial(LabelA), 100002);
    for (const QString& line : LogLines())
        EXPECT_LT(line.size(), 4200);
}

TEST_F(PrintServiceTest, OnlyAllowedPeersAreServed) {
    Options.AllowedPeers = {QStringLiteral("127.0.0.1")};
    const quint16 port = Start();
    EXPECT_EQ(QString::fromUtf8(Exchange(port, {R"({"FILE_NAME":"a"})"}, 0, QStringLiteral("127.0.0.2"))),
              QStringLiteral("NG,客户端地址不允许连接"));
    EXPECT_TRUE(LogLines().contains(QStringLiteral("客户端 127.0.0.2: 客户端地址不允许连接")));
    EXPECT_EQ(NextSerial(LabelA), 100001);
    EXPECT_EQ(Exchange(port, {R"({"FILE_NAME":"a"})"}, 0, QStringLiteral("127.0.0.1")), PrintCompleted);

    // Ranges: 127.0.0.0/30 holds .1 to .3, and not .4.
    Service.Stop();
    Options.AllowedPeers = {QStringLiteral(" 10.0.0.0/8 "), QStringLiteral("127.0.0.0/30")};
    const quint16 again = Start();
    EXPECT_EQ(Exchange(again, {R"({"FILE_NAME":""})"}, 0, QStringLiteral("127.0.0.3")), PrintCompleted);
    EXPECT_TRUE(Exchange(again, {R"({"FILE_NAME":""})"}, 0, QStringLiteral("127.0.0.4")).startsWith("NG,"));
}

TEST_F(PrintServiceTest, StartRefusesALowPortAndAnEntryThatIsNoAddress) {
    const struct {
        quint16 Port;
        QStringList Peers;
        const char* Message;
    } cases[] = {
        {999, {"127.0.0.1"}, "端口号不能小于1000"},
        {0, {"127.0.0.1", "10.0.0.0/33"}, "10.0.0.0/33"},
        {0, {"localhost"}, "localhost"},
    };
    for (const auto& c : cases) {
        Options.Port = c.Port;
        Options.AllowedPeers = c.Peers;
        try {
            Service.Start(Options);
            ADD_FAILURE() << "started with " << c.Message;
        } catch (const EKelvoraError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Message))) << e.Message().toStdString();
        }
        EXPECT_FALSE(Service.IsListening());
    }

    // A port another socket holds.
    Options.AllowedPeers = {QStringLiteral("127.0.0.1")};
    Options.Port = 0;
    TPrintService first;
    first.Start(Options);
    Options.Port = first.Port();
    EXPECT_THROW(Service.Start(Options), EKelvoraError);
    EXPECT_FALSE(Service.IsListening());
}

// The answer waits for the PDF: a file that cannot be written (a file-size
// limit, set in a child process, stands in for a full disk) is answered "NG,"
// with the reason, and leaves no file; the numbers it reserved stay used.
// The child exits 0 when all of that holds.
TEST_F(PrintServiceTest, APdfThatCannotBeWrittenIsAnsweredNg) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [this] {
        const quint16 port = Start();
        // Many characters, so that the fonts the PDF carries are far larger
        // than the label file.
        QString many;
        for (char16_t c = 0x4E00; c < 0x4E00 + 1500; ++c)
            many += QChar(c);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{48 * 1024, 48 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const QString reply = QString::fromUtf8(
            Exchange(port, QStringLiteral(R"({"FILE_NAME":"a","P_qty":"%1"})").arg(many).toUtf8()));
        std::fprintf(stderr, "reply: %s\n", qPrintable(reply.left(200)));
        const bool sound = reply.startsWith(QStringLiteral("NG,Cannot write the PDF file")) &&
                           QDir(TPrinters::OutputFolder()).entryList(QDir::Files).isEmpty() &&
                           NextSerial(LabelA) == 100002;
        Service.Stop();
        std::exit(sound ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "reply: NG,Cannot write the PDF file");
}

TEST_F(PrintServiceTest, StopFinishesTheRequestInHandAndAnswersTheRestWithoutPrinting) {
    const quint16 port = Start();
    // The designer's printing holds the lock while the requests arrive.
    THeldPrintLock designer;
    QByteArray replies[3];
    std::vector<std::thread> clients;
    for (int i = 0; i < 3; ++i) {
        clients.emplace_back(
            [&, i] { replies[i] = Exchange(port, R"({"FILE_NAME":"a","PRINT_COUNT":"3"})"); });
        // One after the other, so that the first is the one in hand.
        ASSERT_TRUE(WaitForLog(QStringLiteral("连接"), i + 1));
        QThread::msleep(200);
    }
    std::thread unlock([&] {
        QThread::msleep(300);
        designer.Release();
    });
    Service.Stop();
    for (auto& client : clients)
        client.join();
    unlock.join();
    EXPECT_FALSE(Service.IsListening());
    EXPECT_EQ(replies[0], PrintCompleted);
    const QString stopped = QStringLiteral("NG,打印服务已停止，请求未执行");
    EXPECT_EQ(QString::fromUtf8(replies[1]), stopped);
    EXPECT_EQ(QString::fromUtf8(replies[2]), stopped);
    EXPECT_EQ(NextSerial(LabelA), 100004);

    // The service starts again after a stop.
    const quint16 again = Start();
    EXPECT_EQ(Exchange(again, R"({"FILE_NAME":"a"})"), PrintCompleted);
    EXPECT_EQ(NextSerial(LabelA), 100005);
}

TEST_F(PrintServiceTest, FiftyClientsPrintAThousandLabelsEachSerialNumberOnce) {
    constexpr int Clients = 50, PerClient = 20;
    const quint16 port = Start();
    std::atomic<int> good = 0;
    std::vector<QByteArray> wrong;
    QMutex wrongMutex;
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c)
        clients.emplace_back([&] {
            for (int i = 0; i < PerClient; ++i) {
                const QByteArray reply = Exchange(port, R"({"FILE_NAME":"a","P_qty":"7"})");
                if (reply == PrintCompleted) {
                    ++good;
                } else {
                    QMutexLocker lock(&wrongMutex);
                    wrong.push_back(reply);
                }
            }
        });
    for (auto& client : clients)
        client.join();
    EXPECT_EQ(good, Clients * PerClient);
    EXPECT_TRUE(wrong.empty()) << wrong.front().toStdString();

    int files = 0;
    const auto serials = PrintedSerials(TPrinters::OutputFolder(), &files);
    EXPECT_EQ(files, Clients * PerClient);
    ASSERT_EQ(serials.size(), size_t(Clients * PerClient));
    EXPECT_EQ(serials.begin()->first, 100001);
    EXPECT_EQ(serials.rbegin()->first, 100000 + Clients * PerClient);
    for (const auto& [serial, count] : serials)
        EXPECT_EQ(count, 1) << serial;
    EXPECT_EQ(NextSerial(LabelA), 100001 + Clients * PerClient);
}

} // namespace
