#pragma once

#include "print/PrinterPort.h"

#include <QImage>
#include <QString>
#include <memory>

class QPainter;
class QPrinter;
class QTemporaryDir;
class TCupsRaster;

// A printer of the system, through CUPS. Pages are composed into a spool file
// of the job's own, which goes to the queue only when the document ends: an
// aborted job never reaches the printer.
//
// A queue whose driver takes one-colour CUPS raster (label printers, as
// their PPD declares) gets each page composed at exactly the device's dots
// and sent as that raster, so no filter resamples the bars. Every other queue
// (PDF, PostScript and office printers, colour raster drivers) gets the pages
// as vector PDF from Qt's printer.
class TSystemPrinter final : public TPrinterPort {
public:
    // name is a queue name as QPrinterInfo lists it.
    explicit TSystemPrinter(const QString& name);
    ~TSystemPrinter() override;

    QString Name() const override { return FName; }
    void SetPaper(const TPaperSpec& paper) override { FPaper = paper; }
    void SetTitle(const QString& title) override { FTitle = title; }
    void SetCopies(int copies) override { FCopies = copies > 0 ? copies : 1; }
    int Copies() const override { return FCopies; }

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Aborted() const override { return FAborted; }
    bool Printing() const override { return FPrinting; }

    TCanvas& Canvas() override;
    double DpiX() const override;
    double DpiY() const override;

    // The number CUPS gave the last job sent; 0 before the first.
    int JobId() const { return FJobId; }
    // Whether the queue gets device raster rather than vector pages.
    bool SendsRaster() const { return FRaster != nullptr; }

private:
    void BeginVector(const QString& spoolFolder);
    void BeginRaster(const QString& spoolFolder);
    // Ends the painter of the page being drawn; false when it failed.
    bool EndPainting();
    void Submit(const QString& spoolFile, const char* format);
    void Close();

    QString FName;
    TPaperSpec FPaper;
    QString FTitle;
    int FCopies = 1;

    bool FPrinting = false;
    bool FAborted = false;
    int FJobId = 0;
    std::unique_ptr<QPrinter> FPrinter;
    // Set for a queue that takes device raster; FPage is the page being drawn.
    std::unique_ptr<TCupsRaster> FRaster;
    QImage FPage;
    QString FSpoolFile;
    std::unique_ptr<QTemporaryDir> FSpool;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TCanvas> FCanvas;
};
