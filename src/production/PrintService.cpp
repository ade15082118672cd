#include "production/PrintService.h"

#include "app/GLang.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "app/Log.h"
#include "platform/KelvoraError.h"
#include "production/ServiceRequest.h"

#include <QFile>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// A log line keeps this many characters; the rest is only counted.
constexpr qsizetype LoggedChars = 4096;

// What tells one state of a file from another: the file itself, its size and
// the times of its last change, to the nanosecond. Empty when it cannot be
// read.
QByteArray FileStamp(const QString& fileName) {
    struct stat info {};
    if (fileName.isEmpty() || ::stat(QFile::encodeName(fileName).constData(), &info) != 0)
        return {};
    const long long parts[] = {(long long)info.st_dev,          (long long)info.st_ino,
                               (long long)info.st_size,         (long long)info.st_mtim.tv_sec,
                               (long long)info.st_mtim.tv_nsec, (long long)info.st_ctim.tv_sec,
                               (long long)info.st_ctim.tv_nsec};
    return QByteArray(reinterpret_cast<const char*>(parts), sizeof parts);
}
// After the size cap was passed the client may still be sending: its reply
// is followed by a half close, and what it sends meanwhile is read and
// dropped for this long so that the reply is not lost to a reset.
constexpr int LingerMs = 2000;
// Stop waits this long for the last replies to leave.
constexpr int FlushMs = 2000;

QString Text(QStringView key) {
    return TGLang::Current().Text(u"FmPrintServer", key);
}

QString StartLine() {
    return QStringLiteral("idServerExecute start--------------------");
}

QString EndLine() {
    return QStringLiteral("idServerExecute end--------------------");
}

// An IPv4 peer reached over an IPv6 socket compares as IPv4.
QHostAddress Plain(const QHostAddress& address) {
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    return mapped ? QHostAddress(v4) : address;
}

struct TPeerRange {
    QHostAddress Network;
    int Prefix = 0;
};

std::vector<TPeerRange> ParsePeers(const QStringList& entries) {
    std::vector<TPeerRange> ranges;
    for (const QString& raw : entries) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        // A plain address stands for itself alone.
        QString subnet = entry;
        if (!entry.contains(u'/'))
            subnet += entry.contains(u':') ? QStringLiteral("/128") : QStringLiteral("/32");
        auto [network, prefix] = QHostAddress::parseSubnet(subnet);
        if (network.isNull() || prefix < 0)
            throw EKelvoraError(
                QStringLiteral("The allowed peer \"%1\" is neither an address nor a range").arg(entry));
        // "::ffff:10.0.0.0/104" is the IPv4 range 10.0.0.0/8.
        bool mapped = false;
        const quint32 v4 = network.toIPv4Address(&mapped);
        if (mapped && network.protocol() == QAbstractSocket::IPv6Protocol && prefix >= 96) {
            network = QHostAddress(v4);
            prefix -= 96;
        }
        ranges.push_back({network, prefix});
    }
    return ranges;
}

// Whether the text, trimmed, ends with "}". Only the end decides, so the
// bytes are decoded backwards in small pieces until a non-blank shows.
bool EndsWithBrace(const QByteArray& bytes) {
    qsizetype end = bytes.size();
    while (end > 0) {
        qsizetype start = std::max<qsizetype>(0, end - 64);
        while (start > 0 && (uchar(bytes[start]) & 0xC0) == 0x80)
            --start;
        const QString piece = QString::fromUtf8(bytes.constData() + start, end - start);
        for (qsizetype i = piece.size(); i-- > 0;)
            if (!piece[i].isSpace())
                return piece[i] == u'}';
        end = start;
    }
    return false;
}

// The request as the log shows it: decoding stops well after the cut.
QString Shown(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes.left(LoggedChars * 4)).trimmed();
    if (bytes.size() > LoggedChars * 4)
        text += QStringLiteral("... (%1 bytes)").arg(bytes.size());
    return text;
}

// A complete request on its way to the print thread.
struct TJob {
    quint64 Id = 0;
    QString Peer;
    QByteArray Bytes;
    bool TimedOut = false;
};

} // namespace

struct TPrintService::TImpl {
    explicit TImpl(TPrintService* owner) : Owner(owner) {}

    // The network side: everything here belongs to the network thread.
    struct TConnection {
        QTcpSocket* Socket = nullptr;
        QTimer* Timer = nullptr;
        QString Peer;
        QByteArray Bytes;
        bool Handed = false;  // the request went to the print thread
        bool Replied = false; // the reply is written or on its way out
    };

    TPrintService* const Owner;
    TOptions Options;
    std::vector<TPeerRange> Peers;

