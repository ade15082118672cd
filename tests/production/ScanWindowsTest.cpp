// The scan station, its settings and the scan strategy as the main window
// opens them: a label printed from the station and read back, settings and
// strategies edited in their dialogs and compared in the saved file.
#include "ui/dialogs/FmScanSet.h"
#include "ui/dialogs/FmScanStrategy.h"
#include "ui/dialogs/FmScanWork.h"

#include "../ui/DefinitionTestSupport.h"
#include "ScanTestLabel.h"
#include "model/LabelScanSet.h"
#include "model/LabelScanStrategy.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNode.h"
#include "print/PrinterPort.h"
#include "ui/MainDesign.h"
#include "ui/commands/ProductionCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

// The main window with the scan label saved, "Code" receiving the scans.
class ScanWindows : public ::testing::Test {
protected:
    // The ticking clock goes in before anything prints, so every PDF job gets its own file name
    // and the names sort in print order. The label is saved to the temporary directory and the
    // window is opened on that path, so Saved() later reads what the window wrote back. The ASSERT
    // ends the test here if the window did not take that file as its document.
    void SetUp() override {
        App = ChineseApp();
        TScanTest::TickingClock();
        auto label = TScanTest::CodeLabel();
        // ParaName picks which of the label's two parameters receives each scan. "Code" is the one
        // the QR item encodes, so printed pages decode back to the scanned value.
        label->LabelScanSet->ParaName = QStringLiteral("Code");
        Path = Dir.filePath(QStringLiteral("scan.mpt"));
        label->SaveToFile(Path);
        Window = std::make_unique<TFmMainDesign>(QStringList{Path});
        Window->show();
        // Pending events run here so the window has finished opening before any test looks for its
        // widgets or commands.
        QApplication::processEvents();
        ASSERT_EQ(Window->FileName, Path);
    }
    void TearDown() override {
        // The window is released before the application object, the reverse of the order in which
        // SetUp made them.
        Window.reset();
        App.reset();
    }
    TLabelPrint& Doc() const { return *Window->Document(); }
    // Reads a fresh label from disk rather than the open document, so checks see only what was
    // actually written. A failed load is a non-fatal expectation, and the empty label is still
    // returned.
    std::unique_ptr<TLabelPrint> Saved() const {
        auto saved = std::make_unique<TLabelPrint>();
        EXPECT_TRUE(saved->LoadFromFile(Path));
        return saved;
    }
    // A station over the open label that notes each value instead of printing.
    std::unique_ptr<TFmScanWork> NotingStation() {
        // The callback appends each value the station would print to Printed, so tests can check
        // print order without any PDF output. The main window is the station's parent.
        auto station = std::make_unique<TFmScanWork>(
            Doc(), [this](const QString& value) { Printed << value; }, Window.get());
        station->show();
        return station;
    }
    // A scan is typed text followed by Return; Return is what submits it to the station.
    static void Scan(TFmScanWork& station, const QString& text) {
        QTest::keyClicks(station.ScanBox(), text);
        QTest::keyClick(station.ScanBox(), Qt::Key_Return);
    }
    // Returns "<hidden>" when the label is not visible within the station. This lets tests tell a
    // hidden counter from an empty one.
    static QString Status(TFmScanWork& station) {
        auto* status = Find<QLabel>(station, QStringLiteral("lbStatus"));
        return status->isVisibleTo(&station) ? status->text() : QStringLiteral("<hidden>");
    }
    static QStringList LogLines(TFmScanWork& station) {
        // The log is split on newlines, and the result is compared element by element against the
        // expected lists.
        return Find<QPlainTextEdit>(station, QStringLiteral("memLog"))->toPlainText().split(u'\n');
    }
    static bool Enabled(TFmScanWork& station, const char* button) {
        return Find<QPushButton>(station, QString::fromLatin1(button))->isEnabled();
    }

    // Members are destroyed in reverse order, so Dir, and the saved file in it, outlives Window,
    // and App goes last.
    std::unique_ptr<TKelvoraApp> App;
    QTemporaryDir Dir;
    QString Path;
    std::unique_ptr<TFmMainDesign> Window;
    QStringList Printed;
};

} // namespace

