#pragma once

#include <QStringList>
#include <QTextStream>

// The print service without a display: "serve [--port N] [--listen ADDRESS]".
// Listens with the application's service settings, the flags overriding the
// port and the listening address, and logs to the application log and to
// standard error. SIGTERM or SIGINT stops it: the request in hand finishes
// and its label is saved. Returns 0 after such a stop, 1 when the service
// cannot start, 2 for a malformed command.
namespace TServeCommand {
int Run(const QStringList& args, QTextStream& out, QTextStream& err);
} // namespace TServeCommand
