/*
 * Drives the serial number list TFmSNList and its editor TFmSNEdit. The tests cover each
 * validation message, and rows that reach the label only when the dialog closes, with the
 * character set their style implies. They also check that a serial the label text uses cannot be
 * deleted, and that the captions fit in both languages. The fixture label's text uses Box, whose
 * current value is 17, while Spare appears nowhere.
 */
#include "ui/dialogs/FmSNList.h"

#include "DefinitionTestSupport.h"
#include "content/LabelSN.h"
#include "ui/dialogs/FmSNEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

class FmSNListTest : public ::testing::Test {
protected:
    void SetUp() override {
        App = ChineseApp();
        Label = LabelWithText(QStringLiteral("No. [#&Box&#]"));
        auto used = std::make_unique<TLabelSN>(QStringLiteral("Box"));
        used->ValueCur = QStringLiteral("17");
        Label->AddSN(std::move(used));
        Label->AddSN(std::make_unique<TLabelSN>(QStringLiteral("Spare")));
        // Cleared so that a set flag later can only come from the dialog.
        Label->IsModified = false;
    }
    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TLabelPrint> Label;
};

void Choose(QDialog* edit, const char* box, int index) {
    auto* combo = edit->findChild<QComboBox*>(QString::fromLatin1(box));
    // A failed ASSERT in a void helper returns from the helper only; the caller's test goes on.
    ASSERT_NE(combo, nullptr) << box;
    combo->setCurrentIndex(index);
}

} // namespace

TEST_F(FmSNListTest, EachBrokenRuleIsReportedAndTheEditorStaysOpen) {
    struct TCase {
        const char* Field;
        QString Typed;
        int Style;
        QString Message;
    };
    // Each row starts from 1 .. 999, step 1, five digits, decimal.
    const TCase cases[] = {
        {"edSNLen", QString(), 0, QStringLiteral("长度不能为空")},
        {"edValueFirst", QString(), 0, QStringLiteral("起始值不能为空")},
        {"edValueStep", QString(), 0, QStringLiteral("增量不能为空")},
        {"edValueLast", QString(), 0, QStringLiteral("结束值不能为空")},
        {"edCharsUsed", QString(), 4, QStringLiteral("字符序列不能为空")},
        // Repeats go: one character is left.
        {"edCharsUsed", QStringLiteral("77"), 4, QStringLiteral("字符序列字符数量不能小于2")},
        {"edValueFirst", QStringLiteral("1A"), 0, QStringLiteral("起始值存在不合法字符")},
        {"edValueLast", QStringLiteral("FG"), 1, QStringLiteral("结束值存在不合法字符")},
        {"edValueCur", QStringLiteral("I"), 3, QStringLiteral("当前值存在不合法字符")},
        {"edValueStep", QStringLiteral("0"), 0, QStringLiteral("每次增加值不能为0")},
        {"edValueFirst", QStringLiteral("1000"), 0,
         QStringLiteral("当每次增加值大于0时, 起始值不能大于结束值")},
        {"edValueCur", QStringLiteral("1000"), 0,
         QStringLiteral("当每次增加值大于0时, 当前值不能大于结束值")},
        {"edValueCur", QStringLiteral("0"), 0, QStringLiteral("当每次增加值大于0时, 起始值不能大于当前值")},
        {"edValueStep", QStringLiteral("-1"), 0, QStringLiteral("当每次增加值小于0时, 起始值不能小于结束值")},
        {"edSNLen", QStringLiteral("2"), 0, QStringLiteral("结束值长度不能大于序列号长度")},
    };
    TFmSNList dialog(*Label);
    dialog.show();
    dialog.SetCurrentRow(1);
    WithEditor(&dialog, "ActionEdit", [&cases](QDialog* edit) {
        EXPECT_FALSE(edit->findChild<QLineEdit*>(QStringLiteral("edName"))->isEnabled());
        for (const TCase& c : cases) {
            // Every field is reset before each case, so only the one field the case types is
            // wrong.
            Type(edit, "edSNLen", QStringLiteral("5"));
            Type(edit, "edValueFirst", QStringLiteral("1"));
            Type(edit, "edValueStep", QStringLiteral("1"));
            Type(edit, "edValueLast", QStringLiteral("999"));
            Type(edit, "edValueCur", QStringLiteral("1"));
            Type(edit, "edCharsUsed", QString());
            Choose(edit, "cbStyle", c.Style);
            Type(edit, c.Field, c.Typed);
            EXPECT_EQ(PressOK(edit), c.Message) << c.Field << " " << c.Typed.toStdString();
            EXPECT_TRUE(edit->isVisible());
        }
        Click(edit, "btCancel");
    });
    EXPECT_EQ(dialog.Rows()[1].ValueLast, QStringLiteral("999"));
    // The editor was cancelled, so even an accepted dialog reports no change and leaves the label
    // unmodified.
    dialog.done(QDialog::Accepted);
    EXPECT_FALSE(dialog.Changed());
    EXPECT_FALSE(Label->IsModified);
}

