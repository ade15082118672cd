#pragma once

#include <QStringList>
#include <QTextStream>

// The printing verbs of the command line: print, preview, export and
// printers. Each returns the process exit code: 0 on success, 1 when the
// work failed (the message goes to err), 2 for a malformed command.
namespace TPrintCommand {
int Print(const QStringList& args, QTextStream& out, QTextStream& err);
int Preview(const QStringList& args, QTextStream& out, QTextStream& err);
int Export(const QStringList& args, QTextStream& out, QTextStream& err);
int Printers(const QStringList& args, QTextStream& out, QTextStream& err);
} // namespace TPrintCommand
