// The search station's windows as the user meets them from the designer: a
// code typed into the scan box prints the record found on the label's
// printer (read back from the PDF), a miss says so, the station cannot be
// closed while it works, and the settings dialog's choices reach the saved
// label file. KELVORA_SHOT_DIR keeps a picture of each window.
#include "ui/dialogs/FmSearchWork.h"

#include "app/ErrorHandler.h"
#include "app/GSet.h"
#include "data/DataLayer.h"
#include "items/LabelBar1D.h"
#include "model/LabelDataTable.h"
#include "model/LabelPrint.h"
#include "model/LabelSearchSet.h"
#include "print/PdfPages.h"
#include "print/PrintTestSupport.h"
#include "print/PrinterPort.h"
#include "symbols/BarcodeType.h"
#include "ui/DefinitionTestSupport.h"
#include "ui/DialogTestSupport.h"
#include "ui/MainDesign.h"
#include "ui/dialogs/FmFieldSelect.h"
#include "ui/dialogs/FmSearchSet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

// Data column of the label's second field, one past ColField1. SetUp writes the searched codes
// here, while ColField1 holds the record names the barcode prints.
constexpr int Field2 = TLabelDataTable::ColField1 + 1;

// Each test starts from a designer window whose label is already saved. The label has a Code 128
// barcode printing Field1 over three records whose second field holds XYZ, ABC and abc. It
// searches the field named 字段2 and prints on the PDF printer.
class SearchWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemKinds();
        RegisterDataSources();
        App = ChineseApp();
        // Messages passed to the error handler are collected in Shown and not displayed, so a test
        // can require that none appeared.
        TKelvoraApp::ErrorHandler()->SetShowMessage([this](const QString& text) { Shown << text; });
        Window = std::make_unique<TFmMainDesign>();
        Window->show();
        QApplication::processEvents();
        TLabelPrint& doc = *Doc();
        auto bar = std::make_unique<TLabelBar1D>(&doc);
        bar->SetBarcodeType(bcCode128);
        bar->SetText(QStringLiteral("[#(Field1)#]"));
        TPrintTest::PlaceItem(*bar, 3_mm, 2_mm, 40_mm, 14_mm);
        doc.AppendItem(std::move(bar));
        const std::pair<const char*, const char*> rows[] = {{"R1", "XYZ"}, {"R2", "ABC"}, {"R3", "abc"}};
        for (const auto& [name, code] : rows) {
            // AppendRecord returns the new row's index, so rows 0, 1 and 2 hold R1, R2 and R3 in
            // that order; the first test relies on R2 being row 1.
            const int row = doc.DataTable.AppendRecord();
            doc.DataTable.SetText(row, TLabelDataTable::ColField1, QString::fromUtf8(name));
            doc.DataTable.SetText(row, Field2, QString::fromUtf8(code));
        }
        doc.LabelSearchSet->FieldName = QStringLiteral("字段2");
        // A named printer, set to the PDF printer, so every print lands as a file in
        // TPrinters::OutputFolder() where the tests read it back.
        doc.FIsDefPrinter = false;
        doc.FPrinterName = TKelvoraApp::GSet()->PdfPrinterName;
        // The file lives in the temporary folder; tests reload it to see what the station wrote.
        Window->FileName = Dir.filePath(QStringLiteral("search.mpt"));
        ASSERT_TRUE(Window->Save(true));
    }
    void TearDown() override {
        // The window is destroyed before the application object it was built under.
        Window.reset();
        App.reset();
    }
    TLabelPrint* Doc() const { return Window->Document(); }

    // Opens the station from the designer's command, runs steps in it and
    // closes it.
    void RunStation(const std::function<void(TFmSearchWork&)>& steps) {
        bool ran = false;
        // Armed before the trigger, because the station opens modally and the trigger does not
        // come back while it is open; the handler runs inside that modal loop.
        TModalAnswer::Next([&](QWidget* modal) {
            auto* work = qobject_cast<TFmSearchWork*>(modal);
            // A failed ASSERT leaves only this handler, so ran stays false and the EXPECT after
            // the trigger reports it.
            ASSERT_NE(work, nullptr);
            ran = true;
            steps(*work);
            // Exit closes the station so the trigger returns. Steps must leave the station
            // stopped, since Exit is disabled while it works.
            Click(work, "ActionExit");
        });
        Window->Action(u"ActionSearchWork")->trigger();
        EXPECT_TRUE(ran);
    }
    // Closes the next message box above under, keeping its text and title.
    static void NextBox(QWidget* under, QString& text, QString& title) {
        // Must be armed before the action that opens the box. Text and title are filled by
        // reference, so callers read them once that action has returned.
        TModalAnswer::Next(
            [&text, &title](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                text = box->text();
                title = box->windowTitle();
                box->accept();
            },
            under);
    }
    static void Scan(TFmSearchWork& work, const QString& code) {
        auto* box = Find<QLineEdit>(work, QStringLiteral("edBarcode"));
        box->setText(code);
        // Return in the scan box submits the code that was set.
        QTest::keyClick(box, Qt::Key_Return);
    }

    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TFmMainDesign> Window;
    QStringList Shown;
    QTemporaryDir Dir;
};

