// How a connection description reaches the drivers: the kinds, the port
// split from the server, ODBC quoting, refused control characters and the
// time-outs that keep an unreachable server from freezing the program.
#include "data/SqlConnection.h"
#include "app/GLang.h"
#include "data/DataLayer.h"
#include "data/SqlConnectionInfo.h"
#include "data/SqlSource.h"
#include "model/LabelPrint.h"
#include "model/LabelSql.h"
#include "platform/KelvoraError.h"
#include "print/PrintJob.h"
#include "print/PrintTestSupport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback port whose connections the kernel accepts and nobody serves.
class TSilentServer {
public:
    TSilentServer() {
        // Non-blocking, so TakeConnections can drain pending connections and stop at once when
        // none are left.
        FSocket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The zeroed address leaves port 0, so the kernel picks a free port, which getsockname
        // then reads back.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // If any step fails, FPort stays 0, and the tests check that before using the port.
        if (bind(FSocket, reinterpret_cast<sockaddr*>(&addr), len) == 0 && listen(FSocket, 8) == 0 &&
            getsockname(FSocket, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            FPort = ntohs(addr.sin_port);
    }
    ~TSilentServer() { close(FSocket); }
    int Port() const { return FPort; }
    // Connections made since the last call.
    int TakeConnections() {
        int count = 0;
        // accept4 is repeated until it fails, normally when nothing is pending, and each accepted
        // socket is closed at once. The count is how many times a driver connected since the last
        // call.
        for (int client; (client = accept4(FSocket, nullptr, nullptr, SOCK_NONBLOCK)) >= 0; ++count)
            close(client);
        return count;
    }

private:
    int FSocket = -1;
    int FPort = 0;
};

TSqlConnectionInfo Info(int kind, const QString& server, const QString& user = QStringLiteral("sa"),
                        const QString& password = QStringLiteral("pw")) {
    // Only the kind, the server and the credentials vary; the database is always NorthWind.
    TSqlConnectionInfo info;
    info.DriverID = kind;
    info.Server = server;
    info.Database = QStringLiteral("NorthWind");
    info.UserName = user;
    info.Password = password;
    return info;
}

TEST(SqlConnectionInfo, KindsMapToTheirDrivers) {
    const struct {
        int kind;
        const char* name;
        const char* driver;
    } cases[] = {{0, "MS SQL Server", "QODBC"}, {1, "FireBird", "QIBASE"}, {2, "MySQL", "QMYSQL"},
                 {3, "PostgreSQL", "QPSQL"},    {4, "SQLite", "QSQLITE"},  {5, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(TSqlConnectionInfo::KindName(c.kind), QString::fromUtf8(c.name));
        EXPECT_EQ(Info(c.kind, {}).QtDriver(), QString::fromUtf8(c.driver));
    }
}

TEST(SqlConnectionInfo, ServerSplitsIntoHostAndPort) {
    const struct {
        const char* server;
        const char* host;
        int port;
    } cases[] = {{"127.0.0.1", "127.0.0.1", 0},     {"db.example:3307", "db.example", 3307},
                 {"db:notaport", "db:notaport", 0}, {"[::1]:5433", "::1", 5433},
                 {"fe80::1", "fe80::1", 0},         {"db:70000", "db:70000", 0}};
    for (const auto& c : cases) {
        const auto info = Info(2, QString::fromUtf8(c.server));
        EXPECT_EQ(info.Host(), QString::fromUtf8(c.host)) << c.server;
        EXPECT_EQ(info.Port(), c.port) << c.server;
    }
}

TEST(SqlConnectionInfo, OdbcValuesAreQuotedSoNoneEndsTheString) {
    // Each value is wrapped in braces and every closing brace is doubled, so semicolons, equals
    // signs and opening braces stay inside the value.
    EXPECT_EQ(TSqlConnectionInfo::OdbcQuoted(QStringLiteral("a;b}c=d{")), u"{a;b}}c=d{}");
    const auto info =
        Info(0, QStringLiteral("sql.local:1433"), QStringLiteral("u;PWD=x"), QStringLiteral("p}w;d"));
    const QString text = info.OdbcConnectionString();
    EXPECT_TRUE(text.contains(u";Server={sql.local};Port=1433;Database={NorthWind}")) << text.toStdString();
    // The user name that contains ;PWD=x stays inside its braces, so it cannot add a second
    // password key.
    EXPECT_TRUE(text.contains(u";UID={u;PWD=x};PWD={p}}w;d}")) << text.toStdString();
    EXPECT_TRUE(text.startsWith(u"Driver={")) << text.toStdString();
    // Each driver kind gets its own option naming a five-second connect time-out.
    EXPECT_EQ(info.ConnectOptions(), u"SQL_ATTR_LOGIN_TIMEOUT=5");
    EXPECT_EQ(Info(2, {}).ConnectOptions(), u"MYSQL_OPT_CONNECT_TIMEOUT=5");
    EXPECT_EQ(Info(3, {}).ConnectOptions(), u"connect_timeout=5");
}

TEST(SqlConnectionInfo, ControlCharactersAreRefusedBeforeConnecting) {
    // Line breaks, tab, NUL, DEL and the C1 next-line character must all be refused.
    const QString bad[] = {QStringLiteral("a\nb"),   QStringLiteral("a\rb"), QStringLiteral("a\tb"),
                           QString(QChar(0)) + u'x', QString(QChar(0x7f)),   QString(QChar(0x85))};
    for (const QString& value : bad) {
        for (int field = 0; field < 4; ++field) {
            auto info = Info(2, QStringLiteral("127.0.0.1"));
            // The pointer array lets one loop place each bad value in each of the four text fields
            // in turn.
            QString* values[] = {&info.Server, &info.Database, &info.UserName, &info.Password};
            *values[field] = value;
            TSqlConnection connection(info);
            try {
                connection.Open();
                ADD_FAILURE() << "accepted a control character in value " << field;
            } catch (const EKelvoraError& e) {
                EXPECT_EQ(e.Message(), TGLang::Current().sMsgSqlControlChar);
            }
        }
    }
    // Non-ASCII letters, spaces, semicolons and quotes pass Check.
    EXPECT_NO_THROW(
        Info(2, QStringLiteral("127.0.0.1"), QStringLiteral("用户"), QStringLiteral("p w;'\"")).Check());
}

// A server that accepts the connection and never answers: the drivers give
// up within their time-out instead of waiting for the operating system.
TEST(SqlConnection, AServerThatNeverAnswersTimesOut) {
    TSilentServer silent;
    ASSERT_GT(silent.Port(), 0);
    // Kinds 2 and 3 are the ones whose time-out options are tried against the silent server.
    for (int kind : {2, 3}) {
        auto info = Info(kind, QStringLiteral("127.0.0.1:") + QString::number(silent.Port()));
        TSqlConnection connection(info);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(connection.Open());
        // The 15-second bound leaves room above the five-second option while staying well short of
        // the system's own TCP wait.
        EXPECT_LT(timer.elapsed(), 15000) << "kind " << kind;
        EXPECT_FALSE(connection.LastError().contains(info.Password));
    }
}

TEST(SqlConnection, TheDriverMessageNeverCarriesThePassword) {
    // Connecting to port 1 on loopback is expected to fail quickly. The driver message must be
    // non-empty yet free of the password.
    auto info =
        Info(2, QStringLiteral("127.0.0.1:1"), QStringLiteral("kelvora"), QStringLiteral("secret-pw"));
    TSqlConnection connection(info);
    EXPECT_FALSE(connection.Open());
    EXPECT_FALSE(connection.LastError().isEmpty());
    EXPECT_FALSE(connection.LastError().contains(u"secret-pw"));
}

// An unreachable database: the token stays empty and does not knock again
// until a print run or a window clears the mark; the run reports it.
TEST(SqlConnection, ATokenDoesNotRetryAFailedConnectionUntilCleared) {
    // This test has no fixture, so it registers the data sources itself and uninstalls them at the
    // end.
    RegisterDataSources();
    TSilentServer silent;
    ASSERT_GT(silent.Port(), 0);
    auto label = TPrintTest::MakeSheet(30, 20, 1, 1);
    TLabelSql& sql = *label->LabelSql;
    sql.DriverID = TSqlConnectionInfo::MySql;
    sql.Server = QStringLiteral("127.0.0.1:") + QString::number(silent.Port());
    sql.SqlRead = {QStringLiteral("SELECT 1 AS code")};
    // The first lookup connects once and returns an empty value. The second returns empty without
    // connecting, because the failure is remembered.
    EXPECT_EQ(label->GetSqlFieldValue(QStringLiteral("code")), QString());
    EXPECT_EQ(silent.TakeConnections(), 1);
    EXPECT_EQ(label->GetSqlFieldValue(QStringLiteral("code")), QString());
    EXPECT_EQ(silent.TakeConnections(), 0);

    // ClearFailure drops the remembered failure, so the next lookup connects once more.
    TSqlSource::ClearFailure(*label);
    EXPECT_EQ(label->GetSqlFieldValue(QStringLiteral("code")), QString());
    EXPECT_EQ(silent.TakeConnections(), 1);

    auto probe = std::make_unique<TProbeItem>(label.get(), QStringLiteral("[#$code$#]"));
    label->AppendItem(std::move(probe));
    // Draining the counter here makes the count after the run that run's own.
    silent.TakeConnections();
    TPrintJob job(*label);
    job.UsePrinter(std::make_unique<TFakePrinter>());
    try {
        // The print run clears the mark itself, connects once and fails the job with the
        // connection message instead of printing an empty value.
        job.Print(1, 1, false, 0, QDateTime::currentDateTime());
        ADD_FAILURE() << "printed without its database";
    } catch (const EKelvoraError& e) {
        EXPECT_EQ(e.Message(), TGLang::Current().sMsgConnectToSqlError);
    }
    EXPECT_EQ(silent.TakeConnections(), 1);
    TDataSources::Install(nullptr);
}

} // namespace