    QThread NetThread;
    QThread PrintThread;
    QObject* Net = nullptr;    // lives in NetThread; parent of the server
    QObject* Worker = nullptr; // lives in PrintThread
    QTcpServer* Server = nullptr;
    std::map<quint64, TConnection> Connections;
    quint64 NextId = 1;
    // False from the start of Stop: no more accepting, and no disconnection
    // lines for the connections Stop closes.
    bool Serving = true;

    // Answers that wait for their document to be out.
    std::mutex PendingMutex;
    std::condition_variable PendingChanged;
    int Pending = 0;

    // Handed from the network thread to the print thread, in arrival order.
    std::mutex QueueMutex;
    std::deque<TJob> Queue;
    bool AcceptJobs = false;

    // The print thread's copy of the settings and the state of the file it
    // was read from.
    TServiceSettings Settings;
    QByteArray SettingsStamp;

    std::atomic<bool> Listening{false};
    std::atomic<quint16> ListenPort{0};

    // Any thread.
    void Log(QString text) const {
        // A request may carry long values, and the request logs its members.
        if (text.size() > LoggedChars)
            text = text.left(LoggedChars) + QStringLiteral("... (%1 characters)").arg(text.size());
        if (TLog* log = TKelvoraApp::Log())
            log->WriteString(text);
        const QString line = QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + u' ' + text;
        if (Options.LogToStderr) {
            const QByteArray bytes = line.toUtf8() + '\n';
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        }
        emit Owner->LogLine(line);
    }

    bool Allowed(const QHostAddress& peer) const {
        for (const TPeerRange& range : Peers)
            if (peer.isInSubnet(range.Network, range.Prefix))
                return true;
        return false;
    }

    // Network thread ------------------------------------------------------

    void AcceptPending() {
        while (Server && Server->isListening() && qsizetype(Connections.size()) < Options.MaxConnections &&
               Server->hasPendingConnections())
            Accept(Server->nextPendingConnection());
        if (!Server || !Server->isListening())
            return;
        if (qsizetype(Connections.size()) >= Options.MaxConnections)
            Server->pauseAccepting();
        else
            Server->resumeAccepting();
    }