TEST_F(SearchWindowsTest, AScannedCodePrintsItsRecordOnTheLabelsPrinter) {
    // One second of slack, so a PDF written in the same second as start still counts as newer.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    QString missed, missTitle, caption;
    QStringList log;
    RunStation([&](TFmSearchWork& work) {
        caption = work.windowTitle();
        // Codes are searched also while the station is stopped.
        Scan(work, QStringLiteral("abc"));
        // A blank code clears the box and adds no log line, which is why the log ends up holding
        // only abc, AB and the miss message.
        Scan(work, QStringLiteral("   "));
        EXPECT_TRUE(Find<QLineEdit>(work, QStringLiteral("edBarcode"))->text().isEmpty());
        // Armed for the box the next scan raises: AB is only a prefix of ABC, so no record
        // matches.
        NextBox(&work, missed, missTitle);
        Scan(work, QStringLiteral("AB"));
        log = Find<QPlainTextEdit>(work, QStringLiteral("memLog"))->toPlainText().split(u'\n');
    });
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
    EXPECT_EQ(caption, QStringLiteral("查询打印"));
    EXPECT_EQ(missed, QStringLiteral("没有符合的记录"));
    EXPECT_EQ(missTitle, caption);
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("abc"), QStringLiteral("AB"), QStringLiteral("没有符合的记录")}));
    // One PDF with the found record, though the label starts its runs at
    // the first record.
    const QString pdf = TPdfPages::Newest(TPrinters::OutputFolder(), start);
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_EQ(TPdfPages::Sizes(pdf).size(), 1u);
    // R2 shows that abc matched row 1's ABC ahead of row 2's exact abc. The search ignores letter
    // case and takes the first match in table order.
    const auto symbol = TPrintTest::Decode(TPdfPages::Render(pdf, 1, 300));
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->Text, QStringLiteral("R2"));
    // Exactly one PDF in the output folder, so the blank scan and the miss printed nothing.
    EXPECT_EQ(QDir(TPrinters::OutputFolder()).entryList({QStringLiteral("*.pdf")}).size(), 1);
    // The label was saved with the record's mark and its own start position.
    TLabelPrint saved;
    ASSERT_TRUE(saved.LoadFromFile(Window->FileName));
    // The mark lands on row 1 (R2), while row 2, the exact abc, stays unmarked.
    EXPECT_EQ(saved.DataTable.IntValue(1, TLabelDataTable::ColPrintCnt), 1);
    EXPECT_TRUE(saved.DataTable.IsNull(2, TLabelDataTable::ColPrintCnt));
    EXPECT_EQ(saved.dataPrintPos1, 0);
}

