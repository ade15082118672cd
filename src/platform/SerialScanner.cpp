/*
 * Reads a serial barcode scanner and cuts its byte stream into scans. The constructor wires the
 * port's readyRead to ReadAvailable and the single-shot quiet timer to Flush. ReadAvailable
 * appends to a pending buffer and emits full MaxChunk pieces at once. Flush emits whatever is left
 * once no bytes have come for QuietMs. Open takes the device and speed set beforehand, and Close
 * stops the timer and discards pending bytes, so no part of a scan is emitted after closing.
 */
#include "platform/SerialScanner.h"

#include <QSerialPort>
#include <utility>

TSerialScanner::TSerialScanner(QObject* parent) : QObject(parent), FPort(new QSerialPort(this)) {
    FQuiet.setSingleShot(true);
    FQuiet.setInterval(QuietMs);
    connect(&FQuiet, &QTimer::timeout, this, &TSerialScanner::Flush);
    connect(FPort, &QSerialPort::readyRead, this, &TSerialScanner::ReadAvailable);
}

TSerialScanner::~TSerialScanner() {
    Close();
}

// A fixed list built without asking the system which ports exist.
QStringList TSerialScanner::PortNames() {
    QStringList names;
    for (int i = 1; i <= 24; ++i)
        names << QStringLiteral("COM%1").arg(i);
    return names;
}

QStringList TSerialScanner::Speeds() {
    return {QStringLiteral("115200"), QStringLiteral("57600"), QStringLiteral("38400"),
            QStringLiteral("19200"), QStringLiteral("9600")};
}

void TSerialScanner::SetDevice(const QString& device) {
    FDevice = device;
}

void TSerialScanner::SetBaud(int baud) {
    FBaud = baud;
}

bool TSerialScanner::Open() {
    // Closing first drops any bytes still buffered from the previous device.
    Close();
    FError.clear();
    FPort->setPortName(FDevice);
    if (!FPort->open(QIODevice::ReadOnly)) {
        FError = FPort->errorString();
        return false;
    }
    // The && chain stops at the first setter that fails, so errorString describes that setter; the
    // port is then closed again and IsOpen is false.
    const bool lineSet = FPort->setBaudRate(FBaud) && FPort->setDataBits(QSerialPort::Data8) &&
                         FPort->setParity(QSerialPort::NoParity) &&
                         FPort->setStopBits(QSerialPort::OneStop) &&
                         FPort->setFlowControl(QSerialPort::SoftwareControl);
    if (!lineSet) {
        FError = FPort->errorString();
        FPort->close();
        return false;
    }
    // Adapters and pseudo-terminals without modem lines refuse these; the
    // scanner does not need them, so a refusal is no failure.
    FPort->setDataTerminalReady(false);
    FPort->setRequestToSend(false);
    // The DTR and RTS results are ignored, and clearing keeps a refusal from lingering as the
    // port's error.
    FPort->clearError();
    return true;
}

void TSerialScanner::Close() {
    FQuiet.stop();
    FPending.clear();
    if (FPort->isOpen())
        FPort->close();
}

bool TSerialScanner::IsOpen() const {
    return FPort->isOpen();
}

void TSerialScanner::ReadAvailable() {
    FPending += FPort->readAll();
    // With 5000 bytes pending, two 2048-byte chunks go out at once and 904 bytes wait for the
    // quiet timer.
    while (FPending.size() >= MaxChunk) {
        const QByteArray chunk = FPending.left(MaxChunk);
        FPending.remove(0, MaxChunk);
        emit Received(chunk);
        // A receiver may close the port while handling the chunk.
        if (!FPort->isOpen())
            return;
    }
    // Restarting on every read makes the 100 ms count from the last bytes received.
    if (FPending.isEmpty())
        FQuiet.stop();
    else
        FQuiet.start();
}

void TSerialScanner::Flush() {
    if (FPending.isEmpty())
        return;
    // Emptying the buffer before the emit means a receiver that closes the port or reads again
    // does not see this chunk twice.
    const QByteArray chunk = std::exchange(FPending, QByteArray());
    emit Received(chunk);
}
