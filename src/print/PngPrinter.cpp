#include "print/PngPrinter.h"

#include "items/Canvas.h"
#include "platform/KelvoraError.h"
#include "print/PageRecording.h"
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

// The job records each sheet; worker threads play finished sheets onto
// pictures, encode and write them while the job draws the next. The writer
// owns a few pictures (each a whole sheet in memory) and hands each back
// white once encoded, so no sheet is cleared or copied. The first failure is
// kept and reported by the next call.
class TSheetWriter {
public:
    TSheetWriter(QSize size, int dotsPerMetre) : FSize(size), FDotsPerMetre(dotsPerMetre) {
        FPool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 4));
    }
    ~TSheetWriter() { FPool.waitForDone(); }

    // Whether a sheet fits in memory at all.
    bool Fits() {
        QImage sheet = Take();
        const bool fits = !sheet.isNull();
        Give(std::move(sheet));
        return fits;
    }

    // Queues a recorded sheet; waits while a few are queued already, so
    // memory stays bounded.
    void Write(std::shared_ptr<const TPageRecording::TPage> page, QStringList files) {
        {
            QMutexLocker guard(&FLock);
            while (FQueued >= 2 * FPool.maxThreadCount())
                FDone.wait(&FLock);
            ++FQueued;
        }
        FPool.start([this, page = std::move(page), files = std::move(files)] {
            QImage sheet = Take();
            const QString error = Encode(*page, sheet, files);
            Give(std::move(sheet));
            QMutexLocker guard(&FLock);
            if (FError.isEmpty())
                FError = error;
            --FQueued;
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
    // A white sheet; null when memory runs out.
    QImage Take() {
        QMutexLocker guard(&FLock);
        if (!FFree.empty()) {
            QImage sheet = std::move(FFree.back());
            FFree.pop_back();
            return sheet;
        }
        guard.unlock();
        QImage sheet(FSize, QImage::Format_RGB32);
        if (!sheet.isNull()) {
            sheet.fill(Qt::white);
            sheet.setDotsPerMeterX(FDotsPerMetre);
            sheet.setDotsPerMeterY(FDotsPerMetre);
        }
        return sheet;
    }

    void Give(QImage sheet) {
        if (sheet.isNull())
            return;
        QMutexLocker guard(&FLock);
        FFree.push_back(std::move(sheet));
    }

    // A sheet is a device of black and white dots, as on a label printer:
    // glyphs are not smoothed into grey, so a sheet of text and symbols stays
    // one bit a pixel. Copies share one encoding.
    static QString Encode(const TPageRecording::TPage& page, QImage& sheet, const QStringList& files) {
        if (sheet.isNull())
            return QStringLiteral("A sheet does not fit in memory");
        {
            QPainter painter(&sheet);
            TPageRecording::Play(page, painter, TPageRecording::TTarget::Dots);
        }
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
    int FQueued = 0;
    std::vector<QImage> FFree;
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
    if (!writer->Fits())
        throw EKelvoraError(QStringLiteral("%1: a sheet of %2 x %3 pixels does not fit in memory")
                                .arg(FName)
                                .arg(width)
                                .arg(height));

    FWriter = std::move(writer);
    // The first sheet's name is claimed now; later sheets follow it.
    const QString first = QStringLiteral("-0001.png");
    FStem = TPrinterFiles::ClaimStem(FFolder, TPrinterFiles::SafeTitle(FTitle), first);
    FFiles.clear();
    FAborted = false;
    FPrinting = true;
    FRecording = std::make_unique<TPageRecording>(QSize(width, height), TDevice::Round(FDpi));
    FRecorder = std::make_unique<QPainter>(FRecording.get());
    FCanvas = std::make_unique<TCanvas>(*FRecorder, TCanvas::TSurface::PrinterPage, FDpi, FDpi);
}

void TPngPrinter::SaveSheet() {
    const QString& base = FStem;
    QStringList files;
    for (int copy = 0; copy < FCopies; ++copy) {
        files << QDir(FFolder).filePath(
            QStringLiteral("%1-%2.png").arg(base).arg(FFiles.size() + 1, 4, 10, QLatin1Char('0')));
        FFiles.append(files.last());
    }
    FWriter->Write(FRecording->TakePage(), files);
    const QString error = FWriter->Error();
    if (!error.isEmpty())
        throw EKelvoraError(error, TErrorKind::File);
}

void TPngPrinter::NewPage() {
    if (!FPrinting)
        return;
    SaveSheet();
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
    Close();
}

void TPngPrinter::Close() {
    FCanvas.reset();
    FRecorder.reset();
    FRecording.reset();
    FWriter.reset();
    FPrinting = false;
}

void TPngPrinter::Abort() {
    if (!FPrinting)
        return;
    // Sheets still being written would come back after the clean-up.
    if (FWriter)
        FWriter->Finish();
    Close();
    for (const QString& file : std::as_const(FFiles))
        QFile::remove(file);
    // The name claimed for the first sheet, when none was written.
    if (FFiles.isEmpty())
        QFile::remove(QDir(FFolder).filePath(FStem + QStringLiteral("-0001.png")));
    FAborted = true;
}

TCanvas& TPngPrinter::Canvas() {
    if (!FCanvas)
        throw EKelvoraError(QStringLiteral("%1: no document is open").arg(FName));
    return *FCanvas;
}
