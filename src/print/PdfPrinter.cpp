#include "print/PdfPrinter.h"

#include "items/Canvas.h"
#include "platform/KelvoraError.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

TPdfPrinter::TPdfPrinter(QString name, QString fileName, QString folder, int resolution)
    : FName(std::move(name)), FFixedFile(std::move(fileName)), FFolder(std::move(folder)),
      FResolution(resolution > 0 ? resolution : 300) {}

TPdfPrinter::~TPdfPrinter() {
    if (FPrinting)
        Abort();
}

void TPdfPrinter::BeginDoc() {
    if (FPrinting)
        throw EKelvoraError(QStringLiteral("%1: a document is already open").arg(FName));
    TPrinterFiles::CheckPaper(FPaper);
    if (FFixedFile.isEmpty()) {
        TPrinterFiles::MakeFolder(FFolder);
        FFileName = QDir(FFolder).filePath(TPrinterFiles::SafeTitle(FTitle) + QStringLiteral(".pdf"));
    } else {
        const QFileInfo info(FFixedFile);
        TPrinterFiles::MakeFolder(info.absolutePath());
        FFileName = info.absoluteFilePath();
    }

    auto file = std::make_unique<QFile>(FFileName);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EKelvoraError(
            QStringLiteral("Cannot write the PDF file %1: %2").arg(FFileName, file->errorString()),
            TErrorKind::File);
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setResolution(FResolution);
    writer->setPageLayout(TPrinterFiles::PageLayout(FPaper));
    writer->setTitle(FTitle);
    writer->setCreator(QStringLiteral("Kelvora"));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(writer.get())) {
        file->close();
        file->remove();
        throw EKelvoraError(QStringLiteral("Cannot start the PDF file %1").arg(FFileName), TErrorKind::File);
    }

    FFile = std::move(file);
    FWriter = std::move(writer);
    FPainter = std::move(painter);
    FPagesWritten = 0;
    FAborted = false;
    FPrinting = true;
    if (FCopies > 1) {
        FRecorder = std::make_unique<QPainter>();
        StartRecording();
    }
    FCanvas = std::make_unique<TCanvas>(Recording() ? *FRecorder : *FPainter, TCanvas::TSurface::PrinterPage,
                                        FResolution, FResolution);
}

void TPdfPrinter::StartRecording() {
    FPicture = std::make_unique<QPicture>();
    FRecorder->begin(FPicture.get());
}

// Plays the recorded page onto the writer once per copy.
void TPdfPrinter::FlushRecording() {
    FRecorder->end();
    for (int copy = 0; copy < FCopies; ++copy) {
        if (FPagesWritten > 0 && !FWriter->newPage())
            throw EKelvoraError(QStringLiteral("Cannot add a page to %1").arg(FFileName), TErrorKind::File);
        // A picture plays back scaled from its own resolution to the
        // device's; the page was recorded in device pixels already.
        FPainter->save();
        FPainter->scale(double(FPicture->logicalDpiX()) / FWriter->logicalDpiX(),
                        double(FPicture->logicalDpiY()) / FWriter->logicalDpiY());
        FPicture->play(FPainter.get());
        FPainter->restore();
        ++FPagesWritten;
    }
}

void TPdfPrinter::NewPage() {
    if (!FPrinting)
        return;
    if (Recording()) {
        FlushRecording();
        StartRecording();
        return;
    }
    if (!FWriter->newPage())
        throw EKelvoraError(QStringLiteral("Cannot add a page to %1").arg(FFileName), TErrorKind::File);
    ++FPagesWritten;
}

void TPdfPrinter::EndDoc() {
    if (!FPrinting)
        return;
    try {
        if (Recording())
            FlushRecording();
    } catch (...) {
        Abort();
        throw;
    }
    CloseDocument();
    if (FFile->error() != QFileDevice::NoError) {
        const QString error = FFile->errorString();
        FFile.reset();
        QFile::remove(FFileName);
        throw EKelvoraError(QStringLiteral("Cannot write the PDF file %1: %2").arg(FFileName, error),
                            TErrorKind::File);
    }
    FFile.reset();
}

void TPdfPrinter::CloseDocument() {
    FCanvas.reset();
    if (FRecorder && FRecorder->isActive())
        FRecorder->end();
    FRecorder.reset();
    FPicture.reset();
    FPainter->end();
    FPainter.reset();
    FWriter.reset();
    FFile->close();
    FPrinting = false;
}

void TPdfPrinter::Abort() {
    if (!FPrinting)
        return;
    CloseDocument();
    FFile->remove();
    FFile.reset();
    FAborted = true;
}

TCanvas& TPdfPrinter::Canvas() {
    if (!FCanvas)
        throw EKelvoraError(QStringLiteral("%1: no document is open").arg(FName));
    return *FCanvas;
}
