#include "print/PngPrinter.h"

#include "items/Canvas.h"
#include "platform/KelvoraError.h"
#include "print/PdfPrinter.h"

#include <QBuffer>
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

// PNG encoding of a whole sheet takes far longer than drawing it, so finished
// sheets are encoded and written on worker threads, a few at a time (each
// holds a sheet in memory), while the job draws the next. The first failure is
// kept and reported by the next call.
class TSheetWriter {
public:
    TSheetWriter() { FPool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 4)); }
    ~TSheetWriter() { FPool.waitForDone(); }

    void Write(QImage page, QStringList files) {
        {
            QMutexLocker guard(&FLock);
            while (FQueued >= FPool.maxThreadCount())
                FDone.wait(&FLock);
            ++FQueued;
        }
        FPool.start([this, page = std::move(page), files = std::move(files)] {
            const QString error = Encode(page, files);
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
    // Labels are mostly black and white: a sheet without colour is stored as
    // 8-bit grey, a third of the data to filter and compress. Copies share
    // one encoding.
    static QString Encode(const QImage& sheet, const QStringList& files) {
        const QImage page = sheet.allGray() ? sheet.convertToFormat(QImage::Format_Grayscale8) : sheet;
        QByteArray encoded;
        {
            QBuffer buffer(&encoded);
            buffer.open(QIODevice::WriteOnly);
            page.save(&buffer, "PNG");
        }
        for (const QString& file : files) {
            QFile out(file);
            if (encoded.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(encoded) != encoded.size())
                return QStringLiteral("Cannot write the picture %1").arg(QDir::toNativeSeparators(file));
        }
        return QString();
    }

    QThreadPool FPool;
    QMutex FLock;
    QWaitCondition FDone;
    int FQueued = 0;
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
    const int width = TDevice::Round(mm.width() * FDpi / 25.4);
    const int height = TDevice::Round(mm.height() * FDpi / 25.4);
    QImage sheet(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    if (sheet.isNull())
        throw EKelvoraError(QStringLiteral("%1: a sheet of %2 x %3 pixels does not fit in memory")
                                .arg(FName)
                                .arg(width)
                                .arg(height));
    const int dotsPerMetre = TDevice::Round(FDpi / 0.0254);
    sheet.setDotsPerMeterX(dotsPerMetre);
    sheet.setDotsPerMeterY(dotsPerMetre);

    FSheet = std::move(sheet);
    FFiles.clear();
    FAborted = false;
    FPrinting = true;
    FPainter = std::make_unique<QPainter>();
    FWriter = std::make_unique<TSheetWriter>();
    ClearSheet();
    FCanvas = std::make_unique<TCanvas>(*FPainter, TCanvas::TSurface::PrinterPage, FDpi, FDpi);
}

// A blank white sheet, with the painter freshly begun on it.
void TPngPrinter::ClearSheet() {
    if (FPainter->isActive())
        FPainter->end();
    FSheet.fill(Qt::white);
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
    FWriter->Write(FSheet, files);
    const QString error = FWriter->Error();
    if (!error.isEmpty())
        throw EKelvoraError(error, TErrorKind::File);
}

void TPngPrinter::NewPage() {
    if (!FPrinting)
        return;
    SaveSheet();
    ClearSheet();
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
