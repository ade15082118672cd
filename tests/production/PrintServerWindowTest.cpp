// The print service window driven by its controls, with a real service on a
// loopback port: what counts is what "Setting.ini", the autostart folder,
// the log box and the main window show afterwards.
#include "ui/dialogs/FmPrintServer.h"

#include "app/Autostart.h"
#include "app/ErrorHandler.h"
#include "app/FileAssociation.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "model/LabelPrint.h"
#include "print/PrinterPort.h"
#include "production/PrintService.h"
#include "ui/DialogTestSupport.h"
#include "ui/MainDesign.h"
#include "ui/ModalAnswer.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using TDialogTest::Find;

namespace {

// Each test runs with the config home inside a temporary folder and a fresh app from TDialogTest.
// The server port is one that nobody is listening on, so starting the service does not clash with
// anything.
class PrintServerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The auto-run box writes into the user's autostart folder.
        FOldConfig = qgetenv("XDG_CONFIG_HOME");
        // Pointing the config home into FDir keeps autostart entries out of the real user's
        // configuration; TearDown puts the old value back.
        qputenv("XDG_CONFIG_HOME", (FDir.path() + QStringLiteral("/config")).toLocal8Bit());
        RegisterItemKinds();
        App = TDialogTest::ChineseApp();
        Set().SvrPort = FreePort();
    }
    void TearDown() override {
        // The app is destroyed first, while XDG_CONFIG_HOME still points into FDir.
        App.reset();
        qputenv("XDG_CONFIG_HOME", FOldConfig);
    }
    static TGSET& Set() { return *TKelvoraApp::GSet(); }
    // The settings as the next start reads them.
    static std::unique_ptr<TGSET> Saved() { return std::make_unique<TGSET>(Set().sFileName, QLocale::c()); }
    // A loopback port nobody listens on.
    static int FreePort() {
        // Port 0 lets the system choose a port; the probe closes when it goes out of scope,
        // leaving that port unused.
        QTcpServer probe;
        EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        return probe.serverPort();
    }
    static void Click(QWidget& window, const char* name) {
        auto* button = Find<QPushButton>(window, QString::fromLatin1(name));
        // A failed ASSERT here only leaves Click, not the test; the message names the button.
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The sample label under a short name.
    QString AddSampleLabel(const QString& shortName) {
        const QString path = FDir.filePath(shortName + QStringLiteral(".mpt"));
        // The copy is then made owner-writable, because QFile::copy carries over the source's
        // permissions.
        EXPECT_TRUE(QFile::copy(QStringLiteral(KELVORA_SAMPLE), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // Replaces the whole list with this one entry and writes it to disk, so a request can name
        // the label by its short name.
        Set().PathItems = {{shortName, path}};
        Set().WriteSetting();
        return path;
    }
    // Sends one request and gives the reply.
    static QString Request(quint16 port, const QByteArray& json) {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(client.waitForConnected(5000));
        client.write(json);
        client.waitForBytesWritten(5000);
        QByteArray reply;
        // Reads until the server closes the connection or stays silent for 10 s; the last readAll
        // picks up bytes that arrived with the disconnect.
        while (client.state() == QAbstractSocket::ConnectedState && client.waitForReadyRead(10000))
            reply += client.readAll();
        reply += client.readAll();
        return QString::fromUtf8(reply);
    }

    QTemporaryDir FDir;
    QByteArray FOldConfig;
    std::unique_ptr<TKelvoraApp> App;
};

} // namespace

TEST_F(PrintServerWindowTest, ThePortBoxStoresEveryChangeAtOnce) {
    Set().SvrPort = 12000;
    TFmPrintServer window(Set());
    auto* port = Find<QSpinBox>(window, QStringLiteral("edPort"));
    EXPECT_EQ(port->value(), 12000);

    // The spin box edits through its inner line edit; selecting all makes the typed digits replace
    // the old value.
    auto* editor = port->findChild<QLineEdit*>();
    editor->selectAll();
    QTest::keyClicks(port, QStringLiteral("23456"));
    // Each keystroke is stored at once, both in the live settings and in the file that Saved reads
    // back.
    EXPECT_EQ(Set().SvrPort, 23456);
    EXPECT_EQ(Saved()->SvrPort, 23456);

    // Emptied, the box stores the default port.
    editor->selectAll();
    QTest::keyClick(port, Qt::Key_Backspace);
    EXPECT_EQ(port->text(), QString());
    // An empty box falls back to 10086 in memory and on disk alike.
    EXPECT_EQ(Set().SvrPort, 10086);
    EXPECT_EQ(Saved()->SvrPort, 10086);
}

TEST_F(PrintServerWindowTest, APortBelow1000OrOneTakenIsRefusedAndNothingStarts) {
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    // The taken port's message comes from the system and is not fixed, so that case only checks
    // that some message was shown.
    struct TCase {
        int Port;
        QString Message; // the start of what the box says
    } const cases[] = {
        {999, QStringLiteral("端口号不能小于1000")},
        {other.serverPort(), QString()},
    };
    TFmPrintServer window(Set());
    window.show();
    for (const TCase& c : cases) {
        Find<QSpinBox>(window, QStringLiteral("edPort"))->setValue(c.Port);
        QString shown;
        // The answer is arranged before the click because the message box is modal and would block
        // the click until closed.
        TModalAnswer::CloseMessageBox(&shown);
        Click(window, "ActionStart");
        if (c.Message.isEmpty())
            EXPECT_FALSE(shown.isEmpty()) << c.Port;
        else
            EXPECT_EQ(shown, c.Message);
        // A refused start leaves every control as it was before the click.
        EXPECT_FALSE(window.IsListening()) << c.Port;
        EXPECT_TRUE(Find<QPushButton>(window, QStringLiteral("ActionStart"))->isEnabled());
        EXPECT_FALSE(Find<QPushButton>(window, QStringLiteral("ActionStop"))->isEnabled());
        EXPECT_TRUE(Find<QSpinBox>(window, QStringLiteral("edPort"))->isEnabled());
    }
}

TEST_F(PrintServerWindowTest, StartAndStopEnableEachOtherAndTheLogShowsTheRequestsServed) {
    AddSampleLabel(QStringLiteral("Carton"));
    TFmPrintServer window(Set());
    window.show();
    auto* start = Find<QPushButton>(window, QStringLiteral("ActionStart"));
    auto* stop = Find<QPushButton>(window, QStringLiteral("ActionStop"));
    auto* port = Find<QSpinBox>(window, QStringLiteral("edPort"));
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(stop->isEnabled());

    Click(window, "ActionStart");
    ASSERT_TRUE(window.IsListening());
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_FALSE(port->isEnabled());
    EXPECT_EQ(window.Service().Port(), Set().SvrPort);

    // The spy is attached before the request so it cannot miss the signal.
    QSignalSpy served(&window.Service(), &TPrintService::RequestServed);
    const QString reply = Request(quint16(Set().SvrPort), R"({"FILE_NAME":"Carton","PARA_GET":"1"})");
    EXPECT_TRUE(reply.startsWith(u"OK,{\"paras\":")) << reply.toStdString();
    // The signal may already have come while Request waited, so the count is checked before
    // waiting.
    ASSERT_TRUE(served.count() > 0 || served.wait(10000));
    // Lets the log box take in the lines the service emitted.
    QApplication::processEvents();
    const QStringList lines =
        Find<QPlainTextEdit>(window, QStringLiteral("mmLog"))->toPlainText().split(u'\n');
    // Each line begins with its time; the request's text is among them.
    for (const QString& line : lines)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d ")).match(line).hasMatch())
            << line.toStdString();
    // Only lines containing 收到 are searched, and the raw request must appear in one of them.
    EXPECT_TRUE(lines.filter(QStringLiteral("收到")).join(u'\n').contains(u"PARA_GET"))
        << lines.join(u'\n').toStdString();

    Click(window, "ActionStop");
    EXPECT_FALSE(window.IsListening());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(port->isEnabled());
    // Once stopped, nothing on the port accepts a connection any more.
    EXPECT_FALSE(TFmPrintServer::PortAnswers(QHostAddress::LocalHost, quint16(Set().SvrPort)));
}

TEST_F(PrintServerWindowTest, TheAutoRunBoxWritesAndRemovesTheAutostartEntry) {
    TFmPrintServer window(Set());
    window.show();
    auto* box = Find<QCheckBox>(window, QStringLiteral("ckAutoRun"));
    EXPECT_FALSE(box->isChecked());

    // Clicking 4 pixels from the left edge hits the check indicator rather than the caption.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_EQ(Set().AutoRun, QStringLiteral("1"));
    EXPECT_EQ(Saved()->AutoRun, QStringLiteral("1"));
    QFile entry(TAutostart::EntryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << entry.fileName().toStdString();
    // The entry lying inside FDir shows that the redirected config home was used.
    EXPECT_TRUE(entry.fileName().startsWith(FDir.path()));
    const QString exec =
        QStringLiteral("\nExec=") + TFileAssociation::ExecArgument(QCoreApplication::applicationFilePath());
    // The Exec line must be a whole line of the entry, so it is matched between newlines.
    EXPECT_TRUE(QString::fromUtf8(entry.readAll()).contains(exec + u'\n'));

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_EQ(Saved()->AutoRun, QStringLiteral("0"));
    EXPECT_FALSE(TAutostart::IsEnabled());

    // The box shows the setting when the window is made.
    Set().AutoRun = QStringLiteral("1");
    // A new window reads AutoRun when it is constructed, not later.
    TFmPrintServer again(Set());
    EXPECT_TRUE(Find<QCheckBox>(again, QStringLiteral("ckAutoRun"))->isChecked());
}

TEST_F(PrintServerWindowTest, AutoRunAtStartUpServesUnlessAnotherInstanceDoes) {
    struct TCase {
        const char* Name;
        const char* AutoRun;
        bool OtherServes;
        bool WithLabelFile;
        bool Listens;
        bool MainHidden;
    } const cases[] = {
        {"auto-run off", "0", false, false, false, false},
        {"another instance serves", "1", true, false, false, false},
        {"free port", "1", false, false, true, true},
        {"a label file named", "1", false, true, true, false},
    };
    // Each case gets its own main window and competing server, both destroyed at the end of the
    // iteration.
    for (const TCase& c : cases) {
        Set().AutoRun = QString::fromLatin1(c.AutoRun);
        QTcpServer other;
        if (c.OtherServes)
            ASSERT_TRUE(other.listen(QHostAddress::LocalHost, quint16(Set().SvrPort)));
        QWidget main;
        main.show();
        TFmPrintServer window(Set(), &main);
        window.StartUp(&main, c.WithLabelFile);
        EXPECT_EQ(window.IsListening(), c.Listens) << c.Name;
        EXPECT_EQ(main.isHidden(), c.MainHidden) << c.Name;
        // Stopping frees the port for the next case.
        window.Stop();
    }
}

TEST_F(PrintServerWindowTest, TheMainWindowOwnsTheServiceWindowAndItsTrayFollowsListening) {
    TFmMainDesign main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.Action(u"ActionPrintService")->trigger();
    auto* window = main.findChild<TFmPrintServer*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Closing only hides it; the command shows the same window again.
    window->close();
    main.Action(u"ActionPrintService")->trigger();
    EXPECT_EQ(main.findChild<TFmPrintServer*>(), window);
    EXPECT_TRUE(window->isVisible());

    for (const bool listening : {true, false}) {
        if (listening)
            Click(*window, "ActionStart");
        else
            Click(*window, "ActionStop");
        // QTRY_COMPARE polls, since the main window may learn of the change only through queued
        // events.
        QTRY_COMPARE(main.IsPrintServiceListening(), listening);
        // Tray is null where the desktop offers no system tray, and then only the listening flag
        // is checked.
        if (main.Tray())
            EXPECT_EQ(main.Tray()->isVisible(), listening);
    }
}

TEST_F(PrintServerWindowTest, TheDesignersPrintWaitsForTheServiceAndGivesUpWithAMessage) {
    QStringList shown;
    // Messages are collected instead of being shown, so the busy notice can be compared exactly.
    TKelvoraApp::ErrorHandler()->SetShowMessage([&](const QString& text) { shown << text; });
    const QString path = AddSampleLabel(QStringLiteral("Sample"));
    TFmMainDesign main({path});
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QApplication::processEvents();
    ASSERT_EQ(main.FileName, path);
    // Printing goes to the PDF printer, so any page that did print would leave a file in the
    // output folder.
    main.Document()->FIsDefPrinter = false;
    main.Document()->FPrinterName = Set().PdfPrinterName;

    // A request of the service holds the lock on its own thread meanwhile.
    std::promise<void> taken, release;
    // The lock is taken and held on another thread until release is set, so the designer's print
    // runs while it is held.
    std::thread request([&] {
        Set().PrintServiceLock().lock();
        taken.set_value();
        release.get_future().wait();
        Set().PrintServiceLock().unlock();
    });
    taken.get_future().wait();
    // The print dialog that the command opens is accepted, so the print gets as far as asking for
    // the lock.
    TModalAnswer::Next([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    main.Action(u"ActionPrint")->trigger();
    // The lock is let go only after trigger has returned, so the designer must have given up
    // rather than waited it out.
    release.set_value();
    request.join();

    EXPECT_EQ(shown, QStringList{QStringLiteral("打印服务正忙，请稍后再打印")});
    TLabelPrint saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    ASSERT_FALSE(saved.FSNs.empty());
    EXPECT_EQ(saved.FSNs[0]->ValueCur, QStringLiteral("1042"));
    EXPECT_TRUE(QDir(TPrinters::OutputFolder()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    // The saved serial value, the empty output folder and the absent .lock file together show that
    // the abandoned print left nothing behind.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock")));
}

TEST_F(PrintServerWindowTest, TheWindowInChineseAndEnglish) {
    // The allowed peers are shown joined by ", " in one line edit.
    Set().SvrAllowedPeers = {QStringLiteral("127.0.0.1"), QStringLiteral("::1"),
                             QStringLiteral("192.168.10.0/24")};
    TFmPrintServer window(Set());
    window.show();
    window.AddLog(QStringLiteral("客户端127.0.0.1连接"));
    window.AddLog(QStringLiteral("收到127.0.0.1:{\"FILE_NAME\":\"Carton\",\"P_LOT\":\"A17\"}"));
    window.AddLog(QStringLiteral("打印完成"));
    EXPECT_EQ(Find<QLineEdit>(window, QStringLiteral("edListen"))->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Find<QLineEdit>(window, QStringLiteral("edAllowedPeers"))->text(),
              QStringLiteral("127.0.0.1, ::1, 192.168.10.0/24"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("打印服务器"));
    EXPECT_EQ(Find<QPushButton>(window, QStringLiteral("ActionSetting"))->text(),
              QStringLiteral("文件简称列表"));
    // Captions are checked to fit in both languages, and a screenshot is taken of each.
    TDialogTest::ExpectCaptionsFit(window);
    TDialogTest::Shot(window, QStringLiteral("FmPrintServer-zh"));

    // The same window is retranslated in place; no new window is made for English.
    TDialogTest::SwitchLanguage(*App, QStringLiteral("ENGLISH"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Print Server"));
    EXPECT_EQ(Find<QLabel>(window, QStringLiteral("lbAllowedPeers"))->text(),
              QStringLiteral("Allowed clients"));
    EXPECT_EQ(Find<QCheckBox>(window, QStringLiteral("ckAutoRun"))->text(),
              QStringLiteral("Start the service with the program"));
    TDialogTest::ExpectCaptionsFit(window);
    TDialogTest::Shot(window, QStringLiteral("FmPrintServer-en"));
}
