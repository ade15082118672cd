// Print runs of one label started as separate processes, as a production
// line starts them: they take turns on the file, and a run killed part way
// never makes the next one print a serial number again.
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "model/LabelFileLock.h"
#include "model/LabelPrint.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Outside any namespace: the macro declares the resource's init function.
static void InitSampleLabels() {
    Q_INIT_RESOURCE(samples);
}

namespace {

class PrintRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitSampleLabels();
        RegisterItemKinds();
        Label = Dir.filePath(QStringLiteral("sample.mpt"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/samples/sample.mpt"), Label));
        QFile::setPermissions(Label, QFile::ReadOwner | QFile::WriteOwner);
        Start = SerialNumber();
    }

    std::unique_ptr<QProcess> Run(const QStringList& args) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELVORA_HOME"), Dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(KELVORA_EXE), QStringList{QStringLiteral("print"), Label} + args);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }
    static QString Finish(QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(180000));
        return QString::fromUtf8(process.readAllStandardError());
    }

    int SerialNumber() const {
        TLabelPrint label;
        EXPECT_TRUE(label.LoadFromFile(Label));
        return label.FSNs.empty() ? -1 : label.FSNs.front()->ValueCur.toInt();
    }
    QString Png(int n) const { return Dir.filePath(QStringLiteral("png%1").arg(n)); }

    QTemporaryDir Dir;
    QString Label;
    int Start = 0;
};

} // namespace

TEST_F(PrintRunsTest, RunsStartedTogetherTakeTurnsAndNeverShareASerialNumber) {
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < 3; ++i)
        runs.push_back(
            Run({QStringLiteral("--png"), Png(i), QStringLiteral("--records"), QStringLiteral("4")}));
    for (auto& run : runs) {
        const QString err = Finish(*run);
        EXPECT_EQ(run->exitCode(), 0) << err.toStdString();
    }
    // Each run went on from where the one before it left the file: had two
    // started from the same number, fewer than 12 would be counted.
    EXPECT_EQ(SerialNumber(), Start + 12);
    EXPECT_FALSE(QFile::exists(TLabelFileLock::LockFileName(Label)));
}

TEST_F(PrintRunsTest, ARunThatCannotHaveTheFileFailsClearlyAndChangesNothing) {
    QLockFile held(TLabelFileLock::LockFileName(Label));
    ASSERT_TRUE(held.tryLock());
    auto run = Run({QStringLiteral("--png"), Png(0), QStringLiteral("--wait"), QStringLiteral("1")});
    const QString err = Finish(*run);
    EXPECT_EQ(run->exitCode(), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("in use by another print run"))) << err.toStdString();
    EXPECT_FALSE(QDir(Png(0)).exists() && !QDir(Png(0)).isEmpty());
    held.unlock();
    EXPECT_EQ(SerialNumber(), Start);
}

TEST_F(PrintRunsTest, ARunKilledAfterItsFirstSheetLeavesItsNumbersUsed) {
    auto run = Run({QStringLiteral("--png"), Png(0), QStringLiteral("--records"), QStringLiteral("400")});
    QElapsedTimer clock;
    clock.start();
    while (QDir(Png(0)).entryList(QDir::Files).isEmpty() && run->state() == QProcess::Running &&
           clock.elapsed() < 120000)
        QThread::msleep(20);
    ASSERT_EQ(run->state(), QProcess::Running) << "the run ended before it could be killed";
    run->kill();
    run->waitForFinished();
    // The file already held where the whole run would leave the numbers.
    EXPECT_EQ(SerialNumber(), Start + 400);

    // The next run takes over the dead run's lock and goes on from there.
    auto next = Run({QStringLiteral("--png"), Png(1), QStringLiteral("--records"), QStringLiteral("2"),
                     QStringLiteral("--wait"), QStringLiteral("5")});
    const QString err = Finish(*next);
    EXPECT_EQ(next->exitCode(), 0) << err.toStdString();
    EXPECT_EQ(SerialNumber(), Start + 402);
}
