/*
 * Exercises TLog against a clock the test controls: the fixture points TClock at FNow, and At
 * moves that time. Written lines are read back as raw bytes to check the hourly file names, the
 * byte order mark that starts each new file, the tab-separated lines with CRLF endings, the
 * optional milliseconds, and the month folder for picture names. Two tests run eight threads, each
 * with its own TLog. One checks that lines never interleave; the other checks that each file
 * starts with exactly one byte order mark however many threads race to create it.
 */
#include "app/Log.h"

#include "AppTestFiles.h"
#include "platform/Clock.h"
#include "platform/HomeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// A clock the test sets; restored by the shared test main after each test.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Captures this, so every clock reading sees FNow as At last set it, without the source
        // being replaced again.
        TClock::SetSource([this] { return FNow; });
    }
    // Keeps the fixed day and changes only the time, so the day part of every file name stays the
    // same.
    void At(int h, int m, int s, int ms = 0) { FNow = QDateTime(QDate(2024, 3, 5), QTime(h, m, s, ms)); }
    QString LogFolder() const { return THomeFolder::FilePath(QStringLiteral("Log/")); }

    // The starting time 10:00:00 is also the time the first concurrent test's pattern expects on
    // every line.
    QDateTime FNow = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0));
};

} // namespace

TEST_F(LogTest, TheFolderIsCreatedBesideTheOtherFiles) {
    // Without a base, the Log folder is created under the home folder. With a base, the folder is
    // that base plus "/Log/".
    const TLog log;
    EXPECT_EQ(log.logPath(), LogFolder());
    EXPECT_TRUE(QFileInfo(LogFolder()).isDir());

    const QString base = THomeFolder::FilePath(QStringLiteral("elsewhere"));
    const TLog other(base);
    EXPECT_EQ(other.logPath(), base + QStringLiteral("/Log/"));
    EXPECT_TRUE(QFileInfo(other.logPath()).isDir());
}

TEST_F(LogTest, WritesAcrossTheHourGoToTwoFiles) {
    TLog log;
    // The file name takes the hour of the clock reading, here 10. The write at 11:00:00 then
    // switches to the file ending in -11.
    At(10, 59, 59);
    EXPECT_EQ(log.GetFileName(), LogFolder() + QStringLiteral("2024-03-05-10.txt"));
    log.WriteString(QStringLiteral("before"));
    At(11, 0, 0);
    log.WriteString(QStringLiteral("after"));
    EXPECT_EQ(log.sFileName(), LogFolder() + QStringLiteral("2024-03-05-11.txt"));

    // Each file starts with the UTF-8 byte order mark, then "hh:mm:ss", a tab, the text and CRLF.
    EXPECT_EQ(ReadBytes(LogFolder() + QStringLiteral("2024-03-05-10.txt")), "\xEF\xBB\xBF"
                                                                            "10:59:59\tbefore\r\n");
    EXPECT_EQ(ReadBytes(LogFolder() + QStringLiteral("2024-03-05-11.txt")), "\xEF\xBB\xBF"
                                                                            "11:00:00\tafter\r\n");
}

TEST_F(LogTest, TheByteOrderMarkStartsANewFileOnly) {
    TLog log;
    At(9, 5, 1);
    log.WriteString(QStringLiteral("打印开始"));
    // The 999 milliseconds are dropped rather than rounded up, so these lines still read 09:05:02.
    At(9, 5, 2, 999);
    log.WriteString(QStringLiteral("Lock LockCnt:1"));
    // A second argument is joined after another tab. Two empty strings still write a line holding
    // two tabs, unlike the single empty text in the next test.
    log.WriteString(QStringLiteral("ECommsError"), QStringLiteral("Write timeout"));
    log.WriteString(QString(), QString());
    EXPECT_EQ(ReadBytes(LogFolder() + QStringLiteral("2024-03-05-09.txt")),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("09:05:01\t打印开始\r\n").toUtf8() +
                  "09:05:02\tLock LockCnt:1\r\n"
                  "09:05:02\tECommsError\tWrite timeout\r\n"
                  "09:05:02\t\t\r\n");
}

