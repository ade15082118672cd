#include "print/PdfPrinter.h"

#include "items/Canvas.h"
#include "platform/KelvoraError.h"
#include "print/FontIndexCache.h"
#include "print/PageRecording.h"
#include "print/PdfPageBox.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QPromise>
#include <QThreadPool>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

// Up to this size a job's PDF stays in memory and goes to its file once, with
// the page sizes set on the way; a larger job goes on in the file and has its
// sizes set there when it ends. Small enough that a full disk still shows
// early in a long job.
constexpr qint64 InMemoryMost = qint64(256) << 10;

// What a file that took only part of a write (a size limit) is reported
// with: it says nothing of it itself.
QString ShortWrite() {
    return QStringLiteral("the file took only part of what was written");
}

// What the PDF writer writes to: memory first, the file once the job has
// grown past InMemoryMost.
class TSpillDevice final : public QIODevice {
public:
    explicit TSpillDevice(QFile& file) : FFile(file) {}

    bool Spilled() const { return FSpilled; }
    const QByteArray& Bytes() const { return FBytes; }
    // Why a write to the file failed; empty while none did.
    QString Error() const {
        if (FFile.error() != QFileDevice::NoError)
            return FFile.errorString();
        return FShort ? ShortWrite() : QString();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (!FSpilled) {
            if (FBytes.size() + size <= InMemoryMost) {
                FBytes.append(data, size);
                return size;
            }
            FSpilled = true;
            const QByteArray bytes = std::exchange(FBytes, QByteArray());
            if (!Put(bytes.constData(), bytes.size()))
                return -1;
        }
        return Put(data, size) ? size : -1;
    }

private:
    bool Put(const char* data, qint64 size) {
        if (FFile.write(data, size) == size)
            return true;
        FShort = true;
        return false;
    }

    QFile& FFile;
    QByteArray FBytes;
    bool FSpilled = false;
    bool FShort = false;
};

// The threads PDF files are written on. They outlive a job: Qt keeps its
// fonts per thread, and a thread of its own for every job would look up, load
// and hint each font of the label again, which is most of a small job's time.
// Idle threads end after a minute; all end with the application, while its
// fonts still exist.
QMutex GWritersMutex;
QThreadPool* GWriters = nullptr;

void EndWriters() {
    QThreadPool* writers = nullptr;
    {
        QMutexLocker lock(&GWritersMutex);
        writers = std::exchange(GWriters, nullptr);
    }
    // A job left open by its owner would hold its thread for ever; the pool
    // is then left as it is rather than waited for.
    if (writers && writers->waitForDone(30000))
        delete writers;
}

void StartWriter(std::function<void()> task) {
    {
        QMutexLocker lock(&GWritersMutex);
        if (!GWriters && QCoreApplication::instance()) {
            GWriters = new QThreadPool;
            GWriters->setExpiryTimeout(60000);
            GWriters->setMaxThreadCount(256);
            qAddPostRoutine(EndWriters);
        }
        if (GWriters && GWriters->tryStart(task))
            return;
    }
    std::thread(std::move(task)).detach();
}

} // namespace

// One PDF file written on a writer thread, page by page in the order the
// pages come. The file is created before the constructor returns; after a
// failure the remaining pages are dropped and the failure is reported by the
// next call. A file that is not finished is removed.
class TPdfWriterThread {
public:
    // pageSize is the declared paper in points, which the finished file's
    // pages are given exactly.
    TPdfWriterThread(QString fileName, int resolution, QPageLayout layout, QSizeF pageSize, QString title)
        : F(std::make_shared<TState>()) {
        F->FileName = std::move(fileName);
        F->Resolution = resolution;
        F->Layout = std::move(layout);
        F->PageSize = pageSize;
        F->Title = std::move(title);
        // The task holds the state too, so it may finish after this object
        // has stopped waiting for it.
        StartWriter([state = F] { Run(*state); });
        std::unique_lock lock(F->Lock);
        F->Changed.wait(lock, [this] { return F->Opened; });
        if (!F->Error.isEmpty()) {
            F->Changed.wait(lock, [this] { return F->Done; });
            throw EKelvoraError(F->Error, TErrorKind::File);
        }
    }

