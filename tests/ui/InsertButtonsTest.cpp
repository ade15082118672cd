// The ten insert buttons as a user meets them: a click opens the picker, a
// row is taken, and the token lands at the caret of the text being edited.
#include "ui/dialogs/InsertButtons.h"

#include "DialogTestSupport.h"
#include "PickerTestSupport.h"
#include "content/LabelExp.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"
#include "ui/dialogs/FmTableFieldSelect.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using TKind = TInsertButtons::TKind;
using TPickerTest::TAnswer;

namespace {

// How a test fills the data-field picker before OK.
struct TFieldAnswer {
    // Row index to select in lbFields.
    int row = 0;
    bool partRead = false;
    // Position and length as typed text; an empty string leaves the box blank.
    const char* position = "";
    const char* length = "";
    bool fromEnd = false;
};

// Queues a handler for the next modal, which must be the data-field picker. It fills every control
// from fill, then clicks btOK, or rejects when ok is false.
void AnswerTableField(const TFieldAnswer& fill, bool ok = true) {
    TModalAnswer::Next([fill, ok](QWidget* modal) {
        auto* picker = qobject_cast<TFmTableFieldSelect*>(modal);
        ASSERT_NE(picker, nullptr);
        TDialogTest::Find<QListWidget>(*picker, QStringLiteral("lbFields"))->setCurrentRow(fill.row);
        TDialogTest::Find<QCheckBox>(*picker, QStringLiteral("ckPartRead"))->setChecked(fill.partRead);
        TDialogTest::Find<QLineEdit>(*picker, QStringLiteral("edPos"))
            ->setText(QString::fromLatin1(fill.position));
        TDialogTest::Find<QLineEdit>(*picker, QStringLiteral("edLen"))
            ->setText(QString::fromLatin1(fill.length));
        TDialogTest::Find<QCheckBox>(*picker, QStringLiteral("ckFromEnd"))->setChecked(fill.fromEnd);
        if (ok)
            TDialogTest::Find<QPushButton>(*picker, QStringLiteral("btOK"))->click();
        else
            picker->reject();
    });
}

class InsertButtonsTest : public ::testing::Test {
protected:
    // The document holds exactly one parameter, one serial number, one expression and a text item
    // whose content carries a Qty SQL token. That is why row 0 of each picker gives Lot, SN1, E1
    // and Qty.
    void SetUp() override {
        RegisterItemKinds();
        App = TDialogTest::ChineseApp();
        auto para = std::make_unique<TLabelPara>();
        para->Name = QStringLiteral("Lot");
        Doc.AddPara(std::move(para));
        Doc.AddSN(std::make_unique<TLabelSN>(QStringLiteral("SN1")));
        auto exp = std::make_unique<TLabelExp>();
        exp->Name = QStringLiteral("E1");
        Doc.FExpItems.push_back(std::move(exp));
        auto text = TItemFactory::Create(u"TLabelText", &Doc);
        text->SetText(QStringLiteral("Qty [#$Qty$#]"));
        Doc.AddItem(std::move(text));

        auto* layout = new QVBoxLayout(&Window);
        Editor = new QPlainTextEdit(&Window);
        Line = new QLineEdit(&Window);
        // The buttons take their captions from the FmContent section; the target they insert into
        // is chosen per test with SetTarget.
        Buttons = new TInsertButtons(u"FmContent", Doc, &Window);
        layout->addWidget(Editor);
        layout->addWidget(Line);
        layout->addWidget(Buttons);
        Window.show();
    }

    // "AB" with B selected, as a user leaves it before a click.
    void StartWithSelection() {
        Editor->setPlainText(QStringLiteral("AB"));
        QTextCursor cursor = Editor->textCursor();
        cursor.setPosition(1);
        cursor.setPosition(2, QTextCursor::KeepAnchor);
        Editor->setTextCursor(cursor);
    }

    std::unique_ptr<TKelvoraApp> App;
    TLabelPrint Doc;
    QWidget Window;
    QPlainTextEdit* Editor = nullptr;
    QLineEdit* Line = nullptr;
    TInsertButtons* Buttons = nullptr;
};

} // namespace

