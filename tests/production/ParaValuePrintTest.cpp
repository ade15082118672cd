// Scans printed on a real label through the PDF printer and read back, and
// the station fed by a serial scanner on a pseudo-terminal.
#include "production/ParaValuePrint.h"

#include "HeldPrintLock.h"
#include "PtyPair.h"
#include "ScanTestLabel.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "model/LabelScanSet.h"
#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"
#include "print/PrinterPort.h"
#include "production/ScanPrint.h"

#include <QDir>
#include <QMutexLocker>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The scan label saved as "scan.mpt" in the home folder.
class ParaValuePrint : public ::testing::Test {
protected:
    void SetUp() override {
        TScanTest::TickingClock();
        Label = TScanTest::CodeLabel();
        FileName = THomeFolder::FilePath(QStringLiteral("scan.mpt"));
        Label->SaveToFile(FileName);
    }
    void PrintValue(const QString& value, int copies = 1) {
        TParaValuePrint::Print(*Label, FileName, QStringLiteral("Code"), value, copies,
                               [this] { Label->SaveToFile(FileName); });
    }

    TKelvoraApp App{QLocale(QLocale::Chinese, QLocale::China)};
    std::unique_ptr<TLabelPrint> Label;
    QString FileName;
};

} // namespace

TEST_F(ParaValuePrint, EachValuePrintsWithItsCopiesAndIsSavedWithTheLabel) {
    PrintValue(QStringLiteral("A-123-Z"));
    PrintValue(QStringLiteral("SECOND\r\nLINE"), 2);
    EXPECT_EQ(TScanTest::PrintedCodes(), QStringList({"A-123-Z", "SECOND\r\nLINE", "SECOND\r\nLINE"}));
    TLabelPrint saved;
    ASSERT_TRUE(saved.LoadFromFile(FileName));
    EXPECT_EQ(saved.GetParaValue(QStringLiteral("Code")), QStringLiteral("SECOND\r\nLINE"));
}

TEST_F(ParaValuePrint, AnUnknownParameterFailsWithTheLabelsMessageBeforeAnythingPrints) {
    try {
        TParaValuePrint::Print(*Label, FileName, QStringLiteral("Gone"), QStringLiteral("1"), 1, [] {});
        FAIL() << "no error";
    } catch (const EKelvoraError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("参数 [Gone] 不存在!"));
    }
    EXPECT_TRUE(QDir(TPrinters::OutputFolder()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

// The station prints only when the print service is not printing in this
// process: it waits a while for the request in hand, then says the service is
// busy and prints nothing; the scan after that prints.
TEST_F(ParaValuePrint, AStationWaitsForTheServiceAndSaysWhenItStaysBusy) {
    THeldPrintLock service;
    try {
        PrintValue(QStringLiteral("WAITED"));
        ADD_FAILURE() << "printed while the service held the lock";
    } catch (const EKelvoraError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("打印服务正忙，请稍后再打印"));
    }
    EXPECT_TRUE(TScanTest::PrintedCodes().isEmpty());
    service.Release();
    PrintValue(QStringLiteral("AFTER"));
    EXPECT_EQ(TScanTest::PrintedCodes(), QStringList{"AFTER"});
}

TEST_F(ParaValuePrint, ASerialScannerOnItsMappedPortFeedsTheStation) {
    TPtyPair pty;
    if (!pty.Start())
        GTEST_SKIP() << "socat is not installed or made no pseudo-terminals; serial scans go untested";
    TGSET& settings = *TKelvoraApp::GSet();
    settings.SerialPorts = QStringList{QString(), QString(), pty.Port()};
    TLabelScanSet set;
    set.ParaName = QStringLiteral("Code");
    set.EnableCom = 1;
    set.ComPort = 2;
    set.ComBaud = 4;
    TScanPrint station(set, [&](const QString& value) { PrintValue(value); });
    QStringList reported;
    station.SetReportError([&](std::exception_ptr) { reported << QStringLiteral("error"); });
    ASSERT_TRUE(station.Start()) << station.PortError().toStdString();

    // Two lines in one burst are one scan; a pause ends a scan.
    pty.Send("LINE-1\r\nLINE-2\r\n");
    QTest::qWait(3 * TSerialScanner::QuietMs);
    pty.Send("NEXT\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return station.Total() == 2; }, 10000));
    station.Stop();
    pty.Send("AFTER STOP\r\n");
    QTest::qWait(3 * TSerialScanner::QuietMs);
    EXPECT_EQ(station.Total(), 2);
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(TScanTest::PrintedCodes(), QStringList({"LINE-1\r\nLINE-2", "NEXT"}));
}
