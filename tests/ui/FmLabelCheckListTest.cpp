/*
 * Drives the check-list dialog and its editor against a label holding one parameter, Code, and one
 * Check_Length check, Len. Checks added or edited in the editor appear in the dialog's grid but
 * reach the label only when ActionClose runs. Rejecting a dialog with no changes leaves the saved
 * file byte for byte as it was. The last test checks that captions fit and that function
 * descriptions follow the language, in Chinese and in English.
 */
#include "ui/dialogs/FmLabelCheckList.h"

#include "DefinitionTestSupport.h"
#include "PickerTestSupport.h"
#include "content/LabelPara.h"
#include "ui/dialogs/FmLabelCheckEdit.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

// Each test starts from the Chinese app and a label whose text is the Code token. Len's MinV of 6
// is met by the six characters of 123457, and the second test raises it to 7 so that it fails.
class FmLabelCheckListTest : public ::testing::Test {
protected:
    void SetUp() override {
        App = ChineseApp();
        Label = LabelWithText(QStringLiteral("[#%Code%#]"));
        auto para = std::make_unique<TLabelPara>();
        para->Name = QStringLiteral("Code");
        para->Value = QStringLiteral("123457");
        Label->AddPara(std::move(para));
        auto check = std::make_unique<TLabelCheck>();
        check->Name = QStringLiteral("Len");
        check->CheckAction = QStringLiteral("Check_Length");
        check->ParaA = QStringLiteral("[#%Code%#]");
        check->MinV = QStringLiteral("6");
        Label->FCheckItems.push_back(std::move(check));
    }
    // Held for the whole test, since the caption test switches this app's language.
    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TLabelPrint> Label;
};

} // namespace

TEST_F(FmLabelCheckListTest, APostedCheckReachesTheLabelOnceAtClose) {
    TFmLabelCheckList dialog(*Label);
    dialog.show();
    // The editor opened by ActionAdd proposes a numbered name of its own, and the label stays
    // untouched until the close below.
    WithEditor(&dialog, "ActionAdd", [](QDialog* edit) {
        EXPECT_EQ(edit->findChild<QLineEdit*>(QStringLiteral("edName"))->text(), QStringLiteral("数据校验2"));
        auto* argument = edit->findChild<QPlainTextEdit*>(QStringLiteral("memParaA"));
        // With the argument still empty, OK is refused, and PressOK yields the refusal text.
        EXPECT_EQ(PressOK(edit), QStringLiteral("参数不能为空"));
        // The answer is armed before btPara is clicked, so the picker it opens is answered with
        // grid row 0, the Code parameter.
        TPickerTest::AnswerGrid(0, TPickerTest::TAnswer::OK, edit);
        Click(edit, "btPara");
        // Picking fills both the argument with the token and the value field with the parameter's
        // current value.
        EXPECT_EQ(argument->toPlainText(), QStringLiteral("[#%Code%#]"));
        EXPECT_EQ(edit->findChild<QLineEdit*>(QStringLiteral("edValue"))->text(), QStringLiteral("123457"));
        Type(edit, "edName", QString());
        // A cleared name is refused in turn, and the editor stays open for another try.
        EXPECT_EQ(PressOK(edit), QStringLiteral("名称不能为空"));
        EXPECT_TRUE(edit->isVisible());
        Type(edit, "edName", QStringLiteral("Mod10"));
        auto* rule = edit->findChild<QComboBox*>(QStringLiteral("cbCheckAction"));
        // The rule is chosen by its item data, not its caption, so the choice holds in any
        // language.
        rule->setCurrentIndex(rule->findData(QStringLiteral("Check_Mod10")));
        Type(edit, "edMinV", QStringLiteral("2"));
        Type(edit, "edMaxV", QStringLiteral("14"));
        // An empty result here means OK went through without a message.
        EXPECT_EQ(PressOK(edit), QString());
    });
    auto* grid = Find<QTableWidget>(dialog, QStringLiteral("cxGrid1"));
    // The grid already shows the new row as row 1, while the label still has only its one check.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("Check_Mod10"));
    EXPECT_EQ(Label->FCheckItems.size(), 1u);
    // Close writes the grid's rows back to the label, appending the new check after Len.
    Click(&dialog, "ActionClose");
    ASSERT_EQ(Label->FCheckItems.size(), 2u);
    const TLabelCheck& added = *Label->FCheckItems[1];
    EXPECT_EQ(added.Name, QStringLiteral("Mod10"));
    EXPECT_EQ(added.ParaA, QStringLiteral("[#%Code%#]"));
    EXPECT_EQ(added.MinV, QStringLiteral("2"));
    EXPECT_EQ(added.MaxV, QStringLiteral("14"));
    // After the close, listContent holds a single entry.
    EXPECT_EQ(Label->listContent.size(), 1);
    // The stored check works on the label: 7 is the check digit of 12345.
    Label->UpdateTextValue();
    QString error;
    // The error text is printed only if a check fails.
    EXPECT_TRUE(Label->CheckValues(error)) << error.toStdString();
}

