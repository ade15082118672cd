/*
 * Tests the settings store TGSET. Its constructor reads Setting.ini under a Kelvora root, fills
 * absent or unreadable values with defaults, picks a language from the locale on first start and
 * writes the complete file back; ReadSetting and WriteSetting repeat the read and the write later.
 * Each test starts from a file it writes, then checks both the loaded fields and what was written
 * back. The last tests cover the file error raised when nothing can be written, and the input
 * guard and print-service lock the object hands out.
 */
#include "app/GSet.h"

#include "AppTestFiles.h"
#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"

#include <QDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Two fixed locales, so the first-start language does not depend on the machine running the tests.
const QLocale Chinese(QLocale::Chinese, QLocale::China);
const QLocale English(QLocale::English, QLocale::UnitedStates);

QString SettingFile() {
    return THomeFolder::FilePath(QStringLiteral("Setting.ini"));
}

// Wraps the values in the declaration and the Kelvora root that the reader accepts.
void WriteSetting(const QByteArray& body) {
    WriteBytes(SettingFile(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kelvora>" + body + "</Kelvora>");
}

} // namespace

TEST(GSet, FirstStartUnderAChineseLocaleWritesEveryKeyWithItsDefault) {
    TGSET set(SettingFile(), Chinese);
    EXPECT_EQ(set.Language, u"CHINESE");
    // FirstRun is already 0 after the constructor, so the next start counts as a later one.
    EXPECT_EQ(set.FirstRun, 0);

    const TXmlDocument doc = ReadXml(SettingFile());
    ASSERT_TRUE(doc.Root());
    const TXmlNode& root = *doc.Root();
    EXPECT_EQ(root.Name(), u"Kelvora");
    EXPECT_EQ(ChildNames(root),
              QStringList({"AutoRun", "SvrPort", "Language", "FirstRun", "HideRepeatCnt", "IsDefPrinter",
                           "PrinterName", "ShareData", "PathItems", "LastFiles", "SqlDefaultPassword",
                           "RecordDatabase", "PrintService", "SerialPorts", "Printers"}));
    const std::pair<const char16_t*, const char16_t*> expected[] = {
        {u"AutoRun", u"0"},    {u"SvrPort", u"10086"},   {u"Language", u"CHINESE"},
        {u"FirstRun", u"0"},   {u"HideRepeatCnt", u"0"}, {u"IsDefPrinter", u"1"},
        {u"PrinterName", u""}, {u"ShareData", u"0"},     {u"SqlDefaultPassword", u""},
    };
    // "<missing>" as the default tells an absent key apart from an empty one.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(root.ReadString(key, QStringLiteral("<missing>")), QString::fromUtf16(value))
            << QString::fromUtf16(key).toStdString();
    EXPECT_TRUE(root.FindNode(u"PathItems")->Children().empty());
    EXPECT_TRUE(root.FindNode(u"LastFiles")->Children().empty());
    // Print records stay local until a shared database is named.
    const TXmlNode* records = root.FindNode(u"RecordDatabase");
    // The record-database group is written with an empty Driver and Port 0.
    ASSERT_TRUE(records);
    EXPECT_EQ(ChildNames(*records), QStringList({"Driver", "Host", "Port", "Database", "User"}));
    EXPECT_EQ(records->ReadString(u"Driver", QStringLiteral("<missing>")), QString());
    EXPECT_EQ(records->ReadString(u"Port"), QStringLiteral("0"));
    EXPECT_TRUE(ReadBytes(SettingFile()).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

TEST(GSet, FirstStartUnderAnEnglishLocaleChoosesEnglish) {
    TGSET set(SettingFile(), English);
    EXPECT_EQ(set.Language, u"ENGLISH");
    EXPECT_EQ(ReadXml(SettingFile()).Root()->ReadString(u"Language"), u"ENGLISH");
}

TEST(GSet, OnlySimplifiedChineseLocalesGiveChinese) {
    // Chinese under China or Singapore gives CHINESE; Taiwan and Hong Kong, other languages and
    // the C locale give ENGLISH.
    const std::pair<QLocale, const char*> cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), "CHINESE"},
        {QLocale(QLocale::Chinese, QLocale::Singapore), "CHINESE"},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), "ENGLISH"},
        {QLocale(QLocale::Chinese, QLocale::HongKong), "ENGLISH"},
        {QLocale(QLocale::Korean, QLocale::SouthKorea), "ENGLISH"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "ENGLISH"},
        {QLocale::c(), "ENGLISH"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(TGSET::FirstRunLanguage(locale), QLatin1String(language)) << locale.name().toStdString();
}

TEST(GSet, ALaterStartKeepsTheChosenLanguage) {
    // With FirstRun 0 the stored language is kept, although the locale would choose CHINESE.
    WriteSetting("<Language>KOREAN</Language><FirstRun>0</FirstRun>");
    TGSET set(SettingFile(), Chinese);
    EXPECT_EQ(set.Language, u"KOREAN");
}

