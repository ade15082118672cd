// The definition lists as the main window opens them: what the user changes
// there shows on the canvas, and reaches the saved file when it should.
#include "ui/commands/DefinitionCommands.h"

#include "DefinitionTestSupport.h"
#include "content/LabelCheck.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "ui/MainDesign.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

// Each test opens the main window on a saved label whose text uses the parameter Lot (value A1)
// and the serial number Box, so the canvas first reads 'Lot A1 No 00001'.
class DefinitionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        App = ChineseApp();
        auto label = LabelWithText(QStringLiteral("Lot [#%Lot%#] No [#&Box&#]"));
        auto para = std::make_unique<TLabelPara>();
        para->Name = QStringLiteral("Lot");
        para->Value = QStringLiteral("A1");
        para->Idx = 1;
        label->AddPara(std::move(para));
        label->AddSN(std::make_unique<TLabelSN>(QStringLiteral("Box")));
        Path = Dir.filePath(QStringLiteral("label.mpt"));
        label->SaveToFile(Path);
        Window = std::make_unique<TFmMainDesign>(QStringList{Path});
        Window->show();
        QApplication::processEvents();
        ASSERT_EQ(Window->FileName, Path);
    }
    void TearDown() override {
        Window.reset();
        App.reset();
    }
    TLabelPrint& Doc() const { return *Window->Document(); }
    // Triggers the command and answers the list it opens with work.
    void WithList(const char16_t* command, std::function<void(QDialog*)> work) {
        WithDialog(
            Window.get(), [&] { Window->Action(QStringView(command))->trigger(); }, std::move(work), "list");
    }
    // Shown reads the rendered text of the label's only item, which is what the canvas displays.
    QString Shown() const { return Doc().Items().front()->TextValue(); }

    std::unique_ptr<TKelvoraApp> App;
    QTemporaryDir Dir;
    QString Path;
    std::unique_ptr<TFmMainDesign> Window;
};

} // namespace

// A parameter edit goes through the open document: the canvas follows, the label is marked
// modified and undo becomes available.
TEST_F(DefinitionCommandsTest, ANewParameterValueShowsOnTheCanvasAndMarksTheLabel) {
    EXPECT_EQ(Shown(), QStringLiteral("Lot A1 No 00001"));
    ASSERT_TRUE(Window->Action(u"ButtonPara")->isEnabled());
    WithList(u"ButtonPara", [](QDialog* list) {
        WithEditor(list, "ActionEdit", [](QDialog* edit) {
            Type(edit, "edValue", QStringLiteral("B2"));
            EXPECT_EQ(PressOK(edit), QString());
        });
        Click(list, "ActionClose");
    });
    EXPECT_EQ(Shown(), QStringLiteral("Lot B2 No 00001"));
    EXPECT_TRUE(Doc().IsModified);
    EXPECT_TRUE(Window->Action(u"ActionUndo")->isEnabled());
    Shot(*Window, QStringLiteral("MainDesign-after-paras"));
}

// Closing the list with no edit must leave the file identical byte for byte and the label
// unmodified. An edited current value is written to the file at once and shows padded to five
// digits, so 42 becomes 00042.
TEST_F(DefinitionCommandsTest, ChangedSerialNumbersAreSavedAtOnceAndUnchangedOnesLeaveTheFile) {
    const QByteArray before = FileBytes(Path);
    WithList(u"ButtonSN", [](QDialog* list) { Click(list, "ActionClose"); });
    EXPECT_EQ(FileBytes(Path), before);
    EXPECT_FALSE(Doc().IsModified);

    WithList(u"ButtonSN", [](QDialog* list) {
        WithEditor(list, "ActionEdit", [](QDialog* edit) {
            Type(edit, "edValueCur", QStringLiteral("42"));
            EXPECT_EQ(PressOK(edit), QString());
        });
        Click(list, "ActionClose");
    });
    EXPECT_EQ(Shown(), QStringLiteral("Lot A1 No 00042"));
    // A fresh document loaded from disk shows the value reached the file without any save command.
    TLabelPrint saved;
    ASSERT_TRUE(saved.LoadFromFile(Path));
    EXPECT_EQ(saved.GetSNValue(QStringLiteral("Box")), QStringLiteral("00042"));
}

TEST_F(DefinitionCommandsTest, AnExpressionAndAFailingCheckShowOnTheCanvas) {
    // The item text is set directly, so it uses the parameter and an expression named Sum that the
    // list then defines.
    Doc().Items().front()->SetText(QStringLiteral("[#%Lot%#][#?Sum?#]"));
    WithList(u"ActionExp", [](QDialog* list) {
        WithEditor(list, "ActionAdd", [](QDialog* edit) {
            Type(edit, "edName", QStringLiteral("Sum"));
            edit->findChild<QPlainTextEdit*>(QStringLiteral("memParaA"))
                ->setPlainText(QStringLiteral("1234"));
            EXPECT_EQ(PressOK(edit), QString());
        });
        Click(list, "ActionClose");
    });
    // 1234 has the check digit 8.
    EXPECT_EQ(Shown(), QStringLiteral("A18"));
    // The check-result panel stays hidden until a check fails.
    auto* result = Find<QLabel>(*Window, QStringLiteral("Panel_CheckResult"));
    EXPECT_TRUE(result->isHidden());
    // Check_IsDigit over [#%Lot%#] tests A1, which holds a letter, so the panel shows the check's
    // name followed by Fail.
    WithList(u"ActionCheck", [](QDialog* list) {
        WithEditor(list, "ActionAdd", [](QDialog* edit) {
            Type(edit, "edName", QStringLiteral("Digits"));
            edit->findChild<QPlainTextEdit*>(QStringLiteral("memParaA"))
                ->setPlainText(QStringLiteral("[#%Lot%#]"));
            auto* rule = edit->findChild<QComboBox*>(QStringLiteral("cbCheckAction"));
            rule->setCurrentIndex(rule->findData(QStringLiteral("Check_IsDigit")));
            EXPECT_EQ(PressOK(edit), QString());
        });
        Click(list, "ActionClose");
    });
    EXPECT_EQ(result->text(), QStringLiteral("Digits Fail"));
    EXPECT_FALSE(result->isHidden());
    Shot(*Window, QStringLiteral("MainDesign-after-check"));
}
