// The main window's printing: print and preview through the print-count
// dialog, and the label saved as a picture.
#include "app/PrintLock.h"
#include "model/LabelFileLock.h"
#include "model/LabelPrint.h"
#include "platform/Clock.h"
#include "print/PrintJob.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/dialogs/FmInputSpace.h"
#include "ui/dialogs/FmPreview.h"
#include "ui/dialogs/FmPrintCountData.h"
#include "ui/dialogs/FmSaveToPic.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

// Another print run of the same file (the command line, the print service)
// gets this long to finish before the designer's run gives up.
constexpr int LockWaitMs = 5000;

} // namespace

void TFmMainDesign::Print() {
    RequireLabel();
    TLabelPrint& doc = *aLabelPrint;
    emit PrintStarting();
    if (doc.IsModified || doc.SettingChanged)
        Save(true);
    TFmPrintCountData counts(this);
    if (counts.exec() != QDialog::Accepted)
        return;
    // A request of this process's print service never runs beside the
    // designer's run: it waits for the request in hand, and gives up with a
    // message when the service stays busy. Taken before the file, in the
    // order the service takes them.
    const TPrintLock printLock;
    // The file is held while the run prints and saves back, and the serial
    // numbers it will use are in the file before the first label goes out,
    // as the command line does.
    std::optional<TLabelFileLock> lock;
    if (!FileName.isEmpty() && QFileInfo(FileName).isFile()) {
        lock.emplace(FileName);
        lock->Acquire(LockWaitMs);
    }
    TPrintJob job(doc);
    if (lock)
        job.SetReserve([&] { doc.SaveToFile(FileName); });
    QProgressDialog progress(this);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(500);
    progress.setWindowModality(Qt::WindowModal);
    job.SetProgress([&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
    });
    std::exception_ptr failure;
    try {
        job.Print(counts.RepeatCount(), counts.PrintCount(), doc.FRowCount * doc.FColumnCount == 1, 0,
                  TClock::Now());
    } catch (...) {
        failure = std::current_exception();
    }
    progress.reset();
    // Saved also after a failure, so the serial numbers of what went out are
    // never printed again.
    if (!FileName.isEmpty())
        Save(true);
    aDesigner->DocumentChanged();
    emit PrintFinished();
    if (failure)
        std::rethrow_exception(failure);
    if (!job.EndedShort().isEmpty())
        QMessageBox::warning(this, windowTitle(), job.EndedShort());
}

void TFmMainDesign::Preview() {
    RequireLabel();
    TLabelPrint& doc = *aLabelPrint;
    if (doc.IsModified || doc.SettingChanged)
        Save(true);
    TFmPrintCountData counts(this);
    counts.SetRepeatEnabled(!doc.FIsLockRepeatCnt);
    if (counts.exec() != QDialog::Accepted)
        return;
    TFmPreview preview(this);
    preview.SetLabel(&doc, counts.RepeatCount(), counts.PrintCount());
    if (preview.exec() == QDialog::Accepted && !FileName.isEmpty())
        Save(true);
    aDesigner->DocumentChanged();
}

void TFmMainDesign::SaveToPicture() {
    RequireLabel();
    EngageInputGuard();
    TFmSaveToPic dialog(aLabelPrint.get(), Zoom(), this);
    dialog.exec();
    ReleaseInputGuard();
}

std::optional<double> TFmMainDesign::AskSpace() {
    return TFmInputSpace::Ask(this);
}
