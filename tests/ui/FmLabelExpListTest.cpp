/*
 * Drives the expression-list dialog and its editor against a label whose text is the E2 token and
 * whose E2 expression reads an E1 that does not exist yet. An added or edited expression is
 * written to the label as soon as its editor's OK succeeds, and every value is evaluated again, so
 * E2 picks up E1's result. A deletion waits until the dialog is accepted. Empty names and cyclic
 * references are refused with the editor still open, and cancelling leaves both the label and its
 * saved file unchanged.
 */
#include "ui/dialogs/FmLabelExpList.h"

#include "DefinitionTestSupport.h"
#include "PickerTestSupport.h"
#include "content/LabelPara.h"
#include "ui/dialogs/FmLabelExpEdit.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

// E2 runs CheckSum_Mod10 over "9" followed by E1's value, and SonExps names E1 as the expression
// it depends on. UpdateTextValue runs once, so values are current before any dialog opens.
class FmLabelExpListTest : public ::testing::Test {
protected:
    void SetUp() override {
        App = ChineseApp();
        Label = LabelWithText(QStringLiteral("[#?E2?#]"));
        auto para = std::make_unique<TLabelPara>();
        para->Name = QStringLiteral("Code");
        para->Value = QStringLiteral("12345");
        Label->AddPara(std::move(para));
        // E2 depends on E1, which does not exist yet.
        auto e2 = std::make_unique<TLabelExp>();
        e2->Name = QStringLiteral("E2");
        e2->CacuAction = QStringLiteral("CheckSum_Mod10");
        e2->ParaA = QStringLiteral("9[#?E1?#]");
        e2->SonExps = QStringLiteral("E1");
        Label->FExpItems.push_back(std::move(e2));
        Label->UpdateTextValue();
    }
    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TLabelPrint> Label;
};

// Sets the argument memo directly, bypassing the parameter picker.
void TypeArgument(QDialog* edit, const QString& text) {
    edit->findChild<QPlainTextEdit*>(QStringLiteral("memParaA"))->setPlainText(text);
}

// Reads a line edit by object name, and field must name one that exists, as the lookup result is
// used unchecked.
QString Shown(QDialog* edit, const char* field) {
    return edit->findChild<QLineEdit*>(QString::fromLatin1(field))->text();
}

} // namespace

TEST_F(FmLabelExpListTest, AnAddedExpressionIsStoredAtOnceWithFreshValues) {
    TFmLabelExpList dialog(*Label);
    dialog.show();
    WithEditor(&dialog, "ActionAdd", [](QDialog* edit) {
        // The editor proposes a numbered default name, which is replaced by E1 so that E2's
        // reference resolves.
        EXPECT_EQ(Shown(edit, "edName"), QStringLiteral("表达式2"));
        Type(edit, "edName", QStringLiteral("E1"));
        // The parameter picker's token goes into the argument.
        TPickerTest::AnswerGrid(0, TPickerTest::TAnswer::OK, edit);
        Click(edit, "btPara");
        EXPECT_EQ(edit->findChild<QPlainTextEdit*>(QStringLiteral("memParaA"))->toPlainText(),
                  QStringLiteral("[#%Code%#]"));
        // Value and result follow the argument and the function.
        EXPECT_EQ(Shown(edit, "edParaAValue"), QStringLiteral("12345"));
        // CheckSum_Mod10 over 12345 gives 7, the same check digit the check-list test relies on.
        EXPECT_EQ(Shown(edit, "edValue"), QStringLiteral("7"));
        auto* action = edit->findChild<QComboBox*>(QStringLiteral("cbAction"));
        action->setCurrentIndex(action->findData(QStringLiteral("JFCheckSum")));
        // JFCheckSum over the same argument gives 5, so the result field follows a change of
        // function at once.
        EXPECT_EQ(Shown(edit, "edValue"), QStringLiteral("5"));
        // Mod10 is chosen again before OK, so E1 is stored with 7.
        action->setCurrentIndex(action->findData(QStringLiteral("CheckSum_Mod10")));
        EXPECT_EQ(PressOK(edit), QString());
    });
    // Written at once, every value evaluated again: E2 now sees E1.
    ASSERT_EQ(Label->FExpItems.size(), 2u);
    // The new E1 is appended after E2, at index 1.
    EXPECT_EQ(Label->FExpItems[1]->Value, QStringLiteral("7"));
    EXPECT_EQ(ItemText(*Label), QStringLiteral("[#?E2?#]"));
    // The label's first item shows E2's value, which was evaluated again after E1 existed.
    EXPECT_EQ(Label->Items().front()->TextValue(), Label->FExpItems[0]->Value);
    // E2's argument 9[#?E1?#] now expands to 97, since E1 holds 7.
    EXPECT_EQ(Label->FExpItems[0]->ParaA_Value, QStringLiteral("97"));
    auto* grid = Find<QTableWidget>(dialog, QStringLiteral("cxGrid1"));
    // Grid column 5 shows each row's value, 7 for E1 and E2's fresh value for row 0.
    EXPECT_EQ(grid->item(1, 5)->text(), QStringLiteral("7"));
    EXPECT_EQ(grid->item(0, 5)->text(), Label->FExpItems[0]->Value);
    // Nothing is on the undo list even though the label already changed.
    EXPECT_FALSE(Label->CanUnDo());
    dialog.done(QDialog::Accepted);
    // After accepting, listContent holds one entry and the label counts as modified.
    EXPECT_EQ(Label->listContent.size(), 1);
    EXPECT_TRUE(Label->IsModified);
}

