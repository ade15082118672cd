#pragma once

#include <QString>
#include <exception>
#include <string>

// What kind of failure an error reports. The application's error handler
// chooses the text a user sees by it.
enum class TErrorKind {
    General,
    SocketHostNotFound, // a TCP or HTTP client could not resolve its server
    Socket,             // any other TCP or HTTP client connection failure
    HttpProtocol,       // an HTTP server answered with an error
    SerialPortOpen,     // a serial port could not be opened
    SerialPort,         // any other serial-port failure
    DatabaseRowChanged, // a row was changed by someone else before our update
    DatabaseForeignKey, // a delete was refused because the row is referenced
    Database,           // any other database failure
    Conversion,         // a text could not be converted to the value it should hold
    File,               // a file could not be read or written
};

// An error that must reach the user, carrying the message text to show. Model
// operations report bad input by result; this is for what a caller cannot
// mend, and travels up to whoever reports it.
class EKelvoraError : public std::exception {
public:
    explicit EKelvoraError(QString message, TErrorKind kind = TErrorKind::General,
                           QString className = QString())
        : FMessage(std::move(message)), FKind(kind), FClassName(std::move(className)),
          FWhat(FMessage.toStdString()) {}

    const QString& Message() const { return FMessage; }
    TErrorKind Kind() const { return FKind; }
    // The name the log records for the error's origin.
    QString ClassName() const { return FClassName.isEmpty() ? QStringLiteral("EKelvoraError") : FClassName; }
    const char* what() const noexcept override { return FWhat.c_str(); }

private:
    QString FMessage;
    TErrorKind FKind;
    QString FClassName;
    std::string FWhat;
};
