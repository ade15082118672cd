#pragma once

#include <QString>

// Keeps other print runs away from a label file between loading it and saving
// it back, so two runs never start from the same serial numbers. The lock is
// the system's lock on a file beside the label ("<label>.lock"), which holds
// the owner's process id, program and host for the message others get. The
// system lets go of it when its holder ends in any way, so a lock is never
// left behind by a process that died; a run in the same process that asks
// for a held label waits like any other.
class TLabelFileLock {
public:
    explicit TLabelFileLock(const QString& labelFile);
    ~TLabelFileLock();
    TLabelFileLock(const TLabelFileLock&) = delete;
    TLabelFileLock& operator=(const TLabelFileLock&) = delete;

    // Waits up to timeoutMs for the lock. Throws EKelvoraError when another
    // run still holds it, or when the lock file cannot be made.
    void Acquire(int timeoutMs);
    // Lets go of the lock and removes the lock file; nothing when not held.
    void Release();

    static QString LockFileName(const QString& labelFile);

private:
    QString FLabelFile;
    QString FLockFile;
    int FHandle = -1;
};
