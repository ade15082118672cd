#include "model/LabelFileLock.h"

#include "platform/KelvoraError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The holder's line for others: process id, program and host, one a line.
QByteArray HolderText() {
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
}

// " (process N on HOST)" from what the holder wrote; empty when unreadable.
QString HolderOf(const QString& lockFile) {
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).toLongLong(&ok);
    if (!ok || pid <= 0)
        return {};
    return QStringLiteral(" (process %1 on %2)").arg(pid).arg(QString::fromUtf8(lines.value(2)));
}

// Whether the open lock file is still the one its name leads to: a holder
// removes the file as it lets go, and a waiter that opened it before then
// must open the new one.
bool StillNamed(int handle, const QByteArray& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(handle, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

TLabelFileLock::TLabelFileLock(const QString& labelFile)
    : FLabelFile(labelFile), FLockFile(LockFileName(labelFile)) {}

TLabelFileLock::~TLabelFileLock() {
    Release();
}

QString TLabelFileLock::LockFileName(const QString& labelFile) {
    return labelFile + QStringLiteral(".lock");
}

void TLabelFileLock::Acquire(int timeoutMs) {
    if (FHandle >= 0)
        return;
    const QByteArray path = QFile::encodeName(FLockFile);
    QElapsedTimer clock;
    clock.start();
    int pauseMs = 5;
    for (;;) {
        const int handle = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (handle < 0)
            throw EKelvoraError(
                QStringLiteral("Cannot lock %1: %2 cannot be created").arg(FLabelFile, FLockFile),
                TErrorKind::File, QStringLiteral("EFCreateError"));
        if (::flock(handle, LOCK_EX | LOCK_NB) == 0) {
            if (StillNamed(handle, path)) {
                FHandle = handle;
                // Only for the message others get: no need to reach the disk.
                const QByteArray holder = HolderText();
                const bool noted =
                    ::ftruncate(handle, 0) == 0 &&
                    ::pwrite(handle, holder.constData(), size_t(holder.size()), 0) == holder.size();
                Q_UNUSED(noted);
                return;
            }
            ::close(handle); // let go by its holder meanwhile: open the new one
            continue;
        }
        ::close(handle);
        if (clock.elapsed() >= std::max(timeoutMs, 0))
            break;
        QThread::msleep(ulong(std::min<qint64>(pauseMs, std::max<qint64>(1, timeoutMs - clock.elapsed()))));
        pauseMs = std::min(pauseMs * 2, 100);
    }
    throw EKelvoraError(QStringLiteral("%1 is in use by another print run%2; try again when it has finished")
                            .arg(FLabelFile, HolderOf(FLockFile)),
                        TErrorKind::File, QStringLiteral("ELabelLocked"));
}

void TLabelFileLock::Release() {
    if (FHandle < 0)
        return;
    // Removed while still held, so that no waiter locks a file that is gone.
    ::unlink(QFile::encodeName(FLockFile).constData());
    ::close(FHandle);
    FHandle = -1;
}