    ~TPdfWriterThread() {
        if (!F->Ended)
            Abort();
    }

    // Queues a page to be written copies times; waits while a few pages are
    // queued already, so memory stays bounded.
    void Write(std::shared_ptr<const TPageRecording::TPage> page, int copies) {
        std::unique_lock lock(F->Lock);
        F->Changed.wait(lock, [this] { return F->Queue.size() < MaxQueued || !F->Error.isEmpty(); });
        if (!F->Error.isEmpty())
            throw EKelvoraError(F->Error, TErrorKind::File);
        F->Queue.push_back({std::move(page), copies});
        F->Changed.notify_all();
    }

    // Has the writer thread write what is queued and complete the file; the
    // result is ready, with the failure or empty, once the file is complete
    // or removed.
    QFuture<QString> Finish() {
        std::lock_guard lock(F->Lock);
        F->Ended = true;
        F->Finished.emplace();
        F->Finished->start();
        F->End = TEnd::Finish;
        F->Changed.notify_all();
        return F->Finished->future();
    }
    // Drops what is queued, closes the file and removes it; waits for that.
    void Abort() {
        F->Ended = true;
        std::unique_lock lock(F->Lock);
        F->End = TEnd::Abort;
        F->Queue.clear();
        F->Changed.notify_all();
        F->Changed.wait(lock, [this] { return F->Done; });
    }

private:
    static constexpr size_t MaxQueued = 4;
    enum class TEnd { None, Finish, Abort };
    struct TQueued {
        std::shared_ptr<const TPageRecording::TPage> page;
        int copies;
    };
    struct TState {
        QString FileName;
        int Resolution = 0;
        QPageLayout Layout;
        QSizeF PageSize;
        QString Title;

        std::mutex Lock;
        std::condition_variable Changed;
        std::deque<TQueued> Queue;
        TEnd End = TEnd::None;
        bool Opened = false;
        bool Done = false;
        QString Error;
        // Owner's side only: Finish or Abort has run.
        bool Ended = false;
        // Given the outcome when the job ends, for Finish.
        std::optional<QPromise<QString>> Finished;

        void Fail(const QString& error) {
            std::lock_guard lock(Lock);
            if (Error.isEmpty())
                Error = error;
            Queue.clear();
            Changed.notify_all();
        }
        bool Failed() {
            std::lock_guard lock(Lock);
            return !Error.isEmpty();
        }
        TEnd Ending() {
            std::lock_guard lock(Lock);
            return End;
        }
        QString WriteError(const QString& reason) const {
            return QStringLiteral("Cannot write the PDF file %1: %2").arg(FileName, reason);
        }
    };

    static void Run(TState& f) {
        QFile file(f.FileName);
        TSpillDevice out(file);
        std::optional<QPdfWriter> writer;
        QPainter painter;
        QString error;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error = f.WriteError(file.errorString());
        } else {
            out.open(QIODevice::WriteOnly);
            writer.emplace(&out);
            writer->setResolution(f.Resolution);
            writer->setPageLayout(f.Layout);
            writer->setTitle(f.Title);
            writer->setCreator(QStringLiteral("Kelvora"));
            if (painter.begin(&*writer)) {
                // Pictures keep every pixel: never a lossy photograph of a
                // barcode or of black and white.
                painter.setRenderHint(QPainter::LosslessImageRendering);
            } else {
                writer.reset();
                file.close();
                file.remove();
                error = QStringLiteral("Cannot start the PDF file %1").arg(f.FileName);
            }
        }
        {
            std::lock_guard lock(f.Lock);
            f.Opened = true;
            f.Error = error;
            f.Done = !error.isEmpty();
            f.Changed.notify_all();
        }
        if (!error.isEmpty())
            return;