TEST_F(SearchWindowsTest, TheCommandsFollowTheWorkAndACloseWhileWorkingIsRefused) {
    RunStation([&](TFmSearchWork& work) {
        // Builds one digit per button, in the order Start, Stop, Setting, Exit, with 1 for
        // enabled. 1011 means stopped and 0100 means working.
        const auto enabled = [&] {
            QString states;
            for (const char* name : {"ActionStart", "ActionStop", "ActionSetting", "ActionExit"})
                states += Find<QPushButton>(work, QString::fromLatin1(name))->isEnabled() ? u'1' : u'0';
            return states;
        };
        EXPECT_EQ(enabled(), QStringLiteral("1011"));
        Click(&work, "ActionStart");
        EXPECT_TRUE(work.Engine().IsWorking());
        EXPECT_EQ(enabled(), QStringLiteral("0100"));
        // Escape and the window manager's close both end in reject().
        QString refused, title;
        // Armed before close(), because the refusal opens this box over the station.
        NextBox(&work, refused, title);
        work.close();
        // Still visible, because the close was refused.
        EXPECT_TRUE(work.isVisible());
        EXPECT_EQ(refused, QStringLiteral("请先停止工作"));
        EXPECT_EQ(title, work.windowTitle());
        // Stopping brings back the stopped pattern, which the Exit click in RunStation needs.
        Click(&work, "ActionStop");
        EXPECT_EQ(enabled(), QStringLiteral("1011"));
    });
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
}

TEST_F(SearchWindowsTest, APortThatDoesNotOpenIsReportedAndTheStationStaysStopped) {
    // The scanner is switched on, and the only known port is a path in the temporary folder that
    // does not exist, so opening it has to fail.
    Doc()->LabelSearchSet->EnableCom = 1;
    TKelvoraApp::GSet()->SerialPorts = {Dir.filePath(QStringLiteral("no-such-port"))};
    RunStation([&](TFmSearchWork& work) {
        QString text, title;
        // Armed before Start, whose failed open raises the box.
        NextBox(&work, text, title);
        Click(&work, "ActionStart");
        EXPECT_EQ(text, QStringLiteral("打开串口错误"));
        // This box's title differs from the station caption, unlike the refusal and miss boxes,
        // whose titles match it.
        EXPECT_EQ(title, QStringLiteral("错误"));
        EXPECT_FALSE(work.Engine().IsWorking());
        EXPECT_TRUE(Find<QPushButton>(work, QStringLiteral("ActionStart"))->isEnabled());
        EXPECT_TRUE(Find<QPushButton>(work, QStringLiteral("ActionExit"))->isEnabled());
    });
}

