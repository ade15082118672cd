#pragma once

#include "app/GSet.h"
#include "app/KelvoraApp.h"

#include <QMutexLocker>
#include <QThread>
#include <atomic>
#include <thread>

// The application's print lock held on a thread of its own, as the designer
// or a request in hand holds it, from construction until Release.
class THeldPrintLock {
public:
    THeldPrintLock() {
        FThread = std::thread([this] {
            QMutexLocker lock(&TKelvoraApp::GSet()->PrintServiceLock());
            FHeld = true;
            while (!FRelease)
                QThread::msleep(5);
        });
        while (!FHeld)
            QThread::msleep(5);
    }
    ~THeldPrintLock() { Release(); }
    THeldPrintLock(const THeldPrintLock&) = delete;
    THeldPrintLock& operator=(const THeldPrintLock&) = delete;

    // Lets go; also from another thread than the one that made it.
    void Release() {
        FRelease = true;
        if (FThread.joinable())
            FThread.join();
    }

private:
    std::atomic<bool> FHeld{false};
    std::atomic<bool> FRelease{false};
    std::thread FThread;
};
