// The serial scanner against a pseudo-terminal pair made by socat: the test
// writes to one end as the scanner would, the scanner reads the other.
#include "platform/SerialScanner.h"

#include "PtyPair.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets a socat pair. FPty writes as the scanner would, and FScanner reads the other end
// at 9600 baud, collecting every Received chunk in FChunks.
class SerialScanner : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipped, not failed, when socat is missing.
        if (!FPty.Start())
            GTEST_SKIP()
                << "socat is not installed or made no pseudo-terminals; the serial scanner goes untested";
        FScanner.SetDevice(FPty.Port());
        FScanner.SetBaud(9600);
        QObject::connect(&FScanner, &TSerialScanner::Received,
                         [this](const QByteArray& chunk) { FChunks << chunk; });
        ASSERT_TRUE(FScanner.Open()) << FScanner.ErrorString().toStdString();
    }
    // Waits until the line has been quiet long enough for the last chunk.
    void Settle(int chunks) {
        // Waits up to 3 s for at least chunks chunks. Three further quiet periods let any surplus
        // chunk arrive, so the exact comparisons would catch it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return FChunks.size() >= chunks; }, 3000));
        QTest::qWait(3 * TSerialScanner::QuietMs);
    }
    TPtyPair FPty;
    TSerialScanner FScanner;
    QList<QByteArray> FChunks;
};

} // namespace

TEST(SerialScannerLists, PortNamesAndSpeedsAreTheOnesTheSettingsOffer) {
    const QStringList ports = TSerialScanner::PortNames();
    // Twenty-four names, COM1 to COM24, matching the port combo of the search settings dialog.
    ASSERT_EQ(ports.size(), 24);
    EXPECT_EQ(ports.front(), u"COM1");
    EXPECT_EQ(ports.back(), u"COM24");
    EXPECT_EQ(TSerialScanner::Speeds(), QStringList({"115200", "57600", "38400", "19200", "9600"}));
}

TEST(SerialScannerLists, AMissingDeviceFailsWithTheSystemsMessage) {
    TSerialScanner scanner;
    scanner.SetDevice(QDir::temp().filePath(QStringLiteral("no-such-serial-device")));
    EXPECT_FALSE(scanner.Open());
    EXPECT_FALSE(scanner.IsOpen());
    EXPECT_FALSE(scanner.ErrorString().isEmpty());
}

TEST_F(SerialScanner, TwoLinesInOneBurstArriveAsOneChunk) {
    FPty.Send("LINE-1\r\nLINE-2\r\n");
    Settle(1);
    EXPECT_EQ(FChunks, QList<QByteArray>({"LINE-1\r\nLINE-2\r\n"}));
}

TEST_F(SerialScanner, BurstsSeparatedByAPauseArriveAsTwoChunks) {
    FPty.Send("FIRST\r\n");
    QTest::qWait(3 * TSerialScanner::QuietMs);
    // Built with an explicit length of 11 so the bytes after the NUL are sent too.
    FPty.Send(QByteArray("SECOND\0tail", 11));
    Settle(2);
    // NUL bytes are handed on as they came; the receiver decides.
    EXPECT_EQ(FChunks, QList<QByteArray>({"FIRST\r\n", QByteArray("SECOND\0tail", 11)}));
}

TEST_F(SerialScanner, ALongBurstIsCutIntoChunksOfTheMaximumSize) {
    // With 2 × MaxChunk + 5 bytes, the split must be MaxChunk, MaxChunk and 5.
    const QByteArray burst(TSerialScanner::MaxChunk * 2 + 5, 'x');
    FPty.Send(burst);
    Settle(3);
    ASSERT_EQ(FChunks.size(), 3);
    EXPECT_EQ(FChunks[0].size(), TSerialScanner::MaxChunk);
    EXPECT_EQ(FChunks[1].size(), TSerialScanner::MaxChunk);
    EXPECT_EQ(FChunks[2].size(), 5);
}

TEST_F(SerialScanner, ClosingDropsWhatHasNotBeenHandedOn) {
    FPty.Send("HALF");
    // A third of the quiet period, too short for HALF to be handed on before Close.
    QTest::qWait(TSerialScanner::QuietMs / 3);
    FScanner.Close();
    EXPECT_FALSE(FScanner.IsOpen());
    QTest::qWait(3 * TSerialScanner::QuietMs);
    EXPECT_TRUE(FChunks.isEmpty());
}
