#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QSerialPort;

// A barcode scanner on a serial line. The port is read on the thread the
// object lives in (the UI thread of the production windows); the bytes are
// gathered until the line has been quiet for QuietMs, or MaxChunk bytes have
// come, and each such chunk is handed on as one scan.
class TSerialScanner : public QObject {
    Q_OBJECT
public:
    static constexpr int QuietMs = 100;
    static constexpr int MaxChunk = 2048;

    explicit TSerialScanner(QObject* parent = nullptr);
    ~TSerialScanner() override;

    // The names the settings offer: "COM1" .. "COM24".
    static QStringList PortNames();
    // The speeds the settings offer, fastest first.
    static QStringList Speeds();

    // The device the next Open uses: "/dev/ttyUSB0", a pseudo-terminal, ...
    void SetDevice(const QString& device);
    QString Device() const { return FDevice; }
    void SetBaud(int baud);
    int Baud() const { return FBaud; }

    // 8 data bits, no parity, 1 stop bit, XON/XOFF, no hardware handshake
    // and DTR/RTS held off. False with ErrorString() when the port cannot be
    // opened or set up; an open port is closed first.
    bool Open();
    // Drops bytes not yet handed on.
    void Close();
    bool IsOpen() const;
    QString ErrorString() const { return FError; }

signals:
    void Received(const QByteArray& chunk);

private:
    void ReadAvailable();
    void Flush();

    QSerialPort* FPort;
    QTimer FQuiet;
    QByteArray FPending;
    QString FDevice;
    int FBaud = 9600;
    QString FError;
};
