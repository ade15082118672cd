#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>
#include <memory>

class TCanvas;

// The paper a job declares, as a printer driver takes it: width and length
// of the portrait sheet in tenths of a millimetre, and the orientation
// (1 portrait, 2 landscape: the page canvas is then length wide).
struct TPaperSpec {
    int widthTenthMm = 0;
    int lengthTenthMm = 0;
    int orientation = 1;
};

// One selected printer and the job that runs on it. The job moves from
// set-up (paper, title, copies) through BeginDoc, pages and EndDoc or Abort.
// Failures throw EKelvoraError with the system's message.
class TPrinterPort {
public:
    virtual ~TPrinterPort() = default;

    virtual QString Name() const = 0;
    virtual void SetPaper(const TPaperSpec& paper) = 0;
    virtual void SetTitle(const QString& title) = 0;
    // Copies the driver makes of every page.
    virtual void SetCopies(int copies) = 0;
    virtual int Copies() const = 0;

    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Ends the document as EndDoc does, but a printer with a thread of its
    // own may leave the last of the work to it and return at once; the
    // result says when the document is out, with the reason it failed (empty
    // when it did not). Other printers end it here, throwing as EndDoc does,
    // and return a finished result.
    virtual QFuture<QString> EndDocLater();
    // Drops the document: nothing of it prints.
    virtual void Abort() = 0;
    virtual bool Aborted() const = 0;
    virtual bool Printing() const = 0;

    // The page canvas, valid between BeginDoc and EndDoc or Abort.
    virtual TCanvas& Canvas() = 0;
    // The device's pixels per inch.
    virtual double DpiX() const = 0;
    virtual double DpiY() const = 0;

    // The page canvas is locked while one label is drawn; the count goes to the log.
    int Lock() { return ++FLockCount; }
    int Unlock() { return FLockCount > 0 ? --FLockCount : 0; }
    int LockCount() const { return FLockCount; }

private:
    int FLockCount = 0;
};

// The printers the program can print on: the system's (through CUPS) and the
// two built-in virtual printers, which always exist.
namespace TPrinters {
// Every printer name, the virtual ones included; the system default first
// when there is one.
QStringList Names();
// The system default printer, or the PDF printer on a machine without printers.
QString DefaultName();
// The printer of exactly this name; null when there is none.
std::unique_ptr<TPrinterPort> Open(const QString& name);
// The virtual printers with an explicit output: one PDF file per job, or one
// PNG file per sheet in a folder at dpi.
std::unique_ptr<TPrinterPort> OpenPdf(const QString& fileName);
std::unique_ptr<TPrinterPort> OpenPng(const QString& folder, double dpi);
// The folder the virtual printers write into when opened by name (a setting),
// without a trailing '/'.
QString OutputFolder();
} // namespace TPrinters
