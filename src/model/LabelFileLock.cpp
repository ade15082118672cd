#include "model/LabelFileLock.h"

#include "platform/KelvoraError.h"

TLabelFileLock::TLabelFileLock(const QString& labelFile)
    : FLabelFile(labelFile), FLock(LockFileName(labelFile)) {
    // A print run may hold the file for hours; only a holder that is no
    // longer running makes the lock stale, never its age.
    FLock.setStaleLockTime(0);
}

QString TLabelFileLock::LockFileName(const QString& labelFile) {
    return labelFile + QStringLiteral(".lock");
}

void TLabelFileLock::Acquire(int timeoutMs) {
    if (FLock.tryLock(std::max(timeoutMs, 0)))
        return;
    if (FLock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, app;
        const QString holder = FLock.getLockInfo(&pid, &host, &app)
                                   ? QStringLiteral(" (process %1 on %2)").arg(pid).arg(host)
                                   : QString();
        throw EKelvoraError(
            QStringLiteral("%1 is in use by another print run%2; try again when it has finished")
                .arg(FLabelFile, holder),
            TErrorKind::File, QStringLiteral("ELabelLocked"));
    }
    throw EKelvoraError(
        QStringLiteral("Cannot lock %1: %2 cannot be created").arg(FLabelFile, LockFileName(FLabelFile)),
        TErrorKind::File, QStringLiteral("EFCreateError"));
}
