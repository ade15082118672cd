#pragma once

#include <QString>
#include <exception>
#include <functional>

class EKelvoraError;
class TLog;

// What the application's error handler does with an error: the text the user
// sees and, for errors of no known kind, the two texts of the log line.
struct TErrorReport {
    QString Shown;
    bool Logged = false;
    QString LogText1; // the error's class name
    QString LogText2; // its message

    friend bool operator==(const TErrorReport&, const TErrorReport&) = default;
};

// The one handler of errors that reach the application's event loop. Known
// kinds (server unreachable, socket and HTTP failures, serial port that does
// not open, a row changed by another user, a row still referenced) become
// fixed or re-decoded texts; every other error is shown as it is and logged.
class TErrorHandler {
public:
    using TShowMessage = std::function<void(const QString& text)>;

    static TErrorReport Classify(const EKelvoraError& error);
    // An error from outside the system: shown as it is and logged.
    static TErrorReport Classify(const QString& className, const QString& message);
    // Server texts that arrive as UTF-8 bytes read in the system code page:
    // the text converted back to those bytes and decoded as UTF-8.
    static QString Redecode(const QString& message);

    // The log may be null (nothing is logged then).
    explicit TErrorHandler(TLog* log = nullptr);

    // Replaces how a text reaches the user; an empty function restores the
    // default, which prints it on stderr.
    void SetShowMessage(TShowMessage show);

    void Apply(const TErrorReport& report) const;
    void HandleException(const EKelvoraError& error) const { Apply(Classify(error)); }
    void HandleException(const QString& className, const QString& message) const {
        Apply(Classify(className, message));
    }
    // Any exception: ours by kind, a standard one by its type name and
    // what(), anything else as an unknown error.
    void HandleException(std::exception_ptr error) const;

private:
    TLog* FLog;
    TShowMessage FShowMessage;
};
