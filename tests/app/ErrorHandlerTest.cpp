/*
 * Tests how the error handler turns errors into a shown text and an optional log line. Classify is
 * checked for each error kind, for errors from outside the program, and for messages whose UTF-8
 * bytes were read in the system code page. HandleException is checked end to end with a fixed
 * clock, a log file and a captured show function. It is also checked without a show function, in
 * which case the text goes to standard error. Tests that depend on the code page set it through
 * TCodePageGuard, which resets it when the test ends.
 */
#include "app/ErrorHandler.h"

#include "AppTestFiles.h"
#include "app/Log.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The shown text for a changed database row, used both in the table of cases and in the handled
// sequence.
const QString RowChanged = QStringLiteral("数据保存失败，其它用户已经更改了数据! 请刷新后再试！");

// The system code page for one test.
class TCodePageGuard {
public:
    // Sets the system code page for as long as the guard lives; the destructor sets it back to 0
    // so later tests start from the same state.
    explicit TCodePageGuard(int codePage) { TCodePage::SetSystemCodePage(codePage); }
    ~TCodePageGuard() { TCodePage::SetSystemCodePage(0); }
};

} // namespace

TEST(ErrorHandler, KnownKindsBecomeTheirTexts) {
    const TCodePageGuard cp(1252);
    struct TCase {
        TErrorKind Kind;
        const char* ClassName;
        const char* Message;
        QString Shown;
        bool Logged;
    };
    // Each row gives a kind, a class name and a message, with the expected shown text and whether
    // it is logged. The host-not-found, serial-port-open, row-changed and foreign-key kinds show a
    // fixed text and the rest show their message; only the last four rows are logged.
    const TCase cases[] = {
        {TErrorKind::SocketHostNotFound, "EIdSocketError", "Socket Error # 11001 Host not found.",
         QStringLiteral("服务器无法访问"), false},
        {TErrorKind::Socket, "EIdSocketError", "Connection refused", QStringLiteral("Connection refused"),
         false},
        {TErrorKind::HttpProtocol, "", "HTTP/1.1 500 Internal Server Error",
         QStringLiteral("HTTP/1.1 500 Internal Server Error"), false},
        {TErrorKind::SerialPortOpen, "ECommsError", "Error opening serial port /dev/ttyS0",
         QStringLiteral("打开串口失败"), false},
        {TErrorKind::DatabaseRowChanged, "EMySQLNativeException", "Row was changed", RowChanged, false},
        {TErrorKind::DatabaseForeignKey, "", "violation of FOREIGN KEY constraint",
         QStringLiteral("该记录已被使用，无法删除！"), false},
        {TErrorKind::SerialPort, "ECommsError", "Write timeout", QStringLiteral("Write timeout"), true},
        {TErrorKind::Database, "", "no such table: tb1", QStringLiteral("no such table: tb1"), true},
        {TErrorKind::General, "", "参数LOT不存在", QStringLiteral("参数LOT不存在"), true},
        {TErrorKind::File, "", "/x/Setting.ini: Permission denied",
         QStringLiteral("/x/Setting.ini: Permission denied"), true},
    };
    for (const TCase& c : cases) {
        const EKelvoraError error(QString::fromUtf8(c.Message), c.Kind, QString::fromLatin1(c.ClassName));
        const TErrorReport report = TErrorHandler::Classify(error);
        EXPECT_EQ(report.Shown, c.Shown) << c.Message;
        EXPECT_EQ(report.Logged, c.Logged) << c.Message;
        // A logged error writes its class name and its message as the two text columns.
        if (c.Logged) {
            EXPECT_EQ(report.LogText1, error.ClassName());
            EXPECT_EQ(report.LogText2, error.Message());
        }
    }
}

TEST(ErrorHandler, ForeignErrorsAreShownAsTheyAreAndLogged) {
    const TErrorReport report =
        TErrorHandler::Classify(QStringLiteral("std::runtime_error"), QStringLiteral("boom"));
    // An error of another type is shown as its message and logged under the type name given.
    EXPECT_EQ(report, (TErrorReport{"boom", true, "std::runtime_error", "boom"}));
}

TEST(ErrorHandler, RedecodingRestoresUtf8ReadAsTheSystemCodePage) {
    const TCodePageGuard cp(1252);
    const QString original = QStringLiteral("连接失败: Größe");
    // Decoding the UTF-8 bytes as code page 1252 gives a garbled text, different from the
    // original, which Redecode must turn back into the original.
    const QString misread = TCodePage::ToUnicode(original.toUtf8(), 1252);
    ASSERT_NE(misread, original);
    EXPECT_EQ(TErrorHandler::Redecode(misread), original);
    // Socket and HTTP errors show their message after it has been redecoded.
    EXPECT_EQ(TErrorHandler::Classify(EKelvoraError(misread, TErrorKind::Socket)).Shown, original);
    EXPECT_EQ(TErrorHandler::Classify(EKelvoraError(misread, TErrorKind::HttpProtocol)).Shown, original);
    // Plain ASCII is unchanged.
    EXPECT_EQ(TErrorHandler::Redecode(QStringLiteral("Host unreachable")), u"Host unreachable");
}

TEST(ErrorHandler, HandlingLogsUnknownErrorsAndShowsTheText) {
    // The fixed clock makes every log line start with the same time of day.
    TClock::SetSource([] { return QDateTime(QDate(2024, 1, 2), QTime(13, 14, 15)); });
    TLog log;
    TErrorHandler handler(&log);
    QStringList shown;
    handler.SetShowMessage([&shown](const QString& text) { shown << text; });

    handler.HandleException(EKelvoraError(QStringLiteral("x"), TErrorKind::SerialPortOpen));
    // A serial-port-open error is only shown, and no log file exists until the first error that is
    // logged.
    EXPECT_FALSE(QFileInfo::exists(log.GetFileName()));

    handler.HandleException(EKelvoraError(QStringLiteral("Write timeout"), TErrorKind::SerialPort,
                                          QStringLiteral("ECommsError")));
    handler.HandleException(std::make_exception_ptr(std::runtime_error("disk full")));
    handler.HandleException(
        std::make_exception_ptr(EKelvoraError(QStringLiteral("y"), TErrorKind::DatabaseRowChanged)));
    // An exception of no known type is shown as the generic text and logged with an unknown class
    // name.
    handler.HandleException(std::make_exception_ptr(42));

    EXPECT_EQ(shown,
              QStringList({"打开串口失败", "Write timeout", "disk full", RowChanged, "unknown error"}));
    // The log starts with the three bytes shown, then holds one line per logged error: time, class
    // name and message, separated by tabs and ending in CR LF. The two errors with fixed texts are
    // not there.
    EXPECT_EQ(ReadBytes(log.GetFileName()), "\xEF\xBB\xBF"
                                            "13:14:15\tECommsError\tWrite timeout\r\n"
                                            "13:14:15\tstd::runtime_error\tdisk full\r\n"
                                            "13:14:15\tunknown\tunknown error\r\n");
}

TEST(ErrorHandler, WithoutAShowFunctionTheTextGoesToStderr) {
    TErrorHandler handler;
    ::testing::internal::CaptureStderr();
    // This overload takes the class name and the message directly.
    handler.HandleException(QStringLiteral("EFoo"), QStringLiteral("标签文件损坏"));
    // The text is written as UTF-8, followed by a newline.
    EXPECT_EQ(QString::fromUtf8(::testing::internal::GetCapturedStderr()), u"标签文件损坏\n");
}