TEST_F(LogTest, AnEmptyTextWritesNothing) {
    TLog log;
    // A single empty text creates neither the hour's file nor anything else in the folder.
    log.WriteString(QString());
    EXPECT_FALSE(QFileInfo::exists(log.GetFileName()));
    EXPECT_TRUE(QDir(LogFolder()).isEmpty());
}

TEST_F(LogTest, MillisecondsAppearOnlyWhenAskedFor) {
    TLog log;
    log.SetShowMilliseconds(true);
    // The 34 milliseconds are padded to three digits, giving 08:01:02.034.
    At(8, 1, 2, 34);
    log.WriteString(QStringLiteral("x"));
    EXPECT_EQ(ReadBytes(log.GetFileName()), "\xEF\xBB\xBF"
                                            "08:01:02.034\tx\r\n");
}

TEST_F(LogTest, PictureNamesLieInAMonthFolder) {
    const TLog log;
    At(7, 8, 9, 12);
    // The month folder comes first, then "BMP-", the day and hhmmsszzz: 07:08:09.012 gives
    // 070809012. The folder is created, but the file is not.
    const QString name = log.GetBmpFileName();
    EXPECT_EQ(name, LogFolder() + QStringLiteral("2024-03/BMP-2024-03-05-070809012.bmp"));
    EXPECT_TRUE(QFileInfo(LogFolder() + QStringLiteral("2024-03")).isDir());
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST_F(LogTest, LinesOfConcurrentWritersNeverInterleave) {
    constexpr int Threads = 8;
    constexpr int Lines = 200;
    // Long lines make any interleaved writes show up as lines that the pattern below rejects.
    const QString payload(300, u'x');
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([&, t] {
            // Separate objects on purpose: the lock is process-wide.
            TLog log;
            for (int i = 0; i < Lines; ++i)
                log.WriteString(QStringLiteral("T%1 L%2 ").arg(t).arg(i) + payload);
        });
    for (auto& writer : writers)
        writer.join();

    // Every write happened at the fixed 10:00:00, so a fresh TLog names the one file they all went
    // to.
    const QByteArray bytes = ReadBytes(TLog().GetFileName());
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    // 8 x 200 = 1600 lines, plus the empty piece after the final CRLF.
    ASSERT_EQ(lines.size(), Threads * Lines + 1);
    EXPECT_TRUE(lines.back().isEmpty());
    const QRegularExpression pattern(QStringLiteral("^10:00:00\\tT(\\d) L(\\d+) x{300}$"));
    // next[t] is the line number expected next from thread t, so a missing, repeated or reordered
    // line from that thread fails the comparison.
    std::vector<int> next(Threads, 0);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const auto match = pattern.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << i;
        // Each writer's lines appear complete and in its own order.
        const int t = match.captured(1).toInt();
        EXPECT_EQ(match.captured(2).toInt(), next[size_t(t)]++);
    }
}

TEST_F(LogTest, ConcurrentWritersStartEachNewFileWithOneByteOrderMark) {
    // The clock moves on an hour every other reading, so the writers keep
    // meeting at files that do not exist yet.
    std::atomic<int> readings{0};
    const QDateTime start(QDate(2024, 3, 5), QTime(0, 0));
    // Integer division pairs the readings: readings 0 and 1 give 00:00, and 2 and 3 give 01:00.
    // The atomic counter keeps each reading distinct across threads.
    TClock::SetSource([&] { return start.addSecs(3600LL * (readings++ / 2)); });
    constexpr int Threads = 8;
    constexpr int Lines = 300;
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([] {
            TLog log;
            for (int i = 0; i < Lines; ++i)
                log.WriteString(QStringLiteral("line"));
        });
    for (auto& writer : writers)
        writer.join();

    int lines = 0;
    for (const QFileInfo& file : QDir(LogFolder()).entryInfoList(QDir::Files)) {
        const QByteArray bytes = ReadBytes(file.filePath());
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << file.fileName().toStdString();
        // A count above 1 would mean a second writer added its own mark partway through a file.
        EXPECT_EQ(bytes.count("\xEF\xBB\xBF"), 1) << file.fileName().toStdString();
        // Summed over all files, the lines must total every write exactly once: 8 x 300 = 2400.
        lines += int(bytes.count("\tline\r\n"));
    }
    EXPECT_EQ(lines, Threads * Lines);
}
