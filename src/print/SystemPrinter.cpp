/*
 * Runs one print job on a CUPS queue, from BeginDoc through NewPage to EndDoc or Abort. The
 * constructor picks the path once: a queue with a one-colour raster device gets a TCupsRaster fed
 * the pages painted into FPage, any other gets a QPrinter writing PDF. Both paths write into a
 * temporary folder held by FSpool, and only EndDoc hands the finished file to cupsPrintFile; Close
 * then drops the folder with its file. FPrinting gates every call, and the canvas exists only
 * between BeginDoc and EndDoc or Abort.
 */
#include "print/SystemPrinter.h"

#include "items/Canvas.h"
#include "platform/KelvoraError.h"
#include "print/CupsDriver.h"
#include "print/CupsRaster.h"
#include "print/PdfPrinter.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <vector>

// Exactly one of FRaster and FPrinter is set for the life of the object; NewPage, EndDoc, Close
// and the Dpi methods branch on FRaster alone.
TSystemPrinter::TSystemPrinter(const QString& name) : FName(name) {
    if (const auto device = TCupsDriver::MonochromeRaster(name))
        FRaster = std::make_unique<TCupsRaster>(*device);
    else
        FPrinter = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
}

TSystemPrinter::~TSystemPrinter() {
    if (FPrinting)
        Abort();
}

void TSystemPrinter::BeginDoc() {
    if (FPrinting)
        throw EKelvoraError(QStringLiteral("%1: a document is already open").arg(FName));
    // Checked before any folder exists, so a bad paper throws with nothing to undo.
    TPrinterFiles::CheckPaper(FPaper);

    auto spool = std::make_unique<QTemporaryDir>();
    if (!spool->isValid())
        throw EKelvoraError(QStringLiteral("Cannot create a spool folder: %1").arg(spool->errorString()),
                            TErrorKind::File);
    // If either begin throws, the local spool removes its folder and FPrinting stays false.
    if (FRaster)
        BeginRaster(spool->path());
    else
        BeginVector(spool->path());
    FSpool = std::move(spool);
    FAborted = false;
    FPrinting = true;
    // Made last: the canvas draws through *FPainter, which the begin above has just set.
    FCanvas = std::make_unique<TCanvas>(*FPainter, TCanvas::TSurface::PrinterPage, DpiX(), DpiY());
}

void TSystemPrinter::BeginVector(const QString& spoolFolder) {
    // Qt's CUPS printer sends its PDF to the queue the moment painting ends
    // and cannot take it back, so the pages go to a spool file of our own
    // (a name without ".pdf" keeps the printer's CUPS settings).
    FSpoolFile = spoolFolder + QStringLiteral("/job.spool");
    FPrinter->setOutputFileName(FSpoolFile);
    FPrinter->setFullPage(true);
    const QPageLayout layout = TPrinterFiles::PageLayout(FPaper);
    FPrinter->setPageLayout(layout);
    // The printer may keep minimum margins; the page itself must stay as declared.
    if (!FPrinter->pageLayout().pageSize().isEquivalentTo(layout.pageSize()) ||
        FPrinter->pageLayout().orientation() != layout.orientation())
        throw EKelvoraError(QStringLiteral("%1 does not take paper of %2 x %3 mm")
                                .arg(FName)
                                .arg(FPaper.widthTenthMm / 10.0)
                                .arg(FPaper.lengthTenthMm / 10.0));
    FPrinter->setDocName(FTitle);
    FPrinter->setCopyCount(FCopies);
    FPrinter->setCollateCopies(false);

    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(FPrinter.get()))
        throw EKelvoraError(QStringLiteral("Cannot start printing on %1").arg(FName));
    FPainter = std::move(painter);
}

void TSystemPrinter::BeginRaster(const QString& spoolFolder) {
    FSpoolFile = spoolFolder + QStringLiteral("/job.ras");
    // The page is sized in the device's own dots for this paper.
    FPage = FRaster->BlankPage(FPaper);
    FRaster->Open(FSpoolFile, FPaper, FCopies);
    FPainter = std::make_unique<QPainter>(&FPage);
}

bool TSystemPrinter::EndPainting() {
    return !FPainter || !FPainter->isActive() || FPainter->end();
}

