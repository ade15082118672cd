// The label panel and the label properties as the main window offers them:
// the panel's fields apply to the open label, the menu command, the canvas
// and the panel's button open the dialog, and the canvas follows.
#include "ui/panels/FmPaperProp.h"

#include "DialogTestSupport.h"
#include "ModalAnswer.h"
#include "app/ErrorHandler.h"
#include "items/ItemKinds.h"
#include "model/LabelPrint.h"
#include "print/PrinterPort.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/dialogs/PrinterChoice.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace TDialogTest;

namespace {

// Each test runs on a fully shown main window with the Chinese app. Messages the error handler
// would show are collected in Shown, and the tests end by expecting it empty.
class FmPaperPropTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemKinds();
        App = ChineseApp();
        TKelvoraApp::ErrorHandler()->SetShowMessage([this](const QString& text) { Shown << text; });
        Window = std::make_unique<TFmMainDesign>();
        Window->show();
        // The window must be exposed and its events processed before the panel is looked up by
        // object name.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QApplication::processEvents();
        Panel = Window->findChild<TFmPaperProp*>("PropertyPaper");
        ASSERT_NE(Panel, nullptr);
    }
    void TearDown() override {
        // The window is released before the app it was built on.
        Window.reset();
        App.reset();
    }
    TLabelPrint& Doc() const { return *Window->Document(); }
    // Types over a panel field and presses Enter.
    void Type(const char* field, const QString& text, bool typed = true) {
        auto* edit = Find<QLineEdit>(*Panel, field);
        edit->setFocus();
        // With typed false the text is pasted through the clipboard with Ctrl+V, which gets
        // letters into fields that refuse typed ones.
        if (typed) {
            edit->selectAll();
            QTest::keyClicks(edit, text);
        } else {
            edit->selectAll();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    QString Field(const char* field) const { return Find<QLineEdit>(*Panel, field)->text(); }
    void Pick(const char* list, const QString& entry) {
        auto* combo = Find<QComboBox>(*Panel, list);
        const int index = combo->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, and the panel reacts to activated, so it
        // is emitted by hand.
        emit combo->activated(index);
        QApplication::processEvents();
    }
    // Waits for the dialog that opens, lets answer fill it, and clicks one of its buttons.
    static void AnswerDialog(std::function<void(QWidget*)> answer, const char* button, bool* done) {
        TModalAnswer::Next([=](QWidget* dialog) {
            // Any other dialog is left alone by this answer.
            if (dialog->objectName() != u"FmPaperProperty")
                return;
            answer(dialog);
            QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
            *done = true;
        });
    }
    static void WaitFor(const bool& done) {
        // Polls up to 500 times at 10 ms each, about five seconds, before failing.
        for (int i = 0; i < 500 && !done; ++i)
            QTest::qWait(10);
        EXPECT_TRUE(done);
        QApplication::processEvents();
    }

    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TFmMainDesign> Window;
    TFmPaperProp* Panel = nullptr;
    QStringList Shown;
};

} // namespace

TEST_F(FmPaperPropTest, ShownWithoutACurrentItemAndItsFieldsApplyToTheLabel) {
    auto* stack = Window->findChild<QStackedWidget*>("PanelStack");
    EXPECT_EQ(stack->currentWidget(), Panel);
    // A fresh label shows a width of 50.
    EXPECT_EQ(Field("Edit_Width"), "50");

    const int canvasWidth = Window->Designer()->width();
    Type("Edit_Width", "300");
    EXPECT_EQ(Doc().FWidth, 300_mm);
    EXPECT_TRUE(Doc().IsModified);
    // The canvas takes the new size at its zoom.
    EXPECT_GT(Window->Designer()->width(), canvasWidth);

    // A length that is not a number changes nothing.
    Type("Edit_Left", "abc", false);
    EXPECT_EQ(Doc().FLeft, Fixed4());
    // The field is set back to the label's value, 0.
    EXPECT_EQ(Field("Edit_Left"), "0");

    // Counts below one become one; what is not a number is not applied.
    Doc().FRowCount = 0;
    // Emitting Modified refreshes the panel from the label, so the field shows the raw 0 before
    // anything is typed.
    emit Window->Designer()->Modified();
    EXPECT_EQ(Field("Edit_RowCount"), "0");
    Type("Edit_RowCount", "0");
    EXPECT_EQ(Doc().FRowCount, 1);
    EXPECT_EQ(Field("Edit_RowCount"), "1");
    Type("Edit_ColumnCount", "3");
    EXPECT_EQ(Doc().FColumnCount, 3);
    // The pasted x is not applied, and the field returns to 3.
    Type("Edit_ColumnCount", "x", false);
    EXPECT_EQ(Doc().FColumnCount, 3);
    EXPECT_EQ(Field("Edit_ColumnCount"), "3");

    Find<QCheckBox>(*Panel, "Check_PrintRect")->click();
    EXPECT_TRUE(Doc().FIsPrintRect);

    // Picking the A4 six-label sheet by its Chinese name sets index 18, the sheet's height, its
    // top margin and two columns together.
    Pick("ComboPaper", "A4纸6枚标签 - 100*90");
    EXPECT_EQ(Doc().FPaperIndex, 18);
    EXPECT_EQ(Doc().FPaperHeight, 297_mm);
    EXPECT_EQ(Doc().FTop, Fixed4::FromMM(11.5));
    EXPECT_EQ(Doc().FColumnCount, 2);
    EXPECT_EQ(Field("Edit_Height"), "90");

    // Picking a named printer clears the default-printer flag and takes that printer's DPI into
    // both the label and the field.
    Pick("ComboPrinter", "Kelvora PNG");
    EXPECT_FALSE(Doc().FIsDefPrinter);
    EXPECT_EQ(Doc().FPrinterName, "Kelvora PNG");
    EXPECT_EQ(Doc().FDPI, TPrinterChoice::Dpi("Kelvora PNG"));
    EXPECT_EQ(Field("Edit_DPI").toInt(), Doc().FDPI);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
}

