// The scan-and-print engine with a printing that notes each value: batches,
// length checks, prefix and suffix, the scan log file, stopping and failures.
#include "production/ScanPrint.h"

#include "model/LabelScanSet.h"
#include "platform/CodePage.h"
#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Fixture that drives one engine and records everything it gives out: printed values, log lines,
// each status it shows and each reported error.
class ScanPrint : public ::testing::Test {
protected:
    ScanPrint() {
        // Serial scans hand their errors to this callback rather than throwing, as the failure
        // test shows; rethrowing the exception_ptr is how its message is read.
        Engine.SetReportError([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const EKelvoraError& e) {
                Reported << e.Message();
            }
        });
        QObject::connect(&Engine, &TScanPrint::LogLine, [this](const QString& line) { Log << line; });
        // Appends the status at each StateChanged, so the first entry comes from Start, which is
        // why the batch test compares only from the second entry on.
        QObject::connect(&Engine, &TScanPrint::StateChanged, [this] { Statuses << Engine.Status(); });
    }
    // Stands in for printing; throwing for the value in FailOn lets a test break printing part way
    // through a batch.
    void Print(const QString& value) {
        if (value == FailOn)
            throw EKelvoraError(QStringLiteral("printer gone"));
        Printed << value;
    }
    // Returns "<missing>" when the file cannot be opened, so an absent file fails the comparison
    // instead of reading as empty.
    static QByteArray ReadFile(const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    TLabelScanSet Set;
    QString FailOn;
    QStringList Printed, Log, Statuses, Reported;
    // Declared after Set, FailOn and the record lists, because members are built in declaration
    // order and the engine's callbacks use them.
    TScanPrint Engine{Set, [this](const QString& value) { Print(value); }};
};

} // namespace

TEST_F(ScanPrint, ABatchOfThreeWaitsForItsThirdScanThenPrintsEachWithItsOwnValue) {
    Set.BatchCnt = 3;
    Set.Prefix = QStringLiteral("<");
    Set.Suffix = QStringLiteral(">");
    ASSERT_TRUE(Engine.Start());
    EXPECT_TRUE(Engine.ShowsStatus());
    Engine.KeyboardScan(QStringLiteral("111"));
    EXPECT_EQ(Engine.Status(), u"1/3");
    Engine.KeyboardScan(QStringLiteral("222"));
    EXPECT_EQ(Engine.Status(), u"2/3");
    EXPECT_TRUE(Printed.isEmpty());
    Engine.KeyboardScan(QStringLiteral("333"));
    EXPECT_EQ(Printed, QStringList({"<111>", "<222>", "<333>"}));
    EXPECT_EQ(Engine.Status(), u"0/3");
    EXPECT_EQ(Statuses.mid(1), QStringList({"1/3", "2/3", "0/3"}));
    // The log keeps each raw scan, without prefix or suffix, then one line of 49 dashes once the
    // batch has printed.
    EXPECT_EQ(Log, QStringList({"111", "222", "333", QString(49, u'-')}));
    EXPECT_EQ(Engine.Total(), 3);
}

// Len 13 takes only 13-character scans; 0 and -1 take any length. "中文" passes with Len 2, so
// length counts characters rather than its 6 UTF-8 bytes.
TEST_F(ScanPrint, TheLengthCheckDropsScansOfAnotherLength) {
    struct TCase {
        int len;
        const char* scan;
        bool accepted;
    };
    const TCase cases[] = {
        {13, "690123456789", false},   {13, "6901234567892", true},
        {13, "69012345678923", false}, {0, "7", true},
        {-1, "any length", true},      {2, "中文", true},
    };
    ASSERT_TRUE(Engine.Start());
    for (const TCase& c : cases) {
        Set.Len = c.len;
        Printed.clear();
        Log.clear();
        // A new spy for each case, so the count covers only this one scan.
        QSignalSpy rejected(&Engine, &TScanPrint::LengthRejected);
        const QString scan = QString::fromUtf8(c.scan);
        EXPECT_EQ(Engine.HandleScan(scan), c.accepted) << c.scan;
        EXPECT_EQ(Printed, c.accepted ? QStringList{scan} : QStringList()) << c.scan;
        EXPECT_EQ(rejected.size(), c.accepted ? 0 : 1) << c.scan;
        if (!c.accepted)
            EXPECT_EQ(Log, QStringList{QStringLiteral("长度校验失败")});
        // A rejected scan never enters the batch, and an accepted one prints at once with the
        // default batch size, so the batch is empty after both.
        EXPECT_TRUE(Engine.Batch().isEmpty());
    }
}

TEST_F(ScanPrint, PrefixAndSuffixReachTheParameterAndTheScanLogFile) {
    const QString logFile = THomeFolder::FilePath(QStringLiteral("scans.txt"));
    Set.Prefix = QStringLiteral("A-");
    Set.Suffix = QStringLiteral("-Z");
    Set.IsSave = 1;
    Set.FileName = logFile;
    ASSERT_TRUE(Engine.Start());
    Engine.KeyboardScan(QStringLiteral("123"));
    EXPECT_EQ(Printed, QStringList{"A-123-Z"});
    EXPECT_EQ(ReadFile(logFile), "A-123-Z\r\n");
    Engine.KeyboardScan(QStringLiteral("批次"));
    EXPECT_EQ(ReadFile(logFile), "A-123-Z\r\nA-批次-Z\r\n");

    // Logging off, or no file named: nothing written.
    Set.IsSave = 0;
    Engine.KeyboardScan(QStringLiteral("456"));
    Set.IsSave = 1;
    Set.FileName.clear();
    Engine.KeyboardScan(QStringLiteral("789"));
    EXPECT_EQ(ReadFile(logFile), "A-123-Z\r\nA-批次-Z\r\n");
    // The engine reads Set at each scan, so the two changes made after Start take effect. Both
    // unlogged scans still print, which gives 4.
    EXPECT_EQ(Printed.size(), 4);
}

