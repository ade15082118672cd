#pragma once

class QMutex;

// Holds the application's print-service lock for as long as it lives, so
// that a print run of this process never overlaps a request of the print
// service, which takes the same lock around each request. Every window that
// prints (the designer, the scan and search stations) takes one around its
// print job:
//
//     TPrintLock lock;   // throws when the service stays busy
//     job.Print(...);
//
// Without an application (tools, some tests) there is nothing to hold.
class TPrintLock {
public:
    static constexpr int DefaultWaitMs = 5000;

    // Waits up to waitMs for the lock. Throws EKelvoraError with
    // "打印服务正忙，请稍后再打印" (FmPrintServer/sMsgServiceBusy) when the
    // service keeps it longer.
    explicit TPrintLock(int waitMs = DefaultWaitMs);
    ~TPrintLock();

    TPrintLock(const TPrintLock&) = delete;
    TPrintLock& operator=(const TPrintLock&) = delete;

private:
    QMutex* FMutex = nullptr;
};
