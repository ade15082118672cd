#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class TLabelPrint;
class TPrinterPort;
class TSerialScanner;

// Search-and-print: each scanned code is looked up in the column the label's
// search settings name, in its data table or its SQL result; the record found
// is printed once, and a code that matches nothing prints nothing.
//
// Codes come from a keyboard-wedge scanner through the work window's scan
// box, and, while working with the serial port switched on, from a serial
// scanner. The engine has no widgets: the window shows what it reports.
class TSearchPrint : public QObject {
    Q_OBJECT
public:
    enum class TOutcome {
        Ignored, // nothing but blanks
        Printed,
        NoMatch,
    };

    // How a found record is printed and kept.
    struct TPrintPort {
        // The label's file: held against other print runs while a record
        // prints, and given the serial numbers a run will use before its
        // label goes out. Empty for a label never saved.
        QString FileName;
        // Saves the label after each print, also after one that failed part
        // way (the designer's save); without it the label is written to
        // FileName.
        std::function<void()> Save;
        // The printer; without it the one the label names.
        std::function<std::unique_ptr<TPrinterPort>()> Printer;
        // Around each print, for the windows that show the label's records.
        std::function<void()> Starting;
        std::function<void()> Finished;
    };

    TSearchPrint(TLabelPrint& label, TPrintPort port, QObject* parent = nullptr);
    ~TSearchPrint() override;

    // Opens the serial scanner when the settings switch it on. False when it
    // cannot be opened; the engine then stays stopped and PortError() says why.
    bool Start();
    // Closes the serial scanner.
    void Stop();
    bool IsWorking() const { return FWorking; }
    QString PortError() const { return FPortError; }

    // A code from the scan box, working or not. Blanks around it are cut.
    // Throws EKelvoraError: a column that does not exist, a print that fails.
    TOutcome KeyboardScan(const QString& text);
    // A chunk from the serial scanner, as KeyboardScan.
    TOutcome SerialScan(const QByteArray& chunk);
    // Looks key up and prints the record found. Throws as KeyboardScan.
    TOutcome Search(const QString& key);

    // The code a serial chunk carries: its bytes up to the first NUL in the
    // system code page, without the blanks and line ends around it (a
    // scanner that ends its codes with CR would otherwise never match).
    static QString ChunkText(const QByteArray& chunk);

    // Why the last print ended before its label came out; empty when it did not.
    const QString& EndedShort() const { return FEndedShort; }
    // The serial scanner, for the tests; null before the first Start that opens it.
    TSerialScanner* Scanner() const { return FScanner.get(); }

signals:
    // Every code searched, for the log.
    void Scanned(const QString& code);
    // A serial code matched nothing, or its search failed; keyboard codes
    // report to their caller instead.
    void SerialNoMatch();
    void SerialFailed(std::exception_ptr error);

private:
    void OnChunk(const QByteArray& chunk);
    TOutcome Handle(const QString& code);
    void PrintFound();
    void PrintLocked();
    void SaveLabel();

    TLabelPrint& FLabel;
    TPrintPort FPort;
    std::unique_ptr<TSerialScanner> FScanner;
    bool FWorking = false;
    QString FPortError;
    QString FEndedShort;
    QList<QByteArray> FWaiting;
    bool FBusy = false;
};