    void Accept(QTcpSocket* socket) {
        const quint64 id = NextId++;
        const QHostAddress address = Plain(socket->peerAddress());
        TConnection& connection = Connections[id];
        connection.Socket = socket;
        connection.Peer = address.toString();
        Log(Text(u"sMsgClient") + u' ' + connection.Peer + u' ' + Text(u"sMsgConnected"));

        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, id] { Closed(id); });
        if (!Allowed(address)) {
            Log(Text(u"sMsgClient") + u' ' + connection.Peer + QStringLiteral(": ") +
                Text(u"sMsgPeerRefused"));
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
            Reply(id, TServiceReply::Bad(Text(u"sMsgPeerRefused")), true);
            return;
        }
        connection.Timer = new QTimer(socket);
        connection.Timer->setSingleShot(true);
        QObject::connect(connection.Timer, &QTimer::timeout, socket, [this, id] { TimedOut(id); });
        connection.Timer->start(Options.ReadTimeoutMs);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, id] { Read(id); });
        // Bytes may have come with the connection itself.
        if (socket->bytesAvailable() > 0)
            Read(id);
    }

    void Read(quint64 id) {
        auto it = Connections.find(id);
        if (it == Connections.end())
            return;
        TConnection& connection = it->second;
        if (connection.Handed || connection.Replied) {
            connection.Socket->readAll();
            return;
        }
        connection.Bytes += connection.Socket->readAll();
        if (connection.Bytes.size() > Options.MaxRequestBytes) {
            // Never parsed: answered at once.
            Log(Text(u"sMsgRecv") + u' ' + connection.Peer + u':' + Shown(connection.Bytes));
            const TServiceReply reply = TServiceReply::Bad(Text(u"sMsgFormatError"));
            Log(reply.Text);
            connection.Bytes.clear();
            Reply(id, reply, true);
        } else if (EndsWithBrace(connection.Bytes)) {
            Hand(id, false);
        }
    }

    void TimedOut(quint64 id) {
        auto it = Connections.find(id);
        if (it != Connections.end() && !it->second.Handed && !it->second.Replied)
            Hand(id, true);
    }

    void Hand(quint64 id, bool timedOut) {
        TConnection& connection = Connections.at(id);
        connection.Handed = true;
        if (connection.Timer)
            connection.Timer->stop();
        {
            std::lock_guard lock(QueueMutex);
            if (AcceptJobs) {
                Queue.push_back({id, connection.Peer, std::exchange(connection.Bytes, {}), timedOut});
                QMetaObject::invokeMethod(
                    Worker, [this] { ServeNext(); }, Qt::QueuedConnection);
                return;
            }
        }
        Reply(id, TServiceReply::Bad(Text(u"sMsgServiceStopped")), false);
    }

    // Writes the reply; the connection closes once it is out.
    void Reply(quint64 id, const TServiceReply& reply, bool linger) {
        auto it = Connections.find(id);
        if (it == Connections.end() || it->second.Replied)
            return;
        TConnection& connection = it->second;
        connection.Replied = true;
        if (connection.Timer)
            connection.Timer->stop();
        QTcpSocket* socket = connection.Socket;
        socket->write(reply.Wire());
        if (!linger) {
            socket->disconnectFromHost();
            return;
        }
        // Half close once the reply is out, read and drop what still comes,
        // and give up on a client that never closes.
        const auto halfClose = [socket] {
            if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
                ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, halfClose);
        socket->flush();
        halfClose();
        QTimer::singleShot(LingerMs, socket, [socket] { socket->abort(); });
    }

    void Closed(quint64 id) {
        auto it = Connections.find(id);
        if (it == Connections.end())
            return;
        const bool replied = it->second.Replied;
        QTcpSocket* socket = it->second.Socket;
        if (Serving)
            Log(Text(u"sMsgClient") + u' ' + it->second.Peer + u' ' + Text(u"sMsgDisConnected"));
        Connections.erase(it);
        socket->deleteLater();
        if (replied)
            emit Owner->RequestServed();
        if (Serving)
            AcceptPending();
    }

    // Print thread --------------------------------------------------------

    void ServeNext() {
        TJob job;
        {
            std::lock_guard lock(QueueMutex);
            if (Queue.empty())
                return;
            job = std::move(Queue.front());
            Queue.pop_front();
        }
        const TServiceReply reply = Serve(job);
        if (reply.Ok && reply.Finishing.isValid()) {
            // The PDF printer writes the last document on a thread of its
            // own: this thread goes on with the next request meanwhile, and
            // the answer goes out once the document is.
            {
                std::lock_guard lock(PendingMutex);
                ++Pending;
            }
            QFuture<QString> finishing = reply.Finishing;
            finishing.then(Net, [this, id = job.Id, reply](const QString& error) {
                Log(error.isEmpty() ? reply.Text : error);
                Log(EndLine());
                Reply(id, error.isEmpty() ? reply : TServiceReply::Bad(error), false);
                std::lock_guard lock(PendingMutex);
                --Pending;
                PendingChanged.notify_all();
            });
            return;
        }
        Log(EndLine());
        QMetaObject::invokeMethod(
            Net, [this, id = job.Id, reply] { Reply(id, reply, false); }, Qt::QueuedConnection);
    }

    // The settings as the file holds them now: read again whenever the file
    // was written or replaced since the last request, so a change to the
    // short names counts from the next request on.
    const TServiceSettings& CurrentSettings() {
        const QByteArray stamp = FileStamp(Options.SettingsFile);
        if (stamp.isEmpty() || stamp != SettingsStamp) {
            Settings = TServiceSettings::Read(Options.SettingsFile);
            SettingsStamp = stamp;
        }
        return Settings;
    }

    TServiceReply Serve(const TJob& job) {
        // The designer takes the same lock around its own printing.
        TGSET* set = TKelvoraApp::GSet();
        QMutexLocker lock(set ? &set->PrintServiceLock() : nullptr);
        Log(StartLine());
        if (job.TimedOut)
            Log(Text(u"sMsgReadTimeout"));
        Log(Text(u"sMsgRecv") + u' ' + job.Peer + u':' + Shown(job.Bytes));
        TServiceReply reply;
        // The request logs the errors it meets; the ones it answers without
        // logging (a format error, no FILE_NAME) are logged here.
        QString last;
        try {
            reply = TServiceRequest::Run(
                job.Bytes, CurrentSettings(),
                [this, &last](const QString& line) {
                    last = line;
                    Log(line);
                },
                true);
        } catch (const EKelvoraError& e) {
            reply = TServiceReply::Bad(e.Message());
        } catch (const std::exception& e) {
            reply = TServiceReply::Bad(QString::fromLocal8Bit(e.what()));
        }
        if (!reply.Ok && reply.Text != last)
            Log(reply.Text);
        return reply;
    }
};

TPrintService::TPrintService(QObject* parent) : QObject(parent), F(std::make_unique<TImpl>(this)) {}

TPrintService::~TPrintService() {
    Stop();
}

