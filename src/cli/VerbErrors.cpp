/*
 * Reports a verb's failures and warnings. Each message goes to the verb's error stream and, when
 * the application has a log, to that log with the verb's name. The exception overload runs the
 * error through a TErrorHandler whose show-message callback captures the text instead of showing
 * it, then hands that text to the message overload.
 */
#include "cli/VerbErrors.h"

#include "app/ErrorHandler.h"
#include "app/KelvoraApp.h"
#include "app/Log.h"

namespace TVerbErrors {
void Report(const QString& verb, std::exception_ptr error, QTextStream& err) {
    TErrorHandler handler(TKelvoraApp::Log());
    QString shown;
    // If the handler shows no message, shown stays empty and an empty line is written.
    handler.SetShowMessage([&shown](const QString& text) { shown = text; });
    handler.HandleException(error);
    Report(verb, shown, err);
}

void Report(const QString& verb, const QString& message, QTextStream& err) {
    err << message << Qt::endl;
    // Without a log, the message goes only to the stream.
    if (TLog* log = TKelvoraApp::Log())
        log->WriteString(QStringLiteral("%1 failed: %2").arg(verb, message));
}

void Warn(const QString& verb, const QStringList& warnings, QTextStream& err) {
    for (const QString& warning : warnings) {
        err << "Warning: " << warning << Qt::endl;
        if (TLog* log = TKelvoraApp::Log())
            log->WriteString(QStringLiteral("%1 warning: %2").arg(verb, warning));
    }
}
} // namespace TVerbErrors
