#pragma once

#include "platform/SerialScanner.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class TLabelScanSet;

// The scan-and-print station without its window. Each scan, typed on the
// keyboard line or read from the serial scanner, is checked for length and
// gathered into the batch; a full batch prints one value per scan, the scan
// between the label set's prefix and suffix, and appends it to the scan log
// file when the label asks for one.
class TScanPrint : public QObject {
    Q_OBJECT
public:
    // Puts the value into the label's scan parameter and prints the label;
    // throws EKelvoraError with the system's message.
    using TPrintValue = std::function<void(const QString& value)>;
    // Reports a failure that cannot be thrown to a caller (a serial scan).
    using TReportError = std::function<void(std::exception_ptr)>;

    // The set belongs to the open label and is read at each use, so changes
    // made while stopped take effect.
    TScanPrint(const TLabelScanSet& set, TPrintValue printValue, QObject* parent = nullptr);

    // By default the application's error handler.
    void SetReportError(TReportError report) { FReportError = std::move(report); }

    // Opens the serial scanner first when the set enables it, on the device
    // its port stands for; false, still stopped, when that fails.
    bool Start();
    // Closes the serial scanner. An unfinished batch is kept.
    void Stop();
    bool Working() const { return FWorking; }
    // The serial scanner's message after Start failed.
    QString PortError() const { return FScanner.ErrorString(); }

    // A line of the keyboard scanner: trimmed of blanks and control
    // characters; ignored when empty or while stopped. True when the scan was
    // taken into the batch. Throws as HandleScan.
    bool KeyboardScan(const QString& text);
    // One chunk of the serial scanner: the bytes before the first NUL, in the
    // system code page, trimmed; line breaks inside stay. Failures go to the
    // error report.
    void SerialScan(const QByteArray& chunk);
    // Handles one scan: false when it failed the length check. A full batch
    // prints, each entry leaving the batch once it printed, so a failure part
    // way keeps only the entries still to print. Throws EKelvoraError when
    // setting the parameter, printing or writing the scan log fails.
    bool HandleScan(const QString& scan);

    const QStringList& Batch() const { return FBatch; }
    // Scans printed since the station opened.
    int Total() const { return FTotal; }
    // "collected/batch size", e.g. "2/3".
    QString Status() const;
    // The status is worth showing only while working with batches of more than one.
    bool ShowsStatus() const;

    static QString Trimmed(const QString& text);
    // Appends the value and CR LF to the file as UTF-8 without a byte-order
    // mark, creating the file; throws EKelvoraError when it cannot be written.
    static void AppendToLog(const QString& fileName, const QString& value);

    static QString Separator() { return QString(49, u'-'); }

signals:
    // A line for the window's log: a scan, the separator after a printed
    // batch, or "长度校验失败".
    void LogLine(const QString& line);
    // A scan of the wrong length was dropped.
    void LengthRejected();
    // The batch or the working state changed.
    void StateChanged();

private:
    void PrintBatch();

    const TLabelScanSet& FSet;
    TPrintValue FPrintValue;
    TReportError FReportError;
    TSerialScanner FScanner;
    bool FWorking = false;
    QStringList FBatch;
    int FTotal = 0;
};
