/*
 * Tests the log window. Each line is stamped from TClock's source as minutes and seconds followed
 * by milliseconds. Clear and the btClear button empty the window, and Export writes the lines to a
 * LogEx file under the home folder, named by date and minute. PostMsg lets other threads add
 * lines, which arrive in order once the event loop runs, and posts made with no window, or to a
 * window already destroyed, are dropped.
 */
#include "ui/dialogs/FmLog.h"

#include "ModalAnswer.h"
#include "platform/Clock.h"
#include "platform/HomeFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Parses an ISO time with milliseconds, so a test can pin the clock to an exact moment.
QDateTime At(const char* time) {
    return QDateTime::fromString(QString::fromLatin1(time), Qt::ISODateWithMs);
}

// Returns an empty array when the file cannot be opened, so a missing export fails the comparison
// instead of the run.
QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FmLog, LinesAreStampedWithMinutesSecondsAndMilliseconds) {
    // The hour does not appear in the stamp: 10:07:08.009 gives "07:08 009".
    TClock::SetSource([] { return At("2024-05-06T10:07:08.009"); });
    TFmLog log;
    log.AddMsg(QStringLiteral("first"));
    log.AddMsg(QString());
    // An empty message still gets its stamp and the trailing space.
    EXPECT_EQ(log.Lines(), QStringList({"07:08 009 first", "07:08 009 "}));

    QTest::mouseClick(log.findChild<QPushButton*>("btClear"), Qt::LeftButton);
    EXPECT_TRUE(log.Lines().isEmpty());
}

TEST(FmLog, AnExportWithinTheSameMinuteReplacesTheFirst) {
    TFmLog log;
    TClock::SetSource([] { return At("2024-05-06T10:07:08.009"); });
    log.AddMsg(QStringLiteral("one"));
    log.AddMsg(QStringLiteral("two"));
    // Export returns the path it wrote.
    const QString first = log.Export();
    EXPECT_EQ(first, THomeFolder::FilePath("LogEx/2024-05-06-07.txt"));
    EXPECT_EQ(ReadAll(first), "07:08 009 one\n07:08 009 two\n");

    TClock::SetSource([] { return At("2024-05-06T10:07:59.999"); });
    log.Clear();
    log.AddMsg(QStringLiteral("three"));
    // The same minute gives the same name, so the second export overwrites the file and keeps only
    // the line logged after Clear.
    EXPECT_EQ(log.Export(), first);
    EXPECT_EQ(ReadAll(first), "07:59 999 three\n");

    // The name has no hour: the same minute of the next hour meets the file again.
    TClock::SetSource([] { return At("2024-05-06T11:08:00.000"); });
    const QString next = log.Export();
    // Minute 08 gives a new name, and the earlier file stays.
    EXPECT_EQ(QFileInfo(next).fileName(), "2024-05-06-08.txt");
    EXPECT_TRUE(QFileInfo::exists(first));
}

TEST(FmLog, TheExportButtonSaysWhereTheFileWent) {
    TClock::SetSource([] { return At("2024-05-06T10:07:08.009"); });
    TFmLog log;
    log.AddMsg(QStringLiteral("scanned 6901234567892"));
    QString text;
    // The message box is answered automatically and its text captured.
    TModalAnswer::CloseMessageBox(&text);
    QTest::mouseClick(log.findChild<QPushButton*>("btExport"), Qt::LeftButton);
    const QString file = THomeFolder::FilePath("LogEx/2024-05-06-07.txt");
    EXPECT_TRUE(text.endsWith(file)) << text.toStdString();
    EXPECT_EQ(ReadAll(file), "07:08 009 scanned 6901234567892\n");
}

TEST(FmLog, OtherThreadsPostLinesThatArriveInOrder) {
    // No log window exists yet, so this line must not show up in the window created next.
    TFmLog::PostMsg(QStringLiteral("no window: dropped"));
    TFmLog log;
    constexpr int Total = 200;
    std::thread worker([] {
        for (int i = 0; i < Total; ++i)
            TFmLog::PostMsg(QString::number(i));
    });
    // The worker is joined before any event is processed, so all 200 lines are still queued when
    // checked.
    worker.join();
    EXPECT_TRUE(log.Lines().isEmpty()) << "a posted line waits for the event loop";
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.Lines().size() == Total; }));
    for (int i = 0; i < Total; ++i)
        EXPECT_TRUE(log.Lines()[i].endsWith(u' ' + QString::number(i))) << i;
}

TEST(FmLog, LinesPostedToAWindowThatIsGoneAreDropped) {
    {
        TFmLog log;
        TFmLog::PostMsg(QStringLiteral("late"));
    }
    // The post made while the window lived is delivered after the window is gone, and the test
    // passes by not crashing.
    QCoreApplication::processEvents();
    TFmLog::PostMsg(QStringLiteral("later"));
    QCoreApplication::processEvents();
}