TEST_F(SearchWindowsTest, StoredSettingsReachTheSavedLabelAndACancelStoresNothing) {
    RunStation([&](TFmSearchWork& work) {
        WithDialog(
            &work, [&] { Click(&work, "ActionSetting"); },
            [&](QDialog* set) {
                // Table index 0 is chosen here; the cancel pass below checks that the document
                // keeps it.
                Find<QComboBox>(*set, QStringLiteral("cbTable"))->setCurrentIndex(0);
                // The field picker: the third field by a double click.
                WithDialog(
                    set, [&] { Click(set, "ActionSelectField"); },
                    [](QDialog* picker) {
                        auto* grid = Find<QTableWidget>(*picker, QStringLiteral("Grid"));
                        // The picker lists twenty fields, the last captioned 字段20.
                        ASSERT_EQ(grid->rowCount(), 20);
                        EXPECT_EQ(grid->item(19, 0)->text(), QStringLiteral("字段20"));
                        // The grid's double click on the third row.
                        emit grid->cellDoubleClicked(2, 0);
                        EXPECT_FALSE(picker->isVisible());
                    },
                    "field picker");
                EXPECT_EQ(Find<QLineEdit>(*set, QStringLiteral("edField"))->text(), QStringLiteral("字段3"));
                Find<QSpinBox>(*set, QStringLiteral("edCopies"))->setValue(3);
                Find<QCheckBox>(*set, QStringLiteral("ckEnableCom"))->setChecked(true);
                // Index 23 of COM1 to COM24 is COM24, and index 4 of 115200, 57600, 38400, 19200,
                // 9600 is 9600; the second pass reads these back as text.
                Find<QComboBox>(*set, QStringLiteral("cbPort"))->setCurrentIndex(23);
                Find<QComboBox>(*set, QStringLiteral("cbBaud"))->setCurrentIndex(4);
                // Saving writes the choices into the label file itself, which is reloaded below
                // apart from the window.
                Click(set, "ActionSave");
            },
            "settings");
    });
    TLabelPrint saved;
    ASSERT_TRUE(saved.LoadFromFile(Window->FileName));
    const TLabelSearchSet& set = *saved.LabelSearchSet;
    EXPECT_EQ(set.TableIndex, 0);
    EXPECT_EQ(set.FieldName, QStringLiteral("字段3"));
    EXPECT_EQ(set.RepeatCnt, 3);
    EXPECT_EQ(set.EnableCom, 1);
    EXPECT_EQ(set.ComPort, 23);
    EXPECT_EQ(set.ComBaud, 4);

    // The same dialog cancelled leaves the file as it is.
    const QByteArray before = FileBytes(Window->FileName);
    RunStation([&](TFmSearchWork& work) {
        WithDialog(
            &work, [&] { Click(&work, "ActionSetting"); },
            [&](QDialog* set) {
                EXPECT_EQ(Find<QComboBox>(*set, QStringLiteral("cbPort"))->currentText(),
                          QStringLiteral("COM24"));
                EXPECT_EQ(Find<QComboBox>(*set, QStringLiteral("cbBaud"))->currentText(),
                          QStringLiteral("9600"));
                // Choices made before Cancel must reach neither the file nor the document held in
                // memory.
                Find<QComboBox>(*set, QStringLiteral("cbTable"))->setCurrentIndex(1);
                Type(set, "edField", QStringLiteral("code"));
                Click(set, "ActionCancel");
            },
            "settings");
    });
    EXPECT_EQ(FileBytes(Window->FileName), before);
    EXPECT_EQ(Doc()->LabelSearchSet->TableIndex, 0);
}

TEST_F(SearchWindowsTest, TheWindowsSpeakChineseAndEnglish) {
    TLabelPrint& doc = *Doc();
    // The windows are built directly rather than through the designer's commands, so all three can
    // be open at once for checking and pictures.
    TFmSearchWork work(doc, {}, Window.get());
    TFmSearchSet set(*doc.LabelSearchSet, doc, Window.get());
    TFmFieldSelect picker(Window.get());
    for (QWidget* shown : std::initializer_list<QWidget*>{&work, &set, &picker})
        shown->show();
    // The station gets some log text so its picture shows lines.
    Find<QPlainTextEdit>(work, QStringLiteral("memLog"))->setPlainText(QStringLiteral("ABC\n没有符合的记录"));
    // The application starts in Chinese, so only the second pass switches to ENGLISH; each window
    // is checked and pictured in both.
    for (const QString& language : {QStringLiteral("zh"), QStringLiteral("en")}) {
        if (language == u"en")
            SwitchLanguage(*App, QStringLiteral("ENGLISH"));
        for (QWidget* shown : std::initializer_list<QWidget*>{&work, &set, &picker}) {
            ExpectCaptionsFit(*shown);
            // The picture is named after the window's objectName and the pass language, for
            // example with -zh or -en appended.
            Shot(*shown, shown->objectName() + u'-' + language);
        }
    }
    // After the English pass, the captions and combo texts read in English.
    EXPECT_EQ(work.windowTitle(), QStringLiteral("Search and Print"));
    EXPECT_EQ(Find<QComboBox>(set, QStringLiteral("cbTable"))->itemText(1),
              QStringLiteral("Database result"));
    EXPECT_TRUE(
        Find<QLabel>(set, QStringLiteral("lbExplain"))->text().startsWith(u"How search and print works"));
}

} // namespace
