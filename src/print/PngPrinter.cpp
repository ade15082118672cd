#include "print/PngPrinter.h"

#include "items/Canvas.h"
#include "platform/KelvoraError.h"
#include "print/PdfPrinter.h"
#include "print/SheetPng.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>
#include <algorithm>
#include <cmath>
#include <vector>

// Finished sheets are encoded and written on worker threads while the job
// draws the next. The writer owns a few sheets (each a whole page in memory):
// a worker hands its sheet back white once encoded, so the job never clears
// or copies a sheet itself. The first failure is kept and reported by the
// next call.
class TSheetWriter {
public:
    TSheetWriter(QSize size, int dotsPerMetre) : FSize(size), FDotsPerMetre(dotsPerMetre) {
        FPool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 4));
    }
    ~TSheetWriter() { FPool.waitForDone(); }

    // A white sheet to draw on; waits while every sheet is being written.
    // Null when memory runs out.
    QImage Take() {
        QMutexLocker guard(&FLock);
        while (FFree.empty() && FMade > FPool.maxThreadCount())
            FDone.wait(&FLock);
        if (!FFree.empty()) {
            QImage sheet = std::move(FFree.back());
            FFree.pop_back();
            return sheet;
        }
        ++FMade;
        guard.unlock();
        QImage sheet(FSize, QImage::Format_RGB32);
        if (!sheet.isNull()) {
            sheet.fill(Qt::white);
            sheet.setDotsPerMeterX(FDotsPerMetre);
            sheet.setDotsPerMeterY(FDotsPerMetre);
        }
        return sheet;
    }

    void Write(QImage sheet, QStringList files) {
        FPool.start([this, sheet = std::move(sheet), files = std::move(files)]() mutable {
            const QString error = Encode(sheet, files);
            QMutexLocker guard(&FLock);
            if (FError.isEmpty())
                FError = error;
            FFree.push_back(std::move(sheet));
            FDone.wakeAll();
        });
    }

    // The first failure so far; empty when none.
    QString Error() {
        QMutexLocker guard(&FLock);
        return FError;
    }

    // Waits for every queued sheet; the first failure, or empty.
    QString Finish() {
        FPool.waitForDone();
        return Error();
    }

private:
    // Copies share one encoding.
    static QString Encode(QImage& sheet, const QStringList& files) {
        const QByteArray encoded = TSheetPng::EncodeAndClear(sheet);
        for (const QString& file : files) {
            QFile out(file);
            if (encoded.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(encoded) != encoded.size())
                return QStringLiteral("Cannot write the picture %1").arg(QDir::toNativeSeparators(file));
        }
        return QString();
    }

    const QSize FSize;
    const int FDotsPerMetre;
    QThreadPool FPool;
    QMutex FLock;
    QWaitCondition FDone;
    std::vector<QImage> FFree;
    int FMade = 0;
    QString FError;
};

TPngPrinter::TPngPrinter(QString name, QString folder, double dpi)
    : FName(std::move(name)), FFolder(std::move(folder)), FDpi(dpi > 0 ? dpi : 300) {}

TPngPrinter::~TPngPrinter() {
    if (FPrinting)
        Abort();
}

void TPngPrinter::BeginDoc() {
    if (FPrinting)
        throw EKelvoraError(QStringLiteral("%1: a document is already open").arg(FName));
    TPrinterFiles::CheckPaper(FPaper);
    TPrinterFiles::MakeFolder(FFolder);
    if (!QFileInfo(FFolder).isWritable())
        throw EKelvoraError(
            QStringLiteral("Cannot write into the folder %1").arg(QDir::toNativeSeparators(FFolder)),
            TErrorKind::File);

    const QSizeF mm = TPrinterFiles::CanvasSizeMm(FPaper);
    const int width = std::max(1, TDevice::Round(mm.width() * FDpi / 25.4));
    const int height = std::max(1, TDevice::Round(mm.height() * FDpi / 25.4));
    auto writer = std::make_unique<TSheetWriter>(QSize(width, height), TDevice::Round(FDpi / 0.0254));
    QImage sheet = writer->Take();
    if (sheet.isNull())
        throw EKelvoraError(QStringLiteral("%1: a sheet of %2 x %3 pixels does not fit in memory")
                                .arg(FName)
                                .arg(width)
                                .arg(height));

    FWriter = std::move(writer);
    FSheet = std::move(sheet);
    FFiles.clear();
    FAborted = false;
    FPrinting = true;
    FPainter = std::make_unique<QPainter>();
    BeginSheet();
    FCanvas = std::make_unique<TCanvas>(*FPainter, TCanvas::TSurface::PrinterPage, FDpi, FDpi);
}

void TPngPrinter::BeginSheet() {
    FPainter->begin(&FSheet);
}

void TPngPrinter::SaveSheet() {
    if (FPainter->isActive())
        FPainter->end();
    const QString base = TPrinterFiles::SafeTitle(FTitle);
    QStringList files;
    for (int copy = 0; copy < FCopies; ++copy) {
        files << QDir(FFolder).filePath(
            QStringLiteral("%1-%2.png").arg(base).arg(FFiles.size() + 1, 4, 10, QLatin1Char('0')));
        FFiles.append(files.last());
    }
    FWriter->Write(std::move(FSheet), files);
    const QString error = FWriter->Error();
    if (!error.isEmpty())
        throw EKelvoraError(error, TErrorKind::File);
}

void TPngPrinter::NewPage() {
    if (!FPrinting)
        return;
    SaveSheet();
    FSheet = FWriter->Take();
    if (FSheet.isNull())
        throw EKelvoraError(QStringLiteral("%1: the next sheet does not fit in memory").arg(FName));
    BeginSheet();
}

void TPngPrinter::EndDoc() {
    if (!FPrinting)
        return;
    try {
        SaveSheet();
        const QString error = FWriter->Finish();
        if (!error.isEmpty())
            throw EKelvoraError(error, TErrorKind::File);
    } catch (...) {
        Abort();
        throw;
    }
    FCanvas.reset();
    FPainter.reset();
    FWriter.reset();
    FSheet = QImage();
    FPrinting = false;
}

void TPngPrinter::Abort() {
    if (!FPrinting)
        return;
    FCanvas.reset();
    FPainter.reset();
    // Sheets still being written would come back after the clean-up.
    if (FWriter)
        FWriter->Finish();
    FWriter.reset();
    FSheet = QImage();
    for (const QString& file : std::as_const(FFiles))
        QFile::remove(file);
    FPrinting = false;
    FAborted = true;
}

TCanvas& TPngPrinter::Canvas() {
    if (!FCanvas)
        throw EKelvoraError(QStringLiteral("%1: no document is open").arg(FName));
    return *FCanvas;
}
