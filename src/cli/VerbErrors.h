#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <exception>

// How a verb reports a failure: the application's error handler makes the
// text (known kinds become their fixed texts), which goes to the verb's
// error stream, and the log gets a line naming the verb, so that a failure
// of a headless run can be found afterwards.
namespace TVerbErrors {
void Report(const QString& verb, std::exception_ptr error, QTextStream& err);
// A failure that is no exception: a message of the verb's own.
void Report(const QString& verb, const QString& message, QTextStream& err);
// What the verb went on despite (a label that loaded with load notes): each
// to the error stream and the log, without failing the verb.
void Warn(const QString& verb, const QStringList& warnings, QTextStream& err);
} // namespace TVerbErrors