TEST_F(FmLabelExpListTest, EmptyNamesAndCyclesAreRefusedWithTheEditorOpen) {
    TFmLabelExpList dialog(*Label);
    dialog.show();
    WithEditor(&dialog, "ActionAdd", [](QDialog* edit) {
        // A name made only of spaces counts as empty.
        Type(edit, "edName", QStringLiteral("  "));
        EXPECT_EQ(PressOK(edit), QStringLiteral("名称不能为空"));
        Type(edit, "edName", QStringLiteral("E1"));
        // E1 referring to E2, which already depends on E1, would close a loop, so OK is refused
        // with the cycle message.
        TypeArgument(edit, QStringLiteral("[#?E2?#]"));
        EXPECT_EQ(PressOK(edit), QStringLiteral("不能回环引用"));
        EXPECT_TRUE(edit->isVisible());
        Click(edit, "btCancel");
    });
    // Cancelling never touches the label.
    EXPECT_EQ(Label->FExpItems.size(), 1u);
    dialog.reject();
    EXPECT_FALSE(dialog.Changed());
    EXPECT_FALSE(Label->CanUnDo());
}

TEST_F(FmLabelExpListTest, EditingStoresTheDependenciesAndDeletingAUsedExpressionIsAllowed) {
    // E3 is pushed straight into FExpItems, outside any dialog, and so becomes row 1 after E2.
    auto e3 = std::make_unique<TLabelExp>();
    e3->Name = QStringLiteral("E3");
    e3->CacuAction = QStringLiteral("JFEncode");
    e3->ParaA = QStringLiteral("X");
    Label->FExpItems.push_back(std::move(e3));
    TFmLabelExpList dialog(*Label);
    dialog.show();
    // Row 0 is E2, whose argument is replaced by a reference to E3.
    dialog.SetCurrentRow(0);
    WithEditor(&dialog, "ActionEdit", [](QDialog* edit) {
        TypeArgument(edit, QStringLiteral("[#?E3?#]"));
        EXPECT_EQ(PressOK(edit), QString());
    });
    // SonExps is rebuilt from the new argument, so E1 is no longer listed.
    EXPECT_EQ(Label->FExpItems[0]->SonExps, QStringLiteral("E3"));
    // E2 uses E3; E3 may go all the same, when the dialog closes.
    dialog.SetCurrentRow(1);
    // Deleting E3 gives no message, even though E2 uses it.
    EXPECT_EQ(MessageOf(&dialog, "ActionDelete"), QString());
    // The deletion is still pending while the dialog is open.
    EXPECT_EQ(Label->FExpItems.size(), 2u);
    dialog.done(QDialog::Accepted);
    ASSERT_EQ(Label->FExpItems.size(), 1u);
    // Only E2 remains after acceptance.
    EXPECT_EQ(Label->FExpItems[0]->Name, QStringLiteral("E2"));
    EXPECT_EQ(Label->listContent.size(), 1);
}

TEST_F(FmLabelExpListTest, ClosingWithoutChangesLeavesTheSavedFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exp.mpt"));
    Label->SaveToFile(path);
    const QByteArray before = FileBytes(path);
    TFmLabelExpList dialog(*Label);
    dialog.show();
    // Cancelling the editor and then closing the dialog must leave the saved bytes identical.
    WithEditor(&dialog, "ActionEdit", [](QDialog* edit) { Click(edit, "btCancel"); });
    Click(&dialog, "ActionClose");
    Label->SaveToFile(path);
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(FmLabelExpListTest, CaptionsFitInEnglishAndChinese) {
    TFmLabelExpList dialog(*Label);
    dialog.show();
    // The editor is built on row 0, E2, with the dialog as parent, so both windows are checked in
    // each language.
    TFmLabelExpEdit edit(*Label, dialog.Rows()[0], &dialog);
    edit.show();
    for (const char* language : {"zh", "en"}) {
        if (QByteArray(language) == "en")
            SwitchLanguage(*App, QStringLiteral("ENGLISH"));
        ExpectCaptionsFit(dialog);
        ExpectCaptionsFit(edit);
        // The functions' descriptions follow the language too.
        EXPECT_EQ(Find<QComboBox>(edit, QStringLiteral("cbAction"))
                      ->itemText(0)
                      .contains(QStringLiteral("Mod 10 check digit")),
                  QByteArray(language) == "en");
        Shot(dialog, QStringLiteral("FmLabelExpList-") + QLatin1String(language));
        Shot(edit, QStringLiteral("FmLabelExpEdit-") + QLatin1String(language));
    }
}
