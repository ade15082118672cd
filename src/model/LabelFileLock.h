#pragma once

#include <QLockFile>
#include <QString>

// Keeps other processes away from a label file between loading it and saving
// it back, so two print runs never start from the same serial numbers. The
// lock is a file beside the label ("<label>.lock") holding the owner's
// process id; a lock left behind by a process that died is taken over.
class TLabelFileLock {
public:
    explicit TLabelFileLock(const QString& labelFile);

    // Waits up to timeoutMs for the lock. Throws EKelvoraError when another
    // process still holds it, or when the lock file cannot be made.
    void Acquire(int timeoutMs);
    void Release() { FLock.unlock(); }

    static QString LockFileName(const QString& labelFile);

private:
    QString FLabelFile;
    QLockFile FLock;
};