TEST(GSet, AForeignRootIsIgnoredAndOverwrittenWithDefaults) {
    // Values under a root other than Kelvora are not read at all, so the English locale picks the
    // language and the file is rewritten with defaults.
    WriteBytes(SettingFile(),
               "<Other><SvrPort>1234</SvrPort><Language>KOREAN</Language><FirstRun>0</FirstRun>"
               "<ShareData>1</ShareData></Other>");
    TGSET set(SettingFile(), English);
    EXPECT_EQ(set.SvrPort, 10086);
    EXPECT_EQ(set.Language, u"ENGLISH");
    EXPECT_FALSE(set.ShareData);
    const TXmlDocument doc = ReadXml(SettingFile());
    EXPECT_EQ(doc.Root()->Name(), u"Kelvora");
    EXPECT_EQ(doc.Root()->ReadString(u"SvrPort"), u"10086");
}

TEST(GSet, EmptyOrBrokenFilesHoldNoValues) {
    // An empty file and one that fails to parse both give default values and are rewritten.
    for (const QByteArray& content : {QByteArray(), QByteArray("<Kelvora><SvrPort>1</Svr")}) {
        WriteBytes(SettingFile(), content);
        TGSET set(SettingFile(), Chinese);
        EXPECT_EQ(set.SvrPort, 10086);
        EXPECT_EQ(ReadXml(SettingFile()).Root()->ReadString(u"SvrPort"), u"10086");
    }
}

TEST(GSet, AnUnreadablePortGivesTheDefaultPort) {
    // Text that does not read as an integer, empty text included, gives 10086; surrounding spaces
    // are accepted, so " 80 " reads as 80.
    for (const auto& [text, port] : {std::pair{"abc", 10086}, {"", 10086}, {"9100", 9100}, {" 80 ", 80}}) {
        WriteSetting(QByteArray("<SvrPort>") + text + "</SvrPort>");
        EXPECT_EQ(TGSET(SettingFile(), Chinese).SvrPort, port) << text;
    }
}

TEST(GSet, HideRepeatCntReadsBooleanTextsAndFallsBackToFalse) {
    // Each case holds the stored text, the loaded value and the text written back. Integer text is
    // true when non-zero, true and false match in any case, and anything else ("yes", empty,
    // "1.5") is false; true is written back as "-1".
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"-1", true, "-1"},   {"0", false, "0"},    {"false", false, "0"}, {"FALSE", false, "0"},
        {"TRUE", true, "-1"}, {"True", true, "-1"}, {"2", true, "-1"},     {"1", true, "-1"},
        {"yes", false, "0"},  {"", false, "0"},     {"1.5", false, "0"},
    };
    for (const auto& [text, value, written] : cases) {
        WriteSetting(QByteArray("<HideRepeatCnt>") + text + "</HideRepeatCnt>");
        TGSET set(SettingFile(), Chinese);
        EXPECT_EQ(set.HideRepeatCnt, value) << text;
        EXPECT_EQ(ReadXml(SettingFile()).Root()->ReadString(u"HideRepeatCnt"), QLatin1String(written))
            << text;
    }
}

TEST(GSet, BooleansAreTrueExactlyForOne) {
    // Unlike HideRepeatCnt, IsDefPrinter and ShareData are true only for the text "1", so "true"
    // loads as false.
    WriteSetting("<IsDefPrinter>true</IsDefPrinter><ShareData>1</ShareData>");
    TGSET set(SettingFile(), Chinese);
    EXPECT_FALSE(set.IsDefPrinter);
    EXPECT_TRUE(set.ShareData);
}

TEST(GSet, ThirtyRecentFilesAreSavedAsTheFirstTwenty) {
    TGSET set(SettingFile(), Chinese);
    for (int i = 0; i < 30; ++i)
        set.LastFiles << QStringLiteral("/labels/%1.mpt").arg(i);
    // Only the first twenty recent files are written, so rereading the file gives entries 0 to 19.
    set.WriteSetting();

    set.ReadSetting();
    ASSERT_EQ(set.LastFiles.size(), 20);
    EXPECT_EQ(set.LastFiles.front(), u"/labels/0.mpt");
    EXPECT_EQ(set.LastFiles.back(), u"/labels/19.mpt");
}

