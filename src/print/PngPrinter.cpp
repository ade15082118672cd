#include "print/PngPrinter.h"

#include "items/Canvas.h"
#include "platform/KelvoraError.h"
#include "print/PdfPrinter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <cmath>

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
    // Labels are mostly black and white: a sheet without colour is stored as
    // 8-bit grey, a third of the data to filter and compress. Copies share
    // one encoding.
    const QImage page = FSheet.allGray() ? FSheet.convertToFormat(QImage::Format_Grayscale8) : FSheet;
    QByteArray encoded;
    {
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        page.save(&buffer, "PNG");
    }
    const QString base = TPrinterFiles::SafeTitle(FTitle);
    for (int copy = 0; copy < FCopies; ++copy) {
        const QString file = QDir(FFolder).filePath(
            QStringLiteral("%1-%2.png").arg(base).arg(FFiles.size() + 1, 4, 10, QLatin1Char('0')));
        QFile out(file);
        if (encoded.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(encoded) != encoded.size())
            throw EKelvoraError(
                QStringLiteral("Cannot write the picture %1").arg(QDir::toNativeSeparators(file)),
                TErrorKind::File);
        FFiles.append(file);
    }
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
    } catch (...) {
        Abort();
        throw;
    }
    FCanvas.reset();
    FPainter.reset();
    FSheet = QImage();
    FPrinting = false;
}

void TPngPrinter::Abort() {
    if (!FPrinting)
        return;
    FCanvas.reset();
    FPainter.reset();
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