TEST_F(InsertButtonsTest, EachButtonInsertsItsTokenBeforeTheSelection) {
    const struct {
        TKind kind;
        int row;
        const char* token;
    } cases[] = {
        {TKind::DateTime, 0, "[#@yyyymmdd@#]"},
        {TKind::DateTime, 21, "[#@date_cnt_20170101_36@#]"},
        {TKind::Para, 0, "[#%Lot%#]"},
        {TKind::SN, 0, "[#&SN1&#]"},
        {TKind::Exp, 0, "[#?E1?#]"},
        {TKind::Sql, 0, "[#$Qty$#]"},
        {TKind::Txt, 0, "[#T0T#]"},
        {TKind::Txt, 19, "[#T19T#]"},
        {TKind::SysVar, 6, "[#<FUC1>#]"},
        {TKind::ControlChar, 29, "[#{29}#]"},
        {TKind::ControlChar, 32, "[#{127}#]"},
        {TKind::GS1, 3, "[#A10A#]ABC123[#<FUC1>#]"},
        {TKind::GS1, 1, "[#A01A#]00000123000017"},
    };
    Buttons->SetTarget(Editor);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        const QString token = QString::fromLatin1(c.token);
        StartWithSelection();
        // The grid answer is queued before the click so that the picker opened by the click takes
        // it.
        TPickerTest::AnswerGrid(c.row);
        Buttons->Button(c.kind)->click();
        EXPECT_EQ(Editor->toPlainText(), u'A' + token + u'B');
        EXPECT_EQ(Editor->textCursor().position(), 1 + token.size());
        EXPECT_FALSE(Editor->textCursor().hasSelection());
        // After the insert, focus goes back to the edited text rather than staying on the button.
        EXPECT_EQ(Window.focusWidget(), Editor);
    }
}

TEST_F(InsertButtonsTest, DataFieldPickerBuildsEachFieldForm) {
    const struct {
        TFieldAnswer fill;
        const char* token;
    } cases[] = {
        {{0}, "[#(Field1)#]"},
        // Position and end count only for a partial read.
        {{19, false, "3", "2", true}, "[#(Field20)#]"},
        {{2, true, "2"}, "[#(Field3,2)#]"},
        {{2, true, "2", "3"}, "[#(Field3,2,3)#]"},
        {{0, true, "2", "", true}, "[#(Field1,B,2)#]"},
        {{0, true, "2", "3", true}, "[#(Field1,B,2,3)#]"},
    };
    Buttons->SetTarget(Line);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        Line->setText(QStringLiteral("AB"));
        // Selects the B in "AB", the same starting state as StartWithSelection gives the plain
        // text editor.
        Line->setSelection(1, 1);
        AnswerTableField(c.fill);
        Buttons->Button(TKind::Field)->click();
        const QString token = QString::fromLatin1(c.token);
        EXPECT_EQ(Line->text(), u'A' + token + u'B');
        EXPECT_EQ(Line->cursorPosition(), 1 + token.size());
        EXPECT_EQ(Window.focusWidget(), Line);
    }
}

// Accepting a partial read with no position shows a message and refuses to close: the picker stays
// visible and its result stays Rejected.
TEST_F(InsertButtonsTest, PartialReadWithoutPositionStaysOpen) {
    TFmTableFieldSelect picker;
    picker.show();
    TDialogTest::Find<QCheckBox>(picker, QStringLiteral("ckPartRead"))->setChecked(true);
    QString message;
    TModalAnswer::CloseMessageBox(&message, &picker);
    picker.accept();
    EXPECT_EQ(message, QStringLiteral("请输入读取位置"));
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Rejected);
}

// Covers every kind by casting each int below KindCount. The data-field kind is cancelled through
// its own picker and the others through the grid; text and selection must both stay as they were.
TEST_F(InsertButtonsTest, CancelOrAnEmptyListInsertsNothing) {
    Buttons->SetTarget(Editor);
    for (int i = 0; i < TInsertButtons::KindCount; ++i) {
        SCOPED_TRACE(i);
        StartWithSelection();
        if (TKind(i) == TKind::Field)
            AnswerTableField({}, false);
        else
            TPickerTest::AnswerGrid(-1, TAnswer::Cancel);
        Buttons->Button(TKind(i))->click();
        EXPECT_EQ(Editor->toPlainText(), QStringLiteral("AB"));
        EXPECT_EQ(Editor->textCursor().selectedText(), QStringLiteral("B"));
    }
    // A label without parameters, serial numbers, expressions or SQL fields.
    TLabelPrint empty;
    TInsertButtons bare(u"FmContent", empty);
    bare.SetTarget(Editor);
    for (TKind kind : {TKind::Para, TKind::SN, TKind::Exp, TKind::Sql}) {
        StartWithSelection();
        TPickerTest::AnswerGrid(-1);
        bare.Button(kind)->click();
        EXPECT_EQ(Editor->toPlainText(), QStringLiteral("AB"));
    }
}

// The captions start in Chinese. After the switch the object name stays the same, the caption text
// changes, and all captions still fit the window.
TEST_F(InsertButtonsTest, CaptionsComeFromTheOpeningSection) {
    EXPECT_EQ(Buttons->Button(TKind::GS1)->text(), QStringLiteral("插入GS1标识"));
    TDialogTest::SwitchLanguage(*App, QStringLiteral("ENGLISH"));
    EXPECT_EQ(Buttons->Button(TKind::DateTime)->objectName(), QStringLiteral("btDateTime"));
    EXPECT_NE(Buttons->Button(TKind::GS1)->text(), QStringLiteral("插入GS1标识"));
    TDialogTest::ExpectCaptionsFit(Window);
}