TEST(GSet, ValuesRoundTripThroughTheFile) {
    {
        // The inner block writes and destroys the first object; a new one under the English locale
        // then reads the file, and the stored language wins over the locale. The printer name
        // holds XML special characters that must survive the round trip.
        TGSET set(SettingFile(), Chinese);
        set.AutoRun = QStringLiteral("1");
        set.SvrPort = 9100;
        set.Language = QStringLiteral("TRADITIONAL");
        set.HideRepeatCnt = true;
        set.IsDefPrinter = false;
        set.PrinterName = QStringLiteral("Zebra <ZT410> & Co");
        set.ShareData = true;
        set.PathItems = {{QStringLiteral("A"), QStringLiteral("/l/a.mpt")},
                         {QStringLiteral("标签"), QStringLiteral("/l/b.mpt")}};
        set.LastFiles = {QStringLiteral("/l/b.mpt"), QStringLiteral("/l/a.mpt")};
        set.SqlDefaultPassword = QStringLiteral("s3cret");
        set.WriteSetting();
    }
    const TGSET set(SettingFile(), English);
    EXPECT_EQ(set.AutoRun, u"1");
    EXPECT_EQ(set.SvrPort, 9100);
    EXPECT_EQ(set.Language, u"TRADITIONAL");
    EXPECT_TRUE(set.HideRepeatCnt);
    EXPECT_FALSE(set.IsDefPrinter);
    EXPECT_EQ(set.PrinterName, u"Zebra <ZT410> & Co");
    EXPECT_TRUE(set.ShareData);
    EXPECT_EQ(set.PathItems, (std::vector<TPathItem>{{"A", "/l/a.mpt"}, {"标签", "/l/b.mpt"}}));
    EXPECT_EQ(set.LastFiles, QStringList({"/l/b.mpt", "/l/a.mpt"}));
    EXPECT_EQ(set.SqlDefaultPassword, u"s3cret");

    const TXmlDocument doc = ReadXml(SettingFile());
    const TXmlNode* items = doc.Root()->FindNode(u"PathItems");
    ASSERT_TRUE(items);
    // Each path item is written as TPathItem with Name first and Path second.
    EXPECT_EQ(ChildNames(*items), QStringList({"TPathItem", "TPathItem"}));
    EXPECT_EQ(ChildNames(*items->Children()[0]), QStringList({"Name", "Path"}));
}

TEST(GSet, PathItemsAreReadFromChildrenOfAnyName) {
    // Children of any name are read, and a missing Name gives an empty string.
    WriteSetting(
        "<PathItems><X><Name>a</Name><Path>/a.mpt</Path></X><TPathItem><Path>/b.mpt</Path></TPathItem>"
        "</PathItems>");
    const TGSET set(SettingFile(), Chinese);
    EXPECT_EQ(set.PathItems, (std::vector<TPathItem>{{"a", "/a.mpt"}, {"", "/b.mpt"}}));
}

TEST(GSet, ScannerPortsStandForTheirDeviceOrTheFirstSerialLines) {
    // An entry that is empty or absent at index i stands for /dev/ttyS followed by i, so index 23
    // gives /dev/ttyS23; the empty item is kept in the file as written.
    WriteSetting(
        "<SerialPorts><Item>/dev/ttyUSB0</Item><Item></Item><Item>/dev/ttyACM1</Item></SerialPorts>");
    const TGSET set(SettingFile(), Chinese);
    const std::pair<int, const char*> cases[] = {
        {0, "/dev/ttyUSB0"}, {1, "/dev/ttyS1"}, {2, "/dev/ttyACM1"}, {3, "/dev/ttyS3"}, {23, "/dev/ttyS23"},
    };
    for (const auto& [index, device] : cases)
        EXPECT_EQ(set.SerialDevice(index), QString::fromLatin1(device)) << index;
    EXPECT_EQ(ReadXml(SettingFile()).Root()->ReadStrings(u"SerialPorts"),
              QStringList({"/dev/ttyUSB0", "", "/dev/ttyACM1"}));
}

TEST(GSet, AFileThatCannotBeWrittenRaisesAFileError) {
    // A regular file where the folder should be: no user, not even root, can
    // create the settings below it.
    const QString blocker = THomeFolder::FilePath(QStringLiteral("blocker"));
    WriteBytes(blocker, "x");
    try {
        // The constructor raises a file error whose message names the path it could not write.
        TGSET set(blocker + QStringLiteral("/Setting.ini"), Chinese);
        FAIL() << "no error raised";
    } catch (const EKelvoraError& e) {
        EXPECT_EQ(e.Kind(), TErrorKind::File);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("blocker/Setting.ini"))) << e.Message().toStdString();
    }

    TGSET set(SettingFile(), Chinese);
    // sFileName can be changed after construction; WriteSetting then writes to the new path and
    // throws there.
    set.sFileName = blocker + QStringLiteral("/Setting.ini");
    EXPECT_THROW(set.WriteSetting(), EKelvoraError);
}

TEST(GSet, TheInputGuardIsAManualResetEvent) {
    TGSET set(SettingFile(), Chinese);
    TInputGuard& guard = set.InputGuard();
    EXPECT_FALSE(guard.IsSet());
    // WaitFor returns false when nothing sets the guard within the wait.
    EXPECT_FALSE(guard.WaitFor(1));
    guard.Set();
    EXPECT_TRUE(guard.IsSet());
    EXPECT_TRUE(guard.IsSet()); // stays set until reset
    guard.Reset();
    EXPECT_FALSE(guard.IsSet());

    // The other thread sets the guard after 20 ms, well inside the 5000 given to WaitFor.
    std::thread setter([&guard] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        guard.Set();
    });
    EXPECT_TRUE(guard.WaitFor(5000));
    setter.join();
}

TEST(GSet, ThePrintServiceLockSerialisesRequests) {
    TGSET set(SettingFile(), Chinese);
    QMutexLocker lock(&set.PrintServiceLock());
    bool acquired = true;
    // While this thread holds the lock, tryLock from another thread fails.
    std::thread other([&] { acquired = set.PrintServiceLock().tryLock(); });
    other.join();
    EXPECT_FALSE(acquired);
}