TEST_F(FmPaperPropTest, TheMenuTheCanvasAndThePanelButtonOpenTheDialogAndTheCanvasFollows) {
    bool done = false;
    // The answer is armed before the command is triggered, so it is ready when the dialog opens.
    AnswerDialog([](QWidget* dialog) { dialog->findChild<QLineEdit*>("Edit_Width")->setText("250"); },
                 "ActionOK", &done);
    QAction* command = Window->Action(u"ActionPaperProperty");
    ASSERT_TRUE(command && command->isEnabled());
    const int canvasWidth = Window->Designer()->width();
    command->trigger();
    WaitFor(done);
    EXPECT_EQ(Doc().FWidth, 250_mm);
    EXPECT_TRUE(Doc().IsModified);
    EXPECT_EQ(Field("Edit_Width"), "250");
    EXPECT_GT(Window->Designer()->width(), canvasWidth);

    // Cancel leaves the label as it was saved.
    const QString saved = Doc().SaveToString();
    done = false;
    AnswerDialog([](QWidget* dialog) { dialog->findChild<QLineEdit*>("Edit_Height")->setText("7"); },
                 "ActionCancel", &done);
    // The canvas's request signal opens the same dialog.
    emit Window->Designer()->LabelDialogRequested();
    WaitFor(done);
    EXPECT_EQ(Doc().SaveToString(), saved);

    done = false;
    AnswerDialog([](QWidget* dialog) { dialog->findChild<QLineEdit*>("Edit_Top")->setText("3"); }, "ActionOK",
                 &done);
    // The panel's button is the third way in, and its OK refreshes the panel's fields.
    QTest::mouseClick(Find<QPushButton>(*Panel, "ButtonProperty"), Qt::LeftButton);
    WaitFor(done);
    EXPECT_EQ(Doc().FTop, 3_mm);
    EXPECT_EQ(Field("Edit_Top"), "3");
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
}

TEST_F(FmPaperPropTest, ALanguageSwitchRelabelsThePanelAndNamesThePapersInEnglish) {
    // Index 18 is the A4 six-label sheet that the first test picks.
    Find<QComboBox>(*Panel, "ComboPaper")->setCurrentIndex(18);
    EXPECT_EQ(Find<QPushButton>(*Panel, "ButtonProperty")->text(), "标签属性");
    Shot(*Panel, "FmPaperProp-zh");
    Shot(*Window, "MainDesign-label-zh");
    SwitchLanguage(*App, "ENGLISH");
    EXPECT_EQ(Find<QPushButton>(*Panel, "ButtonProperty")->text(), "Label Properties...");
    EXPECT_EQ(Find<QLabel>(*Panel, "Label_ColumnMargin")->text(), "Column gap");
    EXPECT_EQ(Find<QComboBox>(*Panel, "ComboPaper")->itemText(18), "A4 2*3 - 100*90");
    Shot(*Window, "MainDesign-label-en");
    // Every translation fits the dock at its default width.
    auto* dock = Window->findChild<QDockWidget*>("panelHoder");
    for (const char* language : {"ENGLISH", "PORTUGAL", "KOREAN", "TRADITIONAL", "CHINESE"}) {
        SCOPED_TRACE(language);
        // ENGLISH is already active from the switch above, so only the other languages switch
        // here.
        if (QString::fromLatin1(language) != "ENGLISH")
            SwitchLanguage(*App, QString::fromLatin1(language));
        // Each language is measured with the dock set back to the same 260-pixel width.
        Window->resizeDocks({dock}, {260}, Qt::Horizontal);
        QApplication::processEvents();
        EXPECT_LE(Panel->width(), 260);
        ExpectCaptionsFit(*Panel->widget());
        Shot(*Panel, QStringLiteral("FmPaperProp-%1").arg(QString::fromLatin1(language).toLower()));
    }
}