// Trace: Prefix "A-" + "123" + Suffix "-Z" gives "A-123-Z". RepeatCnt 2 prints each scan twice, so
// two scans make four pages. PrintedCodes reads them in file-name order, which the ticking clock
// keeps equal to job order.
TEST_F(ScanWindows, TheStationPrintsTheRealLabelOnePagePerScanAndSavesItBack) {
    Doc().LabelScanSet->Prefix = QStringLiteral("A-");
    Doc().LabelScanSet->Suffix = QStringLiteral("-Z");
    Doc().LabelScanSet->RepeatCnt = 2;
    WithDialog(
        Window.get(), [&] { TProductionCommands::ScanWork(*Window); },
        [&](QDialog* dialog) {
            auto& station = *static_cast<TFmScanWork*>(dialog);
            // The scan box has focus as soon as the station opens, so typed scans land in it
            // without a click.
            EXPECT_EQ(station.focusWidget(), station.ScanBox());
            Click(dialog, "ActionStart");
            Scan(station, QStringLiteral("123"));
            Scan(station, QStringLiteral("456"));
            // Stop must come before Exit, because Exit is disabled while the station is working
            // (see the batch test).
            Click(dialog, "ActionStop");
            Click(dialog, "ActionExit");
        },
        "station");
    EXPECT_EQ(TScanTest::PrintedCodes(), QStringList({"A-123-Z", "A-123-Z", "A-456-Z", "A-456-Z"}));
    // The parameter keeps the last scanned value, prefix and suffix included, and it is written to
    // the file.
    EXPECT_EQ(Saved()->GetParaValue(QStringLiteral("Code")), QStringLiteral("A-456-Z"));
    // The canvas shows the last value.
    EXPECT_EQ(Doc().Items().front()->TextValue(), QStringLiteral("A-456-Z"));
}

// Len 3 rejects any scan of another length without counting it. BatchCnt 3 makes the status read
// "done/batch". After the third accepted scan the counter returns to 0/3, and a line of 49 dashes
// closes the batch in the log.
TEST_F(ScanWindows, ABatchShowsItsCountAndTheCommandsFollowTheWorkingState) {
    Doc().LabelScanSet->BatchCnt = 3;
    Doc().LabelScanSet->Len = 3;
    auto station = NotingStation();
    EXPECT_EQ(Status(*station), u"<hidden>");
    EXPECT_TRUE(Enabled(*station, "ActionStart"));
    EXPECT_FALSE(Enabled(*station, "ActionStop"));
    // Enter before Start does nothing.
    Scan(*station, QStringLiteral("000"));
    // Before Start, Return leaves the box untouched. The box is cleared so "000" does not run into
    // the next scan.
    EXPECT_EQ(station->ScanBox()->text(), u"000");
    station->ScanBox()->clear();

    Click(station.get(), "ActionStart");
    for (const char* button : {"ActionStart", "ActionSetting", "ActionExit"})
        EXPECT_FALSE(Enabled(*station, button)) << button;
    EXPECT_TRUE(Enabled(*station, "ActionStop"));
    EXPECT_EQ(Status(*station), u"0/3");
    Scan(*station, QStringLiteral("111"));
    EXPECT_EQ(Status(*station), u"1/3");
    EXPECT_TRUE(station->ScanBox()->text().isEmpty());
    // The wrong length stays selected in the box for the next scan.
    Scan(*station, QStringLiteral("2222"));
    EXPECT_EQ(station->ScanBox()->selectedText(), u"2222");
    EXPECT_EQ(Status(*station), u"1/3");
    Scan(*station, QStringLiteral("222"));
    Scan(*station, QStringLiteral("333"));
    EXPECT_EQ(Printed, QStringList({"111", "222", "333"}));
    EXPECT_EQ(Status(*station), u"0/3");
    EXPECT_EQ(LogLines(*station), QStringList({"111", "长度校验失败", "222", "333", QString(49, u'-')}));

    // Closing while working is refused with a message that has no title.
    QString title = QStringLiteral("<none>"), text;
    // Answers the next modal box by recording its title and text and then accepting it.
    TModalAnswer::Next([&](QWidget* box) {
        title = box->windowTitle();
        text = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->accept();
    });
    // Closing while working is refused: the station stays visible after the message.
    station->close();
    EXPECT_TRUE(station->isVisible());
    EXPECT_EQ(text, u"请先停止工作");
    EXPECT_TRUE(title.isEmpty());
    Click(station.get(), "ActionStop");
    EXPECT_EQ(Status(*station), u"<hidden>");
    // Once stopped, the status is hidden and close is allowed.
    station->close();
    EXPECT_FALSE(station->isVisible());
}

