/*
 * Checks TPrintLock against the mutex returned by the application settings' PrintServiceLock.
 * While another thread holds that mutex, the guard gives up after 50 and throws EKelvoraError with
 * the Chinese busy message. Once the mutex is free, the guard holds it for its own lifetime only.
 * Without a TKelvoraApp, constructing the guard throws nothing.
 */
#include "app/PrintLock.h"

#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "platform/KelvoraError.h"

#include <QMutex>
#include <future>
#include <gtest/gtest.h>
#include <thread>

TEST(PrintLock, WaitsForTheServiceAndGivesUpWithAMessage) {
    TKelvoraApp app(QLocale(QLocale::Chinese, QLocale::China));
    QMutex& service = TKelvoraApp::GSet()->PrintServiceLock();

    // The service holds the lock through a request on its own thread.
    std::promise<void> taken, release;
    std::thread request([&] {
        service.lock();
        taken.set_value();
        release.get_future().wait();
        service.unlock();
    });
    taken.get_future().wait();
    try {
        TPrintLock lock(50);
        FAIL() << "taken while the service held it";
    } catch (const EKelvoraError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("打印服务正忙，请稍后再打印"));
    }
    release.set_value();
    request.join();

    // Free again: held while the guard lives, and only then.
    {
        const TPrintLock lock(50);
        // Probed from another thread, so the result shows whether a thread other than the owner is
        // kept out.
        EXPECT_FALSE(std::async(std::launch::async, [&] { return service.tryLock(); }).get());
    }
    EXPECT_TRUE(std::async(std::launch::async, [&] {
                    const bool free = service.tryLock();
                    if (free)
                        service.unlock();
                    return free;
                }).get());
}

TEST(PrintLock, HoldsNothingWithoutAnApplication) {
    // Holds only once the previous test's app has been destroyed at the end of its scope.
    ASSERT_EQ(TKelvoraApp::GSet(), nullptr);
    EXPECT_NO_THROW(TPrintLock lock(0));
}
