#pragma once

#include "print/PrinterPort.h"

#include <QString>
#include <QStringList>
#include <memory>

class QPainter;
class TPageRecording;
class TSheetWriter;

// The built-in PNG printer: every sheet is drawn on a white RGB picture at a
// chosen resolution and written, as one bit per pixel where it is black and
// white (see TSheetPng), as "<title>-0001.png", "<title>-0002.png", ...
// into a folder, so that the files sort in the order they were printed.
class TPngPrinter final : public TPrinterPort {
public:
    TPngPrinter(QString name, QString folder, double dpi);
    ~TPngPrinter() override;

    QString Name() const override { return FName; }
    void SetPaper(const TPaperSpec& paper) override { FPaper = paper; }
    void SetTitle(const QString& title) override { FTitle = title; }
    // Every sheet is written copies times in a row, as numbered files.
    void SetCopies(int copies) override { FCopies = copies > 0 ? copies : 1; }
    int Copies() const override { return FCopies; }

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    // Deletes the files this job wrote.
    void Abort() override;
    bool Aborted() const override { return FAborted; }
    bool Printing() const override { return FPrinting; }

    TCanvas& Canvas() override;
    double DpiX() const override { return FDpi; }
    double DpiY() const override { return FDpi; }

    // The files of the running or the last job, in order.
    const QStringList& Files() const { return FFiles; }

private:
    void SaveSheet();
    void Close();

    QString FName;
    QString FFolder;
    double FDpi;
    TPaperSpec FPaper;
    QString FTitle;
    int FCopies = 1;

    bool FPrinting = false;
    bool FAborted = false;
    QStringList FFiles;
    QString FStem;
    // The job draws each sheet into a recording; the writer plays it onto a
    // picture, encodes and writes it on worker threads.
    std::unique_ptr<TPageRecording> FRecording;
    std::unique_ptr<QPainter> FRecorder;
    std::unique_ptr<TCanvas> FCanvas;
    std::unique_ptr<TSheetWriter> FWriter;
};
