#pragma once

#include "print/PrinterPort.h"

#include <QString>
#include <memory>

class QPainter;
class QPrinter;
class QTemporaryDir;

// A printer of the system, through CUPS. Pages are composed by Qt's printer
// into a spool file of the job's own, which goes to the queue only when the
// document ends: an aborted job never reaches the printer.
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

private:
    void Submit(const QString& spoolFile);
    void Close();

    QString FName;
    TPaperSpec FPaper;
    QString FTitle;
    int FCopies = 1;

    bool FPrinting = false;
    bool FAborted = false;
    int FJobId = 0;
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<QTemporaryDir> FSpool;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TCanvas> FCanvas;
};
