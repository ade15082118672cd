#include "print/PdfPrinter.h"

#include "items/Canvas.h"
#include "platform/KelvoraError.h"
#include "print/PageRecording.h"
#include "print/PdfPageBox.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

// One PDF file written on a thread of its own, page by page in the order the
// pages come. The file is created before the constructor returns; after a
// failure the remaining pages are dropped and the failure is reported by the
// next call. A file that is not finished is removed.
class TPdfWriterThread {
public:
    // pageSize is the declared paper in points, which the finished file's
    // pages are given exactly.
    TPdfWriterThread(QString fileName, int resolution, QPageLayout layout, QSizeF pageSize, QString title)
        : FFileName(std::move(fileName)), FResolution(resolution), FLayout(std::move(layout)),
          FPageSize(pageSize), FTitle(std::move(title)) {
        FThread = std::thread([this] { Run(); });
        std::unique_lock lock(FLock);
        FChanged.wait(lock, [this] { return FOpened; });
        if (!FError.isEmpty()) {
            lock.unlock();
            FThread.join();
            throw EKelvoraError(FError, TErrorKind::File);
        }
    }

    ~TPdfWriterThread() {
        if (FThread.joinable())
            Abort();
    }

    // Queues a page to be written copies times; waits while a few pages are
    // queued already, so memory stays bounded.
    void Write(std::shared_ptr<const TPageRecording::TPage> page, int copies) {
        std::unique_lock lock(FLock);
        FChanged.wait(lock, [this] { return FQueue.size() < MaxQueued || !FError.isEmpty(); });
        if (!FError.isEmpty())
            throw EKelvoraError(FError, TErrorKind::File);
        FQueue.push_back({std::move(page), copies});
        FChanged.notify_all();
    }

    // Writes what is queued and closes the file.
    void Finish() { Stop(TEnd::Finish); }
    // Drops what is queued, closes the file and removes it.
    void Abort() { Stop(TEnd::Abort); }

private:
    static constexpr size_t MaxQueued = 4;
    enum class TEnd { None, Finish, Abort };
    struct TQueued {
        std::shared_ptr<const TPageRecording::TPage> page;
        int copies;
    };

    void Stop(TEnd end) {
        {
            std::lock_guard lock(FLock);
            FEnd = end;
            if (end == TEnd::Abort)
                FQueue.clear();
            FChanged.notify_all();
        }
        FThread.join();
        if (end == TEnd::Finish && !FError.isEmpty())
            throw EKelvoraError(FError, TErrorKind::File);
    }

    void Fail(const QString& error) {
        std::lock_guard lock(FLock);
        if (FError.isEmpty())
            FError = error;
        FQueue.clear();
        FChanged.notify_all();
    }
    bool Failed() {
        std::lock_guard lock(FLock);
        return !FError.isEmpty();
    }
    TEnd Ending() {
        std::lock_guard lock(FLock);
        return FEnd;
    }

    void Run() {
        QFile file(FFileName);
        std::optional<QPdfWriter> writer;
        QPainter painter;
        QString error;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error = QStringLiteral("Cannot write the PDF file %1: %2").arg(FFileName, file.errorString());
        } else {
            writer.emplace(&file);
            writer->setResolution(FResolution);
            writer->setPageLayout(FLayout);
            writer->setTitle(FTitle);
            writer->setCreator(QStringLiteral("Kelvora"));
            if (painter.begin(&*writer)) {
                // Pictures keep every pixel: never a lossy photograph of a
                // barcode or of black and white.
                painter.setRenderHint(QPainter::LosslessImageRendering);
            } else {
                writer.reset();
                file.close();
                file.remove();
                error = QStringLiteral("Cannot start the PDF file %1").arg(FFileName);
            }
        }
        {
            std::lock_guard lock(FLock);
            FOpened = true;
            FError = error;
            FChanged.notify_all();
        }
        if (!error.isEmpty())
            return;