void TPrintService::Start(const TOptions& options) {
    Stop();
    if (options.Port != 0 && options.Port < 1000)
        throw EKelvoraError(Text(u"sMsgPort1000"));
    F->Peers = ParsePeers(options.AllowedPeers);
    F->Options = options;
    F->Options.MaxConnections = std::max(1, options.MaxConnections);
    F->Serving = true;
    {
        std::lock_guard lock(F->QueueMutex);
        F->Queue.clear();
        F->AcceptJobs = true;
    }

    F->Net = new QObject;
    F->Net->moveToThread(&F->NetThread);
    connect(&F->NetThread, &QThread::finished, F->Net, &QObject::deleteLater);
    F->Worker = new QObject;
    F->Worker->moveToThread(&F->PrintThread);
    connect(&F->PrintThread, &QThread::finished, F->Worker, &QObject::deleteLater);
    F->NetThread.setObjectName(QStringLiteral("print service network"));
    F->PrintThread.setObjectName(QStringLiteral("print service requests"));
    F->NetThread.start();
    F->PrintThread.start();

    QString error;
    QMetaObject::invokeMethod(
        F->Net,
        [this, &error] {
            F->Server = new QTcpServer(F->Net);
            // The cap is kept by pausing; the listen queue holds the rest.
            F->Server->setMaxPendingConnections(F->Options.MaxConnections);
            QObject::connect(F->Server, &QTcpServer::newConnection, F->Server,
                             [this] { F->AcceptPending(); });
            if (F->Server->listen(F->Options.Listen, F->Options.Port)) {
                F->ListenPort = F->Server->serverPort();
                F->Listening = true;
            } else {
                error = QStringLiteral("%1 port %2: %3")
                            .arg(F->Options.Listen.toString())
                            .arg(F->Options.Port)
                            .arg(F->Server->errorString());
            }
        },
        Qt::BlockingQueuedConnection);
    if (!F->Listening) {
        Stop();
        throw EKelvoraError(error);
    }
    emit ListeningChanged(true);
}

void TPrintService::Stop() {
    if (!F->Net)
        return;
    const bool wasListening = F->Listening;
    // No new connections, and no disconnection lines for the ones closed here.
    QMetaObject::invokeMethod(
        F->Net,
        [this] {
            F->Serving = false;
            if (F->Server)
                F->Server->close();
        },
        Qt::BlockingQueuedConnection);
    F->Listening = false;

    // Requests not started yet are answered; the one in hand finishes (its
    // label saved) before the print thread ends.
    std::deque<TJob> dropped;
    {
        std::lock_guard lock(F->QueueMutex);
        F->AcceptJobs = false;
        dropped.swap(F->Queue);
    }
    F->PrintThread.quit();
    F->PrintThread.wait();
    F->Worker = nullptr;
    // Answers waiting for their document go out first.
    {
        std::unique_lock lock(F->PendingMutex);
        F->PendingChanged.wait(lock, [this] { return F->Pending == 0; });
    }

    // The reply of the last request was queued before the print thread
    // ended, so it goes out before the rest are answered and closed.
    QMetaObject::invokeMethod(
        F->Net,
        [this, &dropped] {
            const TServiceReply stopped = TServiceReply::Bad(Text(u"sMsgServiceStopped"));
            for (const TJob& job : dropped)
                F->Reply(job.Id, stopped, false);
            // Replying may close a connection at once, which drops it from
            // the map: walk a copy.
            std::vector<std::pair<quint64, QPointer<QTcpSocket>>> open;
            for (const auto& [id, connection] : F->Connections)
                open.emplace_back(id, connection.Socket);
            for (const auto& [id, socket] : open)
                F->Reply(id, stopped, false);
            for (const auto& [id, socket] : open)
                while (socket && socket->state() != QAbstractSocket::UnconnectedState &&
                       socket->bytesToWrite() > 0 && socket->waitForBytesWritten(FlushMs)) {
                }
            for (const auto& [id, socket] : open)
                if (socket)
                    socket->abort();
            F->Connections.clear();
            F->Server = nullptr;
        },
        Qt::BlockingQueuedConnection);
    F->NetThread.quit();
    F->NetThread.wait();
    F->Net = nullptr;
    F->ListenPort = 0;
    if (wasListening)
        emit ListeningChanged(false);
}

bool TPrintService::IsListening() const {
    return F->Listening;
}

quint16 TPrintService::Port() const {
    return F->ListenPort;
}

TPrintService::TOptions TPrintService::OptionsFromSettings() {
    TOptions options;
    if (const TGSET* set = TKelvoraApp::GSet()) {
        options.Port = quint16(set->SvrPort);
        options.Listen = QHostAddress(set->SvrListen);
        options.AllowedPeers = set->SvrAllowedPeers;
        options.MaxConnections = set->SvrMaxConnections;
        options.SettingsFile = set->sFileName;
    }
    return options;
}