void TSystemPrinter::NewPage() {
    if (!FPrinting)
        return;
    if (!FRaster) {
        if (!FPrinter->newPage())
            throw EKelvoraError(QStringLiteral("Cannot start a new page on %1").arg(FName));
        return;
    }
    // The painter must end before WritePage reads the image; the same image is then cleared and
    // painted again.
    EndPainting();
    FRaster->WritePage(FPage);
    FPage.fill(Qt::white);
    FPainter->begin(&FPage);
}

void TSystemPrinter::EndDoc() {
    if (!FPrinting)
        return;
    // The canvas goes before its painter; FPrinting is cleared first, so a throw below leaves no
    // document open.
    FCanvas.reset();
    const bool ended = EndPainting();
    FPainter.reset();
    FPrinting = false;
    try {
        if (!ended || (FPrinter && FPrinter->printerState() == QPrinter::Error))
            throw EKelvoraError(QStringLiteral("Cannot finish the document for %1").arg(FName));
        if (FRaster) {
            // The last page is written here, since NewPage only writes a page that is followed by
            // another.
            FRaster->WritePage(FPage);
            FRaster->Close();
            Submit(FSpoolFile, "application/vnd.cups-raster");
        } else {
            Submit(FSpoolFile, nullptr);
        }
    } catch (...) {
        // A failed finish or submit still removes the spool folder before the error goes on.
        Close();
        throw;
    }
    Close();
}

// Sends the spool file to the queue. Vector pages go with the options Qt's
// CUPS printer would give them, copies one after the other for every page;
// raster pages carry their size and copies in their own headers.
void TSystemPrinter::Submit(const QString& spoolFile, const char* format) {
    std::vector<std::pair<QByteArray, QByteArray>> values;
    if (format) {
        values.emplace_back("document-format", format);
    } else {
        const QPageLayout layout = FPrinter->pageLayout();
        values.emplace_back("media", layout.pageSize().key().toUtf8());
        values.emplace_back("sides", "one-sided");
        if (FCopies > 1) {
            values.emplace_back("copies", QByteArray::number(FCopies));
            values.emplace_back("Collate", "False");
        }
        if (layout.orientation() == QPageLayout::Landscape)
            values.emplace_back("landscape", "");
    }
    std::vector<cups_option_t> options;
    for (auto& [name, value] : values)
        options.push_back({name.data(), value.data()});

    // A queue instance ("queue/instance") prints on its queue.
    const QByteArray queue = FName.section(u'/', 0, 0).toUtf8();
    // The job's title travels with the file; a job number of zero or below means CUPS refused it.
    const int job = cupsPrintFile(queue.constData(), QFile::encodeName(spoolFile).constData(),
                                  FTitle.toUtf8().constData(), int(options.size()), options.data());
    if (job <= 0)
        throw EKelvoraError(
            QStringLiteral("Cannot print on %1: %2").arg(FName, QString::fromUtf8(cupsLastErrorString())));
    FJobId = job;
}

void TSystemPrinter::Close() {
    // Closes the raster output, or unhooks the printer from the spool file, before the folder
    // holding it is deleted.
    if (FRaster)
        FRaster->Close();
    else
        FPrinter->setOutputFileName(QString());
    FPage = QImage();
    FSpoolFile.clear();
    FSpool.reset();
}

void TSystemPrinter::Abort() {
    if (!FPrinting)
        return;
    // Ending the painter only completes the spool file, which goes unsent.
    FCanvas.reset();
    EndPainting();
    FPainter.reset();
    FPrinting = false;
    // Aborted() reports this until the next BeginDoc clears it.
    FAborted = true;
    Close();
}

TCanvas& TSystemPrinter::Canvas() {
    if (!FCanvas)
        throw EKelvoraError(QStringLiteral("%1: no document is open").arg(FName));
    return *FCanvas;
}

double TSystemPrinter::DpiX() const {
    // The vector path uses the printer's resolution in HighResolution mode.
    return FRaster ? FRaster->CanvasDpi(FPaper).width() : FPrinter->resolution();
}

double TSystemPrinter::DpiY() const {
    return FRaster ? FRaster->CanvasDpi(FPaper).height() : FPrinter->resolution();
}
