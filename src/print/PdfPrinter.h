#pragma once

#include "print/PrinterPort.h"

#include <QPageLayout>
#include <QString>
#include <memory>

class QPainter;
class TPageRecording;
class TPdfWriterThread;

// What the printers that write files share.
namespace TPrinterFiles {
// The job title as a file name that stays inside its folder: separators,
// control characters and characters other systems refuse become "_", leading
// and trailing dots and spaces go, and an empty result becomes "Label".
QString SafeTitle(const QString& title);
// The page canvas in millimetres: width x length, or length x width in landscape.
QSizeF CanvasSizeMm(const TPaperSpec& paper);
// The declared paper as a page layout: exact size in millimetres (never
// snapped to a stock size), the orientation, no margins.
QPageLayout PageLayout(const TPaperSpec& paper);
// Throws EKelvoraError when the paper has no area.
void CheckPaper(const TPaperSpec& paper);
// Creates the folder when it is missing; throws EKelvoraError (File) when it
// cannot be created.
void MakeFolder(const QString& folder);
// A file of the folder named stem + suffix, or stem + "-2" + suffix, "-3" ...
// when that exists, created empty so that no other job takes the name: two
// jobs titled in the same millisecond (the print service, two stations) never
// write over each other. Returns the stem chosen; throws EKelvoraError (File)
// when nothing can be created.
QString ClaimStem(const QString& folder, const QString& stem, const QString& suffix);
} // namespace TPrinterFiles

// The built-in PDF printer: one vector PDF per job, every sheet a page of the
// declared size. The file is either fixed, or "<title>.pdf" in a folder.
//
// The job draws each page into a recording; a writer thread plays finished
// pages onto Qt's PDF writer, which lays out the text again and compresses the
// page there while the job draws the next one. A failure there is reported by
// the next call. A small job's file is written once, when it ends.
class TPdfPrinter final : public TPrinterPort {
public:
    // With a file name every job writes that file; with an empty one each job
    // writes "<title>.pdf" into folder. resolution is the page canvas's pixels
    // per inch.
    TPdfPrinter(QString name, QString fileName, QString folder, int resolution);
    ~TPdfPrinter() override;

    QString Name() const override { return FName; }
    void SetPaper(const TPaperSpec& paper) override { FPaper = paper; }
    void SetTitle(const QString& title) override { FTitle = title; }
    // A PDF holds no copy count: every page is repeated copies times in a row.
    void SetCopies(int copies) override { FCopies = copies > 0 ? copies : 1; }
    int Copies() const override { return FCopies; }

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    // The writer thread writes the file; the result is ready once it is.
    QFuture<QString> EndDocLater() override;
    // Removes the partial file.
    void Abort() override;
    bool Aborted() const override { return FAborted; }
    bool Printing() const override { return FPrinting; }

    TCanvas& Canvas() override;
    double DpiX() const override { return FResolution; }
    double DpiY() const override { return FResolution; }

    // The file of the running or the last job.
    QString FileName() const { return FFileName; }

private:
    void CloseDocument();

    QString FName;
    QString FFixedFile;
    QString FFolder;
    int FResolution;
    TPaperSpec FPaper;
    QString FTitle;
    int FCopies = 1;

    QString FFileName;
    bool FPrinting = false;
    bool FAborted = false;
    std::unique_ptr<TPdfWriterThread> FWriter;
    std::unique_ptr<TPageRecording> FRecording;
    std::unique_ptr<QPainter> FRecorder;
    std::unique_ptr<TCanvas> FCanvas;
};