// "Gone" is not one of the label's parameters. The scan is logged, followed by the error; the same
// text appears in a message box; and no PDF reaches the output folder.
TEST_F(ScanWindows, AMissingParameterIsReportedAndNothingPrints) {
    Doc().LabelScanSet->ParaName = QStringLiteral("Gone");
    QString shown;
    WithDialog(
        Window.get(), [&] { TProductionCommands::ScanWork(*Window); },
        [&](QDialog* dialog) {
            auto& station = *static_cast<TFmScanWork*>(dialog);
            Click(dialog, "ActionStart");
            // The closer is created before the scan that raises the box, and its Text is read back
            // afterwards.
            TBoxCloser closer;
            Scan(station, QStringLiteral("123"));
            shown = closer.Text;
            EXPECT_EQ(LogLines(station), QStringList({"123", "参数 [Gone] 不存在!"}));
            Click(dialog, "ActionStop");
            Click(dialog, "ActionExit");
        },
        "station");
    EXPECT_EQ(shown, u"参数 [Gone] 不存在!");
    EXPECT_TRUE(QDir(TPrinters::OutputFolder()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

TEST_F(ScanWindows, AScannerPortThatDoesNotOpenIsReportedAndTheStationStaysStopped) {
    // One port list entry points at a path that does not exist. ComPort 0 selects that entry, and
    // EnableCom makes Start try to open it.
    TKelvoraApp::GSet()->SerialPorts = QStringList{Dir.filePath(QStringLiteral("no-such-tty"))};
    Doc().LabelScanSet->EnableCom = 1;
    Doc().LabelScanSet->ComPort = 0;
    auto station = NotingStation();
    QString title, text;
    TModalAnswer::Next([&](QWidget* box) {
        title = box->windowTitle();
        text = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->accept();
    });
    // Start fails to open the port, shows the error box, and leaves the station stopped with Start
    // still enabled.
    Click(station.get(), "ActionStart");
    EXPECT_EQ(title, u"错误");
    EXPECT_EQ(text, u"打开串口错误");
    EXPECT_FALSE(station->Station().Working());
    EXPECT_TRUE(Enabled(*station, "ActionStart"));
}

// Trace: the picker's row 1 is "Lot", since CodeLabel adds "Code" then "Lot". "  P-  " and "-S "
// are stored trimmed as "P-" and "-S". The baud combo's index 3 is stored as the index, not as a
// speed. Index 4 of the 24 ports shows /dev/ttyS4.
TEST_F(ScanWindows, SettingsEditedInTheirDialogReachTheSavedLabel) {
    const QString logFile = Dir.filePath(QStringLiteral("scans.txt"));
    WithDialog(
        Window.get(), [&] { TProductionCommands::ScanWork(*Window); },
        [&](QDialog* station) {
            WithEditor(station, "ActionSetting", [&](QDialog* dialog) {
                auto& settings = *static_cast<TFmScanSet*>(dialog);
                // Replaces the file dialog with a callback that checks the filter and returns
                // logFile, so no real dialog opens.
                settings.SetAskFile([&](const QString&, const QString& filter) {
                    EXPECT_EQ(filter, u"文本文件(*.txt)");
                    return logFile;
                });
                // The picker lists the label's parameters; the second is taken.
                TModalAnswer::Next(
                    [](QWidget* picker) {
                        picker->findChild<QTableWidget*>()->setCurrentCell(1, 0);
                        static_cast<QDialog*>(picker)->accept();
                    },
                    dialog);
                Click(dialog, "SelectPara");
                dialog->findChild<QSpinBox*>(QStringLiteral("edCopies"))->setValue(3);
                Type(dialog, "edPrefix", QStringLiteral("  P-  "));
                Type(dialog, "edSuffix", QStringLiteral("-S "));
                dialog->findChild<QCheckBox*>(QStringLiteral("EnableCom"))->setChecked(true);
                auto* ports = dialog->findChild<QComboBox*>(QStringLiteral("cbSerialPort"));
                EXPECT_EQ(ports->count(), 24);
                ports->setCurrentIndex(4);
                EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lbDevice"))->text(), u"/dev/ttyS4");
                dialog->findChild<QComboBox*>(QStringLiteral("cbBaud"))->setCurrentIndex(3);
                dialog->findChild<QCheckBox*>(QStringLiteral("SaveToFile"))->setChecked(true);
                Click(dialog, "SelectFile");
                dialog->findChild<QSpinBox*>(QStringLiteral("edLen"))->setValue(13);
                dialog->findChild<QSpinBox*>(QStringLiteral("edBatchCnt"))->setValue(4);
                // Saving the settings carries every edited field to the document and then to the
                // file, as the checks below confirm.
                Click(dialog, "ActionSave");
            });
            Click(station, "ActionExit");
        },
        "station");
    const auto saved = Saved();
    const TLabelScanSet& set = *saved->LabelScanSet;
    EXPECT_EQ(set.ParaName, u"Lot");
    EXPECT_EQ(set.RepeatCnt, 3);
    EXPECT_EQ(set.Prefix, u"P-");
    EXPECT_EQ(set.Suffix, u"-S");
    EXPECT_EQ(set.EnableCom, 1);
    EXPECT_EQ(set.ComPort, 4);
    EXPECT_EQ(set.ComBaud, 3);
    EXPECT_EQ(set.IsSave, 1);
    EXPECT_EQ(set.FileName, logFile);
    EXPECT_EQ(set.Len, 13);
    EXPECT_EQ(set.BatchCnt, 4);

    // Clear empties the file box; Cancel stores nothing.
    TFmScanSet again(*Doc().LabelScanSet, Doc(), Window.get());
    again.show();
    Click(&again, "ClearFile");
    EXPECT_TRUE(again.findChild<QLineEdit*>(QStringLiteral("edFileName"))->text().isEmpty());
    again.reject();
    EXPECT_EQ(Doc().LabelScanSet->FileName, logFile);
}

// Trace: three adds give Idx 1, 2, 3, each with the default Len 10. Row 0 gets Len 4 and "Code";
// row 2 gets "Lot". Deleting row 1 leaves Idx 1 and 3. The next add gets 4, the last shown number
// plus one, not the row count plus one, and is then deleted. Save renumbers the rows to 1 and 2.
TEST_F(ScanWindows, TheStrategyIsRenumberedOnSaveAndSurvivesReopening) {
    WithDialog(
        Window.get(), [&] { TProductionCommands::ScanStrategy(*Window); },
        [&](QDialog* dialog) {
            auto& strategy = *static_cast<TFmScanStrategy*>(dialog);
            dialog->findChild<QCheckBox*>(QStringLiteral("Check_Enable"))->setChecked(true);
            dialog->findChild<QSpinBox*>(QStringLiteral("edDivideCnt"))->setValue(2);
            dialog->findChild<QComboBox*>(QStringLiteral("Combo_DivideStyle"))->setCurrentIndex(1);
            dialog->findChild<QComboBox*>(QStringLiteral("Combo_DivideSeparator"))->setCurrentIndex(2);
            QTableWidget* grid = strategy.Grid();
            // Delete on an empty grid does nothing.
            Click(dialog, "ActionDelete");
            for (int i = 0; i < 3; ++i)
                Click(dialog, "ActionAdd");
            EXPECT_EQ(grid->item(2, TFmScanStrategy::ColIdx)->text(), u"3");
            EXPECT_EQ(grid->item(2, TFmScanStrategy::ColLen)->data(Qt::EditRole).toInt(), 10);
            grid->item(0, TFmScanStrategy::ColLen)->setData(Qt::EditRole, 4);
            static_cast<QComboBox*>(grid->cellWidget(0, TFmScanStrategy::ColParaName))
                ->setCurrentText("Code");
            static_cast<QComboBox*>(grid->cellWidget(2, TFmScanStrategy::ColParaName))->setCurrentText("Lot");
            grid->setCurrentCell(1, TFmScanStrategy::ColLen);
            Click(dialog, "ActionDelete");
            // A new row follows the last number shown.
            Click(dialog, "ActionAdd");
            EXPECT_EQ(grid->item(2, TFmScanStrategy::ColIdx)->text(), u"4");
            grid->setCurrentCell(2, TFmScanStrategy::ColLen);
            Click(dialog, "ActionDelete");
            Click(dialog, "ActionSave");
        },
        "strategy");
    // The same checks run on the document in memory and on the label reloaded from the file. An
    // ASSERT inside the lambda leaves only the lambda, not the test.
    auto check = [](const TLabelScanStrategy& s) {
        EXPECT_TRUE(s.Enable);
        EXPECT_EQ(s.DivideCnt, 2);
        EXPECT_EQ(s.DivideStyle, 1);
        EXPECT_EQ(s.DivideSeparator, 2);
        ASSERT_EQ(s.StrategyItems.size(), 2u);
        EXPECT_EQ(s.StrategyItems[0]->Idx, 1);
        EXPECT_EQ(s.StrategyItems[0]->Len, 4);
        EXPECT_EQ(s.StrategyItems[0]->ParaName, u"Code");
        EXPECT_EQ(s.StrategyItems[1]->Idx, 2);
        EXPECT_EQ(s.StrategyItems[1]->Len, 10);
        EXPECT_EQ(s.StrategyItems[1]->ParaName, u"Lot");
    };
    check(*Doc().LabelScanStrategy);
    const auto saved = Saved();
    check(*saved->LabelScanStrategy);
    // Reopened and saved again, the file stays as it was.
    const QByteArray first = FileBytes(Path);
    saved->SaveToFile(Path);
    EXPECT_EQ(FileBytes(Path), first);
    // The scan parameter is not the strategy's business.
    EXPECT_EQ(saved->LabelScanSet->ParaName, u"Code");
}

TEST_F(ScanWindows, AnEmptyStrategySavesAnEmptyItemList) {
    // The pushed item gives the grid exactly one row, which the Delete below removes.
    Doc().LabelScanStrategy->StrategyItems.push_back(std::make_unique<TLabelScanStrategyItem>());
    WithDialog(
        Window.get(), [&] { TProductionCommands::ScanStrategy(*Window); },
        [&](QDialog* dialog) {
            Click(dialog, "ActionDelete");
            Click(dialog, "ActionSave");
        },
        "strategy");
    EXPECT_TRUE(Saved()->LabelScanStrategy->StrategyItems.empty());
    // The raw XML is checked as well: an empty strategy still writes an empty StrategyItems node
    // inside LabelScanStrategy.
    TXmlDocument xml;
    ASSERT_TRUE(xml.LoadFromFile(Path));
    const TXmlNode* strategy = xml.Root()->FindNode(u"LabelScanStrategy");
    ASSERT_TRUE(strategy);
    const TXmlNode* items = strategy->FindNode(u"StrategyItems");
    ASSERT_TRUE(items);
    EXPECT_TRUE(items->Children().empty());
}

TEST_F(ScanWindows, TheWindowsInChineseAndEnglish) {
    // A batch, one strategy row and a scan in progress give all three windows filled content
    // before they are measured and photographed.
    Doc().LabelScanSet->BatchCnt = 2;
    Doc().LabelScanStrategy->StrategyItems.push_back(std::make_unique<TLabelScanStrategyItem>());
    Doc().LabelScanStrategy->StrategyItems.back()->Idx = 1;
    Doc().LabelScanStrategy->StrategyItems.back()->Len = 6;
    Doc().LabelScanStrategy->StrategyItems.back()->ParaName = QStringLiteral("Code");
    auto station = NotingStation();
    Click(station.get(), "ActionStart");
    Scan(*station, QStringLiteral("6901234567892"));
    TFmScanSet settings(*Doc().LabelScanSet, Doc(), Window.get());
    TFmScanStrategy strategy(*Doc().LabelScanStrategy, Doc(), Window.get());
    settings.show();
    strategy.show();
    for (const char* language : {"zh", "en"}) {
        // The language switches once, before the English pass. The Chinese pass uses the language
        // ChineseApp started with.
        if (QByteArray(language) == "en")
            SwitchLanguage(*App, QStringLiteral("ENGLISH"));
        for (QWidget* window : std::initializer_list<QWidget*>{station.get(), &settings, &strategy}) {
            ExpectCaptionsFit(*window);
            Shot(*window, window->objectName() + u'-' + QString::fromLatin1(language));
        }
    }
    // These titles are checked after the loop, so they reflect the English switch.
    EXPECT_EQ(station->windowTitle(), u"Scan and Print");
    EXPECT_EQ(settings.windowTitle(), u"Scan and Print Settings");
    EXPECT_EQ(strategy.windowTitle(), u"Scan Strategy");
    EXPECT_EQ(strategy.findChild<QComboBox*>(QStringLiteral("Combo_DivideStyle"))->itemText(1),
              u"By lengths");
    // Stop is clicked so the station is not left working when the test ends.
    Click(station.get(), "ActionStop");
}
