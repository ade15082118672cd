/*
 * Runs the print service without a display until SIGTERM or SIGINT. Parse starts from the settings
 * and overrides them with the flags. Run installs TStopSignals, starts the service and blocks in
 * the Qt event loop. On a signal, the handler writes a byte into SignalPair, and the notifier on
 * the other end drains it and calls quit, so exec returns and Run stops the service. SignalPair is
 * file-level state shared by the handler and TStopSignals, so a second TStopSignals alive at the
 * same time would overwrite it.
 */
#include "cli/ServeCommand.h"

#include "platform/KelvoraError.h"
#include "production/PrintService.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler only writes a byte into this pair; the event loop
// reads it on the other end. Nothing else is safe inside a handler.
int SignalPair[2] = {-1, -1};

extern "C" void OnStopSignal(int) {
    // errno is saved and restored because write may change it while the interrupted code may still
    // be reading errno.
    const int saved = errno;
    const char byte = 1;
    // The socket is non-blocking, so a full buffer makes this write fail instead of blocking
    // inside the handler; the result is ignored because one pending byte is enough to stop.
    [[maybe_unused]] const ssize_t written = ::write(SignalPair[0], &byte, 1);
    errno = saved;
}

// Routes SIGTERM and SIGINT to QCoreApplication::quit for its lifetime.
class TStopSignals {
public:
    TStopSignals() {
        // CLOEXEC keeps both ends out of child processes. Non-blocking mode is needed both by the
        // handler's write and by the drain loop, which ends only when read fails.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, SignalPair) != 0)
            throw EKelvoraError(QStringLiteral("Cannot watch for the stop signals: %1").arg(errno));
        FNotifier = std::make_unique<QSocketNotifier>(SignalPair[1], QSocketNotifier::Read);
        QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [] {
            char bytes[16];
            // Every pending byte is read so that several signals do not keep the notifier firing;
            // the loop ends when read returns 0 or -1.
            while (::read(SignalPair[1], bytes, sizeof bytes) > 0) {
            }
            QCoreApplication::quit();
        });
        struct sigaction action = {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, &FOldTerm);
        ::sigaction(SIGINT, &action, &FOldInt);
    }
    // The previous handlers are restored before the sockets close, so a late signal cannot write
    // to a closed or reused descriptor; the notifier is deleted before the socket it watches is
    // closed.
    ~TStopSignals() {
        ::sigaction(SIGTERM, &FOldTerm, nullptr);
        ::sigaction(SIGINT, &FOldInt, nullptr);
        FNotifier.reset();
        ::close(SignalPair[0]);
        ::close(SignalPair[1]);
        SignalPair[0] = SignalPair[1] = -1;
    }
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> FNotifier;
    struct sigaction FOldTerm = {};
    struct sigaction FOldInt = {};
};

// Returns nothing for an odd argument count, an unknown flag, a port that is not a number or is
// above 65535, or an address that does not parse; for example "--port 70000" yields nothing and
// Run exits with 2.
std::optional<TPrintService::TOptions> Parse(const QStringList& args) {
    TPrintService::TOptions options = TPrintService::OptionsFromSettings();
    // Flags come in pairs: the name, then its value.
    if (args.size() % 2 != 0)
        return std::nullopt;
    for (qsizetype i = 0; i < args.size(); i += 2) {
        const QString& value = args[i + 1];
        if (args[i] == u"--port") {
            bool ok = false;
            const uint port = value.toUInt(&ok);
            if (!ok || port > 65535)
                return std::nullopt;
            options.Port = quint16(port);
        } else if (args[i] == u"--listen") {
            const QHostAddress address(value);
            if (address.isNull())
                return std::nullopt;
            options.Listen = address;
        } else {
            return std::nullopt;
        }
    }
    // Logging to standard error is forced on whatever the settings say.
    options.LogToStderr = true;
    return options;
}

} // namespace

namespace TServeCommand {

int Run(const QStringList& args, QTextStream& out, QTextStream& err) {
    const std::optional<TPrintService::TOptions> options = Parse(args);
    if (!options) {
        err << "Usage: kelvora serve [--port N] [--listen ADDRESS]" << Qt::endl;
        return 2;
    }
    TPrintService service;
    // Watching before listening: a stop signal that comes at once still
    // lets the service close cleanly.
    TStopSignals stopSignals;
    try {
        service.Start(*options);
    } catch (const EKelvoraError& e) {
        err << e.Message() << Qt::endl;
        return 1;
    }
    out << "Listening on " << options->Listen.toString() << " port " << service.Port() << Qt::endl;
    // Blocks until the notifier's handler calls quit.
    QCoreApplication::exec();
    service.Stop();
    out << "Stopped" << Qt::endl;
    return 0;
}

} // namespace TServeCommand
