#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

// The print service: other programs print labels by sending one JSON object
// over TCP and reading one "OK," or "NG," text back.
//
// Connections are accepted and read on a network thread: an idle or slow
// client never holds up the others. Each complete request goes to one print
// thread, which owns the printers and the database connections and carries
// requests out one at a time, in arrival order. The designer's window and
// the headless "serve" verb drive the same object.
class TPrintService : public QObject {
    Q_OBJECT
public:
    struct TOptions {
        // 0 picks a free port (the tests); otherwise at least 1000.
        quint16 Port = 10086;
        QHostAddress Listen = QHostAddress::LocalHost;
        // Addresses and ranges ("10.0.0.0/8") whose connections are served;
        // any other peer is answered "NG," and logged.
        QStringList AllowedPeers = {QStringLiteral("127.0.0.1"), QStringLiteral("::1")};
        // Connections served at once; more wait in the listen queue.
        int MaxConnections = 32;
        // A request not complete by then is taken as it stands.
        int ReadTimeoutMs = 15000;
        // A longer request is answered with the format error.
        qint64 MaxRequestBytes = 1 << 20;
        // "Setting.ini", read again for every request.
        QString SettingsFile;
        // Lines also go to standard error (the headless service).
        bool LogToStderr = false;
    };

    explicit TPrintService(QObject* parent = nullptr);
    // Stops as Stop does.
    ~TPrintService() override;

    // Listens. Throws EKelvoraError: a port below 1000 ("端口号不能小于1000"),
    // an address list that does not parse, or the socket's own error (the
    // port is taken).
    void Start(const TOptions& options);
    // Stops listening and waits for the request in hand, whose label is
    // saved; requests not yet started are answered with an error. Closes
    // every connection.
    void Stop();
    bool IsListening() const;
    // The port listened on (the chosen one when the options gave 0).
    quint16 Port() const;

    // The options the application settings give.
    static TOptions OptionsFromSettings();

signals:
    // Every line of the service log, as "hh:mm:ss text". Also written to
    // the application log.
    void LogLine(const QString& line);
    void ListeningChanged(bool listening);
    // After each reply has been written (for the tests and the benchmark).
    void RequestServed();

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};