TEST_F(ScanPrint, KeyboardScansAreTrimmedAndIgnoredWhileStopped) {
    // Ignored because the engine has not started, like "LATE" after Stop.
    Engine.KeyboardScan(QStringLiteral("EARLY"));
    ASSERT_TRUE(Engine.Start());
    // Only the inner space survives: the leading space, the \x02 byte and the trailing tab and
    // line break all go, leaving "ABC 1".
    Engine.KeyboardScan(QStringLiteral(" \x02 ABC 1\t\r\n"));
    Engine.KeyboardScan(QStringLiteral(" \r\n\t"));
    Engine.Stop();
    Engine.KeyboardScan(QStringLiteral("LATE"));
    EXPECT_EQ(Printed, QStringList{"ABC 1"});
}

TEST_F(ScanPrint, SerialChunksEndAtNulKeepInnerLineBreaksAndUseTheSystemCodePage) {
    const int saved = TCodePage::SystemCodePage();
    TCodePage::SetSystemCodePage(936);
    ASSERT_TRUE(Engine.Start());
    // The length 23 is given because a NUL would otherwise end the literal. The chunk ends at that
    // NUL and "rest" is dropped, while the inner line breaks stay.
    Engine.SerialScan(QByteArray("\r\nLINE-1\r\nLINE-2\r\n\0rest", 23));
    Engine.SerialScan(TCodePage::FromUnicode(u"批次", 936) + "\r\n");
    // The NUL at the start leaves an empty chunk, so nothing prints and "LOST" is dropped.
    Engine.SerialScan(QByteArray("\0LOST", 5));
    TCodePage::SetSystemCodePage(saved);
    EXPECT_EQ(Printed, QStringList({"LINE-1\r\nLINE-2", "批次"}));
}

TEST_F(ScanPrint, StoppingKeepsTheUnfinishedBatchForTheNextStart) {
    Set.BatchCnt = 2;
    ASSERT_TRUE(Engine.Start());
    Engine.KeyboardScan(QStringLiteral("ONE"));
    Engine.Stop();
    EXPECT_FALSE(Engine.Working());
    EXPECT_FALSE(Engine.ShowsStatus());
    EXPECT_EQ(Engine.Batch(), QStringList{"ONE"});
    ASSERT_TRUE(Engine.Start());
    Engine.KeyboardScan(QStringLiteral("TWO"));
    EXPECT_EQ(Printed, QStringList({"ONE", "TWO"}));
}

TEST_F(ScanPrint, AFailedPrintPartWayNeverPrintsTheEarlierEntriesAgain) {
    Set.BatchCnt = 3;
    ASSERT_TRUE(Engine.Start());
    Engine.KeyboardScan(QStringLiteral("A"));
    Engine.KeyboardScan(QStringLiteral("B"));
    FailOn = QStringLiteral("B");
    // B fails after A has printed and left the batch. B and C stay, so the status reads 2/3 and
    // the total counts only A.
    EXPECT_THROW(Engine.KeyboardScan(QStringLiteral("C")), EKelvoraError);
    EXPECT_EQ(Printed, QStringList{"A"});
    EXPECT_EQ(Engine.Batch(), QStringList({"B", "C"}));
    EXPECT_EQ(Engine.Status(), u"2/3");
    EXPECT_EQ(Engine.Total(), 1);
    EXPECT_EQ(Log, QStringList({"A", "B", "C"}));

    // A serial scan reports the failure instead of throwing it.
    Engine.SerialScan("D");
    EXPECT_EQ(Reported, QStringList{"printer gone"});
    EXPECT_EQ(Engine.Batch(), QStringList({"B", "C", "D"}));

    FailOn.clear();
    // The batch now holds four entries, B to E, and all of them print, which empties the batch and
    // brings the total to 5.
    Engine.KeyboardScan(QStringLiteral("E"));
    EXPECT_EQ(Printed, QStringList({"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(Engine.Batch().isEmpty());
    EXPECT_EQ(Engine.Total(), 5);
}

TEST_F(ScanPrint, AScanLogThatCannotBeWrittenFailsAfterThePrintThatWentOut) {
    Set.IsSave = 1;
    Set.FileName = THomeFolder::FilePath(QStringLiteral("no-such-folder/scans.txt"));
    ASSERT_TRUE(Engine.Start());
    try {
        // The print goes out before the log write fails, and the batch is cleared anyway.
        Engine.KeyboardScan(QStringLiteral("X1"));
        FAIL() << "no error";
    } catch (const EKelvoraError& e) {
        EXPECT_TRUE(e.Message().contains(u"no-such-folder/scans.txt")) << e.Message().toStdString();
    }
    EXPECT_EQ(Printed, QStringList{"X1"});
    EXPECT_TRUE(Engine.Batch().isEmpty());
}

TEST_F(ScanPrint, AScannerPortThatDoesNotOpenLeavesTheStationStopped) {
    Set.EnableCom = 1;
    Set.ComPort = 23;
    // Without settings "COM24" stands for the 24th serial line, which no
    // test machine has.
    EXPECT_FALSE(Engine.Start());
    EXPECT_FALSE(Engine.Working());
    // The failed port leaves the engine stopped and its reason in PortError.
    EXPECT_FALSE(Engine.PortError().isEmpty());
}
