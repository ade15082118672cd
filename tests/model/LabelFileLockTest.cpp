// The lock that keeps print runs of one label apart: a second holder waits and
// is told who has it, a lock file left behind is no lock, and many runs taking
// turns never overlap while holders remove the file as they let go.
#include "model/LabelFileLock.h"
#include "platform/KelvoraError.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(LabelFileLock, AHeldLabelMakesOthersWaitAndSaysWhoHasIt) {
    QTemporaryDir dir;
    const QString label = dir.filePath(QStringLiteral("a.mpt"));
    TLabelFileLock first(label);
    first.Acquire(0);
    EXPECT_TRUE(QFile::exists(TLabelFileLock::LockFileName(label)));

    TLabelFileLock second(label);
    try {
        second.Acquire(50);
        ADD_FAILURE() << "the second lock was granted";
    } catch (const EKelvoraError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("in use by another print run (process %1 on ")
                                             .arg(QCoreApplication::applicationPid())))
            << e.Message().toStdString();
    }
    first.Release();
    EXPECT_FALSE(QFile::exists(TLabelFileLock::LockFileName(label)));
    EXPECT_NO_THROW(second.Acquire(0));
}

TEST(LabelFileLock, ALockFileLeftBehindIsNoLock) {
    QTemporaryDir dir;
    const QString label = dir.filePath(QStringLiteral("a.mpt"));
    QFile left(TLabelFileLock::LockFileName(label));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("999999\nkelvora\nelsewhere\n");
    left.close();
    TLabelFileLock lock(label);
    EXPECT_NO_THROW(lock.Acquire(0));
}

TEST(LabelFileLock, AFolderThatCannotTakeTheLockFileIsReported) {
    TLabelFileLock lock(QStringLiteral("/nonexistent-folder/a.mpt"));
    EXPECT_THROW(lock.Acquire(0), EKelvoraError);
}

TEST(LabelFileLock, RunsTakingTurnsNeverOverlap) {
    QTemporaryDir dir;
    const QString label = dir.filePath(QStringLiteral("a.mpt"));
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    int turns = 0; // only changed under the lock
    std::vector<std::thread> runs;
    for (int t = 0; t < 4; ++t)
        runs.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                TLabelFileLock lock(label);
                lock.Acquire(60000);
                if (inside.fetch_add(1) != 0)
                    ++overlaps;
                ++turns;
                inside.fetch_sub(1);
            }
        });
    for (auto& run : runs)
        run.join();
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(turns, 800);
    EXPECT_FALSE(QFile::exists(TLabelFileLock::LockFileName(label)));
}

} // namespace