TEST_F(FmSNListTest, PostedRowsAreWrittenBackWithTheAlphabetOfTheirStyle) {
    TFmSNList dialog(*Label);
    dialog.show();
    WithEditor(&dialog, "ActionAdd", [](QDialog* edit) {
        auto* name = edit->findChild<QLineEdit*>(QStringLiteral("edName"));
        EXPECT_TRUE(name->isEnabled());
        // A new row is named as the third serial and ends at 99999 by default.
        EXPECT_EQ(name->text(), QStringLiteral("序号3"));
        EXPECT_EQ(edit->findChild<QLineEdit*>(QStringLiteral("edValueLast"))->text(),
                  QStringLiteral("99999"));
        Type(edit, "edPrefix", QStringLiteral("H-"));
        // Style 1 is hexadecimal, A to FFFF. With the current value left empty and the default
        // length of 5, the first value is H-0000A.
        Type(edit, "edValueFirst", QStringLiteral("A"));
        Type(edit, "edValueLast", QStringLiteral("FFFF"));
        // An empty current value starts at the start value.
        Type(edit, "edValueCur", QString());
        Choose(edit, "cbStyle", 1);
        Choose(edit, "cbActionEnd", 1);
        edit->findChild<QCheckBox*>(QStringLiteral("ckLastJump4"))->setChecked(true);
        EXPECT_EQ(PressOK(edit), QString());
    });
    dialog.SetCurrentRow(1);
    WithEditor(&dialog, "ActionEdit", [](QDialog* edit) {
        Choose(edit, "cbStyle", 4);
        // zyxzyx keeps one of each character and is stored sorted as xyz. The current value y is
        // padded with x, the first character, to five places: xxxxy.
        Type(edit, "edCharsUsed", QStringLiteral("zyxzyx"));
        Type(edit, "edValueFirst", QStringLiteral("x"));
        Type(edit, "edValueLast", QStringLiteral("zz"));
        Type(edit, "edValueCur", QStringLiteral("y"));
        EXPECT_EQ(PressOK(edit), QString());
    });
    auto* grid = Find<QTableWidget>(dialog, QStringLiteral("cxGrid1"));
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, 7)->text(), QStringLiteral("A"));
    // Column 7 shows the first value A, and column 8 shows end action 1 as resetting to the start
    // value.
    EXPECT_EQ(grid->item(2, 8)->text(), QStringLiteral("重置为开始值"));
    // Nothing reaches the label before the dialog closes.
    EXPECT_EQ(Label->FSNs.size(), 2u);
    Click(&dialog, "ActionClose");
    EXPECT_TRUE(dialog.Changed());
    ASSERT_EQ(Label->FSNs.size(), 3u);
    const TLabelSN& box = *Label->FSNs[0];
    // The Box row was not edited, so it keeps its value 17 and the decimal digits as its alphabet.
    EXPECT_EQ(box.ValueCur, QStringLiteral("17"));
    EXPECT_EQ(box.CharsUsed, QStringLiteral("0123456789"));
    const TLabelSN& custom = *Label->FSNs[1];
    EXPECT_EQ(custom.CharsUsed, QStringLiteral("xyz"));
    EXPECT_EQ(Label->GetSNValue(QStringLiteral("Spare")), QStringLiteral("xxxxy"));
    const TLabelSN& hex = *Label->FSNs[2];
    EXPECT_EQ(hex.Name, QStringLiteral("序号3"));
    EXPECT_EQ(hex.CharsUsed, QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(hex.ActionEnd, 1);
    EXPECT_TRUE(hex.LastJump4);
    EXPECT_EQ(Label->GetSNValue(QStringLiteral("序号3")), QStringLiteral("H-0000A"));
    EXPECT_EQ(Label->listContent.size(), 1);
}

TEST_F(FmSNListTest, AUsedSerialNumberStaysAndAnUnusedOneGoes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sn.mpt"));
    Label->SaveToFile(path);
    const QByteArray before = FileBytes(path);
    TFmSNList dialog(*Label);
    dialog.show();
    dialog.SetCurrentRow(0);
    // Box appears in the label text, so its delete is refused, and rejecting leaves the saved file
    // byte for byte the same.
    EXPECT_EQ(MessageOf(&dialog, "ActionDelete"), QStringLiteral("该序号已被使用,无法删除"));
    dialog.reject();
    EXPECT_FALSE(dialog.Changed());
    Label->SaveToFile(path);
    EXPECT_EQ(FileBytes(path), before);

    TFmSNList again(*Label);
    again.show();
    again.SetCurrentRow(1);
    // Spare is unused, so its delete passes. The label has lost it even though the dialog is then
    // rejected.
    EXPECT_EQ(MessageOf(&again, "ActionDelete"), QString());
    again.reject();
    ASSERT_EQ(Label->FSNs.size(), 1u);
    EXPECT_EQ(Label->FSNs[0]->Name, QStringLiteral("Box"));
}

TEST_F(FmSNListTest, CaptionsFitInEnglishAndChinese) {
    TFmSNList dialog(*Label);
    dialog.show();
    // Builds the editor directly on the Box row, so both windows are checked and captured in each
    // language.
    TFmSNEdit edit(dialog.Rows()[0], false, &dialog);
    edit.show();
    for (const char* language : {"zh", "en"}) {
        if (QByteArray(language) == "en")
            SwitchLanguage(*App, QStringLiteral("ENGLISH"));
        ExpectCaptionsFit(dialog);
        ExpectCaptionsFit(edit);
        Shot(dialog, QStringLiteral("FmSNList-") + QLatin1String(language));
        Shot(edit, QStringLiteral("FmSNEdit-") + QLatin1String(language));
    }
    EXPECT_EQ(Find<QComboBox>(edit, QStringLiteral("cbActionEnd"))->currentText(),
              QStringLiteral("Stop printing"));
}
