#include "print/SystemPrinter.h"

#include "items/Canvas.h"
#include "platform/KelvoraError.h"
#include "print/PdfPrinter.h"

#include <QLibrary>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <vector>

namespace {

// The two CUPS calls a job needs, taken from the library Qt's own CUPS
// support already loads, so the program builds without the CUPS headers.
struct TCupsOption {
    char* name;
    char* value;
};
using TCupsPrintFile = int (*)(const char* printer, const char* fileName, const char* title, int numOptions,
                               TCupsOption* options);
using TCupsLastErrorString = const char* (*)();

struct TCupsApi {
    TCupsPrintFile PrintFile = nullptr;
    TCupsLastErrorString LastErrorString = nullptr;
};

const TCupsApi& Cups() {
    static const TCupsApi api = [] {
        TCupsApi result;
        QLibrary library(QStringLiteral("cups"), 2);
        if (library.load()) {
            result.PrintFile = reinterpret_cast<TCupsPrintFile>(library.resolve("cupsPrintFile"));
            result.LastErrorString =
                reinterpret_cast<TCupsLastErrorString>(library.resolve("cupsLastErrorString"));
        }
        return result;
    }();
    return api;
}

} // namespace

TSystemPrinter::TSystemPrinter(const QString& name)
    : FName(name),
      FPrinter(std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution)) {}

TSystemPrinter::~TSystemPrinter() {
    if (FPrinting)
        Abort();
}

void TSystemPrinter::BeginDoc() {
    if (FPrinting)
        throw EKelvoraError(QStringLiteral("%1: a document is already open").arg(FName));
    TPrinterFiles::CheckPaper(FPaper);

    // Qt's CUPS printer sends its PDF to the queue the moment painting ends
    // and cannot take it back, so the pages go to a spool file of our own
    // (a name without ".pdf" keeps the printer's CUPS settings).
    auto spool = std::make_unique<QTemporaryDir>();
    if (!spool->isValid())
        throw EKelvoraError(QStringLiteral("Cannot create a spool folder: %1").arg(spool->errorString()),
                            TErrorKind::File);
    FPrinter->setOutputFileName(spool->filePath(QStringLiteral("job.spool")));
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
    FSpool = std::move(spool);
    FPainter = std::move(painter);
    FAborted = false;
    FPrinting = true;
    FCanvas = std::make_unique<TCanvas>(*FPainter, TCanvas::TSurface::PrinterPage, DpiX(), DpiY());
}

void TSystemPrinter::NewPage() {
    if (!FPrinting)
        return;
    if (!FPrinter->newPage())
        throw EKelvoraError(QStringLiteral("Cannot start a new page on %1").arg(FName));
}

void TSystemPrinter::EndDoc() {
    if (!FPrinting)
        return;
    const QString spoolFile = FPrinter->outputFileName();
    FCanvas.reset();
    const bool ended = FPainter->end();
    FPainter.reset();
    FPrinting = false;
    try {
        if (!ended || FPrinter->printerState() == QPrinter::Error)
            throw EKelvoraError(QStringLiteral("Cannot finish the document for %1").arg(FName));
        Submit(spoolFile);
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

// Sends the spool file to the queue with the options Qt's CUPS printer would
// give it, copies one after the other for every page.
void TSystemPrinter::Submit(const QString& spoolFile) {
    const TCupsApi& cups = Cups();
    if (!cups.PrintFile)
        throw EKelvoraError(QStringLiteral("Cannot print on %1: the CUPS library is missing").arg(FName));

    const QPageLayout layout = FPrinter->pageLayout();
    std::vector<std::pair<QByteArray, QByteArray>> values = {
        {"media", layout.pageSize().key().toUtf8()},
        {"sides", "one-sided"},
    };
    if (FCopies > 1) {
        values.emplace_back("copies", QByteArray::number(FCopies));
        values.emplace_back("Collate", "False");
    }
    if (layout.orientation() == QPageLayout::Landscape)
        values.emplace_back("landscape", "");
    std::vector<TCupsOption> options;
    for (auto& [name, value] : values)
        options.push_back({name.data(), value.data()});

    // A queue instance ("queue/instance") prints on its queue.
    const QByteArray queue = FName.section(u'/', 0, 0).toUtf8();
    const int job = cups.PrintFile(queue.constData(), QFile::encodeName(spoolFile).constData(),
                                   FTitle.toUtf8().constData(), int(options.size()), options.data());
    if (job <= 0) {
        const QString reason = cups.LastErrorString ? QString::fromUtf8(cups.LastErrorString()) : QString();
        throw EKelvoraError(QStringLiteral("Cannot print on %1: %2").arg(FName, reason));
    }
    FJobId = job;
}

void TSystemPrinter::Close() {
    FPrinter->setOutputFileName(QString());
    FSpool.reset();
}

void TSystemPrinter::Abort() {
    if (!FPrinting)
        return;
    // Ending the painter only completes the spool file, which goes unsent.
    FCanvas.reset();
    FPainter->end();
    FPainter.reset();
    FPrinting = false;
    FAborted = true;
    Close();
}

TCanvas& TSystemPrinter::Canvas() {
    if (!FCanvas)
        throw EKelvoraError(QStringLiteral("%1: no document is open").arg(FName));
    return *FCanvas;
}

double TSystemPrinter::DpiX() const {
    return FPrinter->resolution();
}

double TSystemPrinter::DpiY() const {
    return FPrinter->resolution();
}