        const int pages = WritePages(f, file, out, *writer, painter);
        painter.end();
        writer.reset();
        // A failed write is asked before closing, which forgets it once its
        // own flush works.
        if (const QString failed = out.Error(); !failed.isEmpty())
            f.Fail(f.WriteError(failed));
        else if (!f.Failed() && f.Ending() == TEnd::Finish)
            Complete(f, file, out, pages);
        file.close();
        if (file.error() != QFileDevice::NoError)
            f.Fail(f.WriteError(file.errorString()));
        std::optional<QPromise<QString>> finished;
        QString outcome;
        {
            std::lock_guard lock(f.Lock);
            if (f.End != TEnd::Finish || !f.Error.isEmpty())
                file.remove();
            f.Done = true;
            f.Changed.notify_all();
            finished.swap(f.Finished);
            outcome = f.Error;
        }
        if (finished) {
            finished->addResult(outcome);
            finished->finish();
        }
    }

    // Plays the queued pages until the owner ends the job; the pages written.
    static int WritePages(TState& f, QFile& file, const TSpillDevice& out, QPdfWriter& writer,
                          QPainter& painter) {
        int pages = 0;
        for (;;) {
            TQueued next;
            {
                std::unique_lock lock(f.Lock);
                f.Changed.wait(lock, [&f] { return !f.Queue.empty() || f.End != TEnd::None; });
                if (f.End == TEnd::Abort || f.Queue.empty())
                    break;
                next = std::move(f.Queue.front());
                f.Queue.pop_front();
                f.Changed.notify_all();
            }
            try {
                for (int copy = 0; copy < next.copies; ++copy) {
                    if (pages > 0 && !writer.newPage()) {
                        f.Fail(file.error() != QFileDevice::NoError
                                   ? f.WriteError(file.errorString())
                                   : QStringLiteral("Cannot add a page to %1").arg(f.FileName));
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
                // The file takes what the writer hands it once the job has
                // grown large; a disk that filled up shows here, long before
                // the job ends.
                if (const QString failed = out.Error(); !failed.isEmpty())
                    f.Fail(f.WriteError(failed));
            } catch (const std::exception& e) {
                f.Fail(f.WriteError(QString::fromLocal8Bit(e.what())));
            }
        }
        return pages;
    }

    // Gives the finished PDF its exact page sizes and puts it into the file.
    static void Complete(TState& f, QFile& file, const TSpillDevice& out, int pages) {
        QString reason;
        if (!out.Spilled()) {
            QByteArray bytes = out.Bytes();
            QBuffer in(&bytes);
            in.open(QIODevice::ReadOnly);
            if (pages > 0 && !TPdfPageBox::SetPageSize(in, file, f.PageSize, &reason))
                f.Fail(f.WriteError(reason.isEmpty() ? FileError(file) : reason));
            else if (pages == 0 && file.write(bytes) != bytes.size())
                f.Fail(f.WriteError(FileError(file)));
            else if (!Flushed(file))
                f.Fail(f.WriteError(FileError(file)));
            return;
        }
        if (!Flushed(file)) {
            f.Fail(f.WriteError(FileError(file)));
            return;
        }
        file.close();
        if (pages > 0 && !TPdfPageBox::SetPageSize(f.FileName, f.PageSize, &reason))
            f.Fail(f.WriteError(reason));
    }

    // Whether all that was written is in the file: a size limit takes part
    // of a write without an error.
    static bool Flushed(QFile& file) { return file.flush() && file.size() == file.pos(); }
    static QString FileError(const QFile& file) {
        return file.error() != QFileDevice::NoError ? file.errorString() : ShortWrite();
    }

    std::shared_ptr<TState> F;
};

TPdfPrinter::TPdfPrinter(QString name, QString fileName, QString folder, int resolution)
    : FName(std::move(name)), FFixedFile(std::move(fileName)), FFolder(std::move(folder)),
      FResolution(resolution > 0 ? resolution : 300) {
    // Brings the glyph look-up table into every program that writes PDFs.
    static const bool fontTables = TFontIndexCache::Active();
    Q_UNUSED(fontTables);
}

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
    if (const QString error = EndDocLater().result(); !error.isEmpty())
        throw EKelvoraError(error, TErrorKind::File);
}

QFuture<QString> TPdfPrinter::EndDocLater() {
    if (!FPrinting)
        return QtFuture::makeReadyFuture(QString());
    QFuture<QString> finished;
    try {
        FWriter->Write(FRecording->TakePage(), FCopies);
        finished = FWriter->Finish();
    } catch (...) {
        CloseDocument();
        throw;
    }
    CloseDocument(); // the writer goes on without this printer
    return finished;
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
