/*
 * Turns an error into a TErrorReport and acts on it. Classify maps the known EKelvoraError kinds
 * to fixed or re-decoded texts; every other kind goes to the class-name overload, which both shows
 * and logs. Apply writes the log line only when the report asks for it and a log exists, then
 * passes the text to the installed show function or to stderr. HandleException on an exception_ptr
 * rethrows it to tell our errors, standard exceptions and anything else apart, and each then takes
 * the same Classify-then-Apply path.
 */
#include "app/ErrorHandler.h"

#include "app/Log.h"
#include "platform/CodePage.h"
#include "platform/KelvoraError.h"

#include <QTextStream>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

void PrintToStderr(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
}

QString TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the unique_ptr frees it with std::free. On failure
    // status is non-zero and the mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

TErrorReport Shown(QString text) {
    return {std::move(text), false, {}, {}};
}

} // namespace

TErrorReport TErrorHandler::Classify(const EKelvoraError& error) {
    switch (error.Kind()) {
    case TErrorKind::SocketHostNotFound:
        return Shown(QStringLiteral("服务器无法访问"));
    case TErrorKind::Socket:
    case TErrorKind::HttpProtocol:
        // These messages are re-decoded, not replaced, so the server's own text still reaches the
        // user.
        return Shown(Redecode(error.Message()));
    case TErrorKind::SerialPortOpen:
        return Shown(QStringLiteral("打开串口失败"));
    case TErrorKind::DatabaseRowChanged:
        return Shown(QStringLiteral("数据保存失败，其它用户已经更改了数据! 请刷新后再试！"));
    case TErrorKind::DatabaseForeignKey:
        return Shown(QStringLiteral("该记录已被使用，无法删除！"));
    default:
        return Classify(error.ClassName(), error.Message());
    }
}

TErrorReport TErrorHandler::Classify(const QString& className, const QString& message) {
    return {message, true, className, message};
}

QString TErrorHandler::Redecode(const QString& message) {
    return QString::fromUtf8(TCodePage::FromUnicode(message, TCodePage::SystemCodePage()));
}

TErrorHandler::TErrorHandler(TLog* log) : FLog(log) {}

void TErrorHandler::SetShowMessage(TShowMessage show) {
    FShowMessage = std::move(show);
}

void TErrorHandler::Apply(const TErrorReport& report) const {
    if (report.Logged && FLog)
        FLog->WriteString(report.LogText1, report.LogText2);
    if (FShowMessage)
        FShowMessage(report.Shown);
    else
        PrintToStderr(report.Shown);
}

void TErrorHandler::HandleException(std::exception_ptr error) const {
    // A null pointer holds no exception, and rethrowing it is undefined behaviour.
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const EKelvoraError& e) {
        HandleException(e);
    } catch (const std::exception& e) {
        HandleException(TypeName(typeid(e)), QString::fromUtf8(e.what()));
    } catch (...) {
        HandleException(QStringLiteral("unknown"), QStringLiteral("unknown error"));
    }
}
