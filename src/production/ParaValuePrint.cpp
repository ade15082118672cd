/*
 * Prints one label with a parameter set to a value, holding the print lock and the label file's
 * lock throughout.
 */
#include "production/ParaValuePrint.h"

#include "app/PrintLock.h"
#include "model/LabelFileLock.h"
#include "model/LabelPrint.h"
#include "platform/Clock.h"
#include "platform/KelvoraError.h"
#include "print/PrintJob.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

void TParaValuePrint::Print(TLabelPrint& label, const QString& fileName, const QString& paraName,
                            const QString& value, int copies, const std::function<void()>& saveBack) {
    const TPrintLock service;
    const bool hasFile = !fileName.isEmpty() && QFileInfo(fileName).isFile();
    std::optional<TLabelFileLock> lock;
    if (hasFile) {
        lock.emplace(fileName);
        lock->Acquire(LockWaitMs);
    }
    label.SetParaValue(paraName, value);
    label.UpdateTextValue();
    TPrintJob job(label);
    if (hasFile)
        job.SetReserve([&] { label.SaveToFile(fileName); });
    // The failure is held, not thrown at once, so labels that did come out still get saved back.
    std::exception_ptr failure;
    try {
        // Always at least one copy; the fourth argument is true only for one label per sheet.
        job.Print(std::max(1, copies), 1, label.FRowCount * label.FColumnCount == 1, 0, TClock::Now());
    } catch (...) {
        failure = std::current_exception();
    }
    if (hasFile && (!failure || job.LabelsDone() > 0))
        saveBack();
    if (failure)
        std::rethrow_exception(failure);
    // A run that printed nothing without throwing still fails.
    if (job.LabelsDone() == 0 && !job.EndedShort().isEmpty())
        throw EKelvoraError(job.EndedShort());
}