TEST_F(FmLabelCheckListTest, EditAndDeleteWaitForTheCloseAndCancelLeavesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("check.mpt"));
    Label->SaveToFile(path);
    // This is the file as saved before any dialog opened, and each later save is compared with it.
    const QByteArray before = FileBytes(path);
    {
        TFmLabelCheckList dialog(*Label);
        dialog.show();
        // OK on an unchanged edit and cancel on an add leave nothing pending, so reject closes
        // with Changed still false.
        WithEditor(&dialog, "ActionEdit", [](QDialog* edit) { EXPECT_EQ(PressOK(edit), QString()); });
        WithEditor(&dialog, "ActionAdd", [](QDialog* edit) { Click(edit, "btCancel"); });
        dialog.reject();
        EXPECT_FALSE(dialog.Changed());
    }
    Label->SaveToFile(path);
    EXPECT_EQ(FileBytes(path), before);

    TFmLabelCheckList dialog(*Label);
    dialog.show();
    WithEditor(&dialog, "ActionEdit", [](QDialog* edit) {
        Type(edit, "edMinV", QStringLiteral("7"));
        EXPECT_EQ(PressOK(edit), QString());
    });
    // The edited MinV waits in the dialog, and the label keeps 6 until Close.
    EXPECT_EQ(Label->FCheckItems[0]->MinV, QStringLiteral("6"));
    Click(&dialog, "ActionClose");
    EXPECT_EQ(Label->FCheckItems[0]->MinV, QStringLiteral("7"));
    Label->UpdateTextValue();
    QString error;
    // With MinV 7 the six characters of 123457 no longer pass, and the error names the check
    // followed by Fail.
    EXPECT_FALSE(Label->CheckValues(error));
    EXPECT_EQ(error, QStringLiteral("Len Fail"));

    TFmLabelCheckList again(*Label);
    again.show();
    // Delete asks nothing, as the empty message shows, and after reject the label holds no checks
    // at all.
    EXPECT_EQ(MessageOf(&again, "ActionDelete"), QString());
    again.reject();
    EXPECT_TRUE(Label->FCheckItems.empty());
}

TEST_F(FmLabelCheckListTest, CaptionsFitInEnglishAndChinese) {
    TFmLabelCheckList dialog(*Label);
    dialog.show();
    // The editor is built directly on the dialog's first row, with the dialog as parent, so both
    // windows are checked and shot in each language.
    TFmLabelCheckEdit edit(*Label, dialog.Rows()[0], &dialog);
    edit.show();
    for (const char* language : {"zh", "en"}) {
        // The fixture's app is already Chinese, so only the English pass switches.
        if (QByteArray(language) == "en")
            SwitchLanguage(*App, QStringLiteral("ENGLISH"));
        ExpectCaptionsFit(dialog);
        ExpectCaptionsFit(edit);
        // The functions' descriptions follow the language too.
        EXPECT_EQ(Find<QComboBox>(edit, QStringLiteral("cbCheckAction"))
                      ->itemText(0)
                      .contains(QStringLiteral("Length within the bounds")),
                  QByteArray(language) == "en");
        Shot(dialog, QStringLiteral("FmLabelCheckList-") + QLatin1String(language));
        Shot(edit, QStringLiteral("FmLabelCheckEdit-") + QLatin1String(language));
    }
}