        int pages = 0;
        for (;;) {
            TQueued next;
            {
                std::unique_lock lock(FLock);
                FChanged.wait(lock, [this] { return !FQueue.empty() || FEnd != TEnd::None; });
                if (FEnd == TEnd::Abort || FQueue.empty())
                    break;
                next = std::move(FQueue.front());
                FQueue.pop_front();
                FChanged.notify_all();
            }
            try {
                for (int copy = 0; copy < next.copies; ++copy) {
                    if (pages > 0 && !writer->newPage()) {
                        Fail(file.error() != QFileDevice::NoError
                                 ? QStringLiteral("Cannot write the PDF file %1: %2")
                                       .arg(FFileName, file.errorString())
                                 : QStringLiteral("Cannot add a page to %1").arg(FFileName));
                        break;
                    }
                    // Each copy starts from the state the page started with;
                    // the next page goes on from where the last copy ends.
                    const bool last = copy + 1 == next.copies;
                    if (!last)
                        painter.save();
                    TPageRecording::Play(*next.page, painter);
                    if (!last)
                        painter.restore();
                    ++pages;
                }
                // The file buffers what the writer hands it; a disk that
                // filled up shows here, long before the job ends.
                if (file.error() != QFileDevice::NoError)
                    Fail(QStringLiteral("Cannot write the PDF file %1: %2")
                             .arg(FFileName, file.errorString()));
            } catch (const std::exception& e) {
                Fail(QStringLiteral("Cannot write the PDF file %1: %2")
                         .arg(FFileName, QString::fromLocal8Bit(e.what())));
            }
        }

        painter.end();
        writer.reset();
        file.close();
        if (file.error() != QFileDevice::NoError)
            Fail(QStringLiteral("Cannot write the PDF file %1: %2").arg(FFileName, file.errorString()));
        if (!Failed() && pages > 0 && Ending() == TEnd::Finish) {
            QString reason;
            if (!TPdfPageBox::SetPageSize(FFileName, FPageSize, &reason))
                Fail(QStringLiteral("Cannot write the PDF file %1: %2").arg(FFileName, reason));
        }
        std::lock_guard lock(FLock);
        if (FEnd != TEnd::Finish || !FError.isEmpty())
            file.remove();
    }

    const QString FFileName;
    const int FResolution;
    const QPageLayout FLayout;
    const QSizeF FPageSize;
    const QString FTitle;

    std::mutex FLock;
    std::condition_variable FChanged;
    std::deque<TQueued> FQueue;
    TEnd FEnd = TEnd::None;
    bool FOpened = false;
    QString FError;
    std::thread FThread;
};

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
        const QString pdf = QStringLiteral(".pdf");
        FFileName = QDir(FFolder).filePath(
            TPrinterFiles::ClaimStem(FFolder, TPrinterFiles::SafeTitle(FTitle), pdf) + pdf);
    } else {
        const QFileInfo info(FFixedFile);
        TPrinterFiles::MakeFolder(info.absolutePath());
        FFileName = info.absoluteFilePath();
    }

    const QPageLayout layout = TPrinterFiles::PageLayout(FPaper);
    constexpr double PointsPerMm = 72 / 25.4;
    FWriter = std::make_unique<TPdfWriterThread>(FFileName, FResolution, layout,
                                                 TPrinterFiles::CanvasSizeMm(FPaper) * PointsPerMm, FTitle);
    FRecording = std::make_unique<TPageRecording>(layout.fullRectPixels(FResolution).size(), FResolution);
    FRecorder = std::make_unique<QPainter>(FRecording.get());
    FCanvas = std::make_unique<TCanvas>(*FRecorder, TCanvas::TSurface::PrinterPage, FResolution, FResolution);
    FCanvas->SetVectorSymbols(true);
    FAborted = false;
    FPrinting = true;
}

void TPdfPrinter::NewPage() {
    if (!FPrinting)
        return;
    FWriter->Write(FRecording->TakePage(), FCopies);
}

void TPdfPrinter::EndDoc() {
    if (!FPrinting)
        return;
    try {
        FWriter->Write(FRecording->TakePage(), FCopies);
        FWriter->Finish();
    } catch (...) {
        CloseDocument();
        throw;
    }
    CloseDocument();
}

void TPdfPrinter::CloseDocument() {
    FCanvas.reset();
    FRecorder.reset();
    FRecording.reset();
    FWriter.reset(); // drops and removes an unfinished file
    FPrinting = false;
}

void TPdfPrinter::Abort() {
    if (!FPrinting)
        return;
    CloseDocument();
    FAborted = true;
}

TCanvas& TPdfPrinter::Canvas() {
    if (!FCanvas)
        throw EKelvoraError(QStringLiteral("%1: no document is open").arg(FName));
    return *FCanvas;
}
