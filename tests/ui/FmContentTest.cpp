// The content editor of text and barcode items: the value it shows as the
// item would, what OK and Cancel do to the item and the undo list, and the
// double click on the canvas that opens it.
#include "ui/dialogs/FmContent.h"

#include "../print/PrintTestSupport.h"
#include "DialogTestSupport.h"
#include "ModalAnswer.h"
#include "PickerTestSupport.h"
#include "content/LabelPara.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelText.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"
#include "print/PrintJob.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/dialogs/InsertButtons.h"

#include <QDateTime>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// On a GS1 barcode this text shows as "10ABC123&1;". On a plain text item it shows as "10ABC123".
const QString AiText = QStringLiteral("[#A10A#]ABC123[#<FUC1>#]");

class FmContentTest : public ::testing::Test {
protected:
    // The kinds are registered before the factory uses them. The document gets the parameter Lot =
    // A12 and two items. The undo list is then cleared and the current state saved, so listContent
    // holds exactly one baseline entry. IsModified is reset so each test can see whether the
    // dialog changed the document.
    void SetUp() override {
        RegisterItemKinds();
        App = TDialogTest::ChineseApp();
        auto para = std::make_unique<TLabelPara>();
        para->Name = QStringLiteral("Lot");
        para->Value = QStringLiteral("A12");
        Doc.AddPara(std::move(para));
        Text = Add(u"TLabelText", QStringLiteral("Lot [#%Lot%#]"));
        Code128 = Add(u"TLabelBar1D", AiText);
        Doc.ClearUnDoList();
        Doc.SaveCurState();
        Doc.IsModified = false;
    }

    // The raw pointer is taken before ownership moves into Doc. It stays valid only while Doc
    // holds the item.
    TLabelItem* Add(QStringView kind, const QString& text) {
        auto item = TItemFactory::Create(kind, &Doc);
        item->SetText(text);
        TLabelItem* added = item.get();
        Doc.AddItem(std::move(item));
        return added;
    }

    // App is declared before Doc, and members are destroyed in reverse order, so the document goes
    // before the application object.
    std::unique_ptr<TKelvoraApp> App;
    TLabelPrint Doc;
    TLabelItem* Text = nullptr;
    TLabelItem* Code128 = nullptr;
};

} // namespace

TEST_F(FmContentTest, ValueShowsTheGS1FormOnlyForGS1Items) {
    // This guards the premise: the same AI text gets the GS1 form on the barcode and not on the
    // text item.
    ASSERT_TRUE(Code128->IsGS1());
    TFmContent barcode(Doc, *Code128);
    EXPECT_EQ(barcode.ShownValue(), QStringLiteral("10ABC123&1;"));
    TFmContent text(Doc, *Text);
    text.Editor()->setPlainText(AiText);
    EXPECT_EQ(text.ShownValue(), QStringLiteral("10ABC123"));
}

TEST_F(FmContentTest, OpensWithTheCaretAtTheEndAndFollowsTyping) {
    TFmContent dialog(Doc, *Text);
    dialog.show();
    EXPECT_EQ(dialog.Editor()->toPlainText(), QStringLiteral("Lot [#%Lot%#]"));
    // The caret sits at 13, the length of "Lot [#%Lot%#]" (4 for "Lot " plus 9 for the token).
    EXPECT_EQ(dialog.Editor()->textCursor().position(), 13);
    EXPECT_EQ(dialog.ShownValue(), QStringLiteral("Lot A12"));
    // A tab is text, and a control character is shown by its picture.
    QTest::keyClick(dialog.Editor(), Qt::Key_Tab);
    QTest::keyClicks(dialog.Editor(), QStringLiteral("[#{29}#]x"));
    EXPECT_EQ(dialog.Editor()->toPlainText(), QStringLiteral("Lot [#%Lot%#]\t[#{29}#]x"));
    // The tab shows as U+2409 and character 29 from the [#{29}#] token as U+241D, the Unicode
    // control pictures. The parameter still resolves to A12.
    EXPECT_EQ(dialog.ShownValue(), QStringLiteral("Lot A12\u2409\u241Dx"));
    EXPECT_EQ(dialog.focusWidget(), dialog.Editor());
}

TEST_F(FmContentTest, InsertButtonUpdatesTheValue) {
    TFmContent dialog(Doc, *Code128);
    dialog.show();
    dialog.Editor()->clear();
    // AnswerGrid(0) picks the first row of the next picker. Lot is the only parameter the fixture
    // added.
    TPickerTest::AnswerGrid(0);
    dialog.InsertButtons()->Button(TInsertButtons::TKind::Para)->click();
    EXPECT_EQ(dialog.Editor()->toPlainText(), QStringLiteral("[#%Lot%#]"));
    EXPECT_EQ(dialog.ShownValue(), QStringLiteral("A12"));
}

TEST_F(FmContentTest, EmptyTextIsRefusedAndTheDialogStaysOpen) {
    TFmContent dialog(Doc, *Text);
    dialog.show();
    dialog.Editor()->clear();
    QString message;
    // The next message box is closed with its text captured, so the click on OK below returns.
    TModalAnswer::CloseMessageBox(&message, &dialog);
    TDialogTest::Find<QPushButton>(dialog, QStringLiteral("btOK"))->click();
    EXPECT_EQ(message, QStringLiteral("内容不能为空"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Text->Text(), QStringLiteral("Lot [#%Lot%#]"));
    // The size is still 1, the baseline from SetUp, so the refusal added no undo step.
    EXPECT_EQ(Doc.listContent.size(), 1);
    EXPECT_FALSE(Doc.IsModified);
}

TEST_F(FmContentTest, OKIsOneUndoStepAndCancelChangesNothing) {
    {
        TFmContent dialog(Doc, *Text);
        dialog.Editor()->setPlainText(QStringLiteral("changed"));
        // Cancel after an edit leaves the item's text and the undo list as they were.
        dialog.reject();
    }
    EXPECT_EQ(Text->Text(), QStringLiteral("Lot [#%Lot%#]"));
    EXPECT_EQ(Doc.listContent.size(), 1);
    {
        TFmContent dialog(Doc, *Text);
        dialog.Editor()->setPlainText(QStringLiteral("[#%Lot,1%#]"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Text->Text(), QStringLiteral("[#%Lot,1%#]"));
    // The token with ",1" evaluates to 12 from the parameter value A12.
    EXPECT_EQ(Text->TextValue(), QStringLiteral("12"));
    // One accept adds exactly one undo entry, so the size goes from 1 to 2, and marks the document
    // modified.
    EXPECT_EQ(Doc.listContent.size(), 2);
    EXPECT_TRUE(Doc.IsModified);
    {
        // OK on the text as it was makes no step.
        TFmContent dialog(Doc, *Text);
        dialog.accept();
    }
    EXPECT_EQ(Doc.listContent.size(), 2);
}

TEST_F(FmContentTest, LooksRightInBothLanguages) {
    TFmContent dialog(Doc, *Code128);
    dialog.show();
    TDialogTest::ExpectCaptionsFit(dialog);
    TDialogTest::Shot(dialog, QStringLiteral("FmContent-zh"));
    // The open dialog is retranslated in place, so its title follows the new language.
    TDialogTest::SwitchLanguage(*App, QStringLiteral("ENGLISH"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Content"));
    TDialogTest::ExpectCaptionsFit(dialog);
    TDialogTest::Shot(dialog, QStringLiteral("FmContent-en"));
}

// GS1 data put together with the AI button, printed and read back: the
// decoder sees a GS1-128 symbol whose variable-length field is ended.
TEST(FmContentPrintTest, AiTokensFromThePickerPrintAsGS1Data) {
    // This test has no fixture, so it registers the kinds and starts the app itself.
    RegisterItemKinds();
    auto app = TDialogTest::ChineseApp();
    auto label = TPrintTest::MakeSheet(80, 30, 1, 1);
    auto owned = std::make_unique<TLabelBar1D>(label.get());
    owned->SetBarcodeType(21);
    // The starting text is thrown away when the editor is cleared below.
    owned->SetText(QStringLiteral("0"));
    TPrintTest::PlaceItem(*owned, 5_mm, 3_mm, 70_mm, 22_mm);
    TLabelItem* bar = label->AppendItem(std::move(owned));
    {
        TFmContent dialog(*label, *bar);
        dialog.show();
        dialog.Editor()->clear();
        // Each click inserts an AI token with sample data followed by an FNC1 token, as the
        // expected text below shows.
        for (int row : {3, 11}) { // AI 10, then AI 21
            TPickerTest::AnswerGrid(row);
            dialog.InsertButtons()->Button(TInsertButtons::TKind::GS1)->click();
        }
        TDialogTest::Find<QPushButton>(dialog, QStringLiteral("btOK"))->click();
    }
    EXPECT_EQ(bar->Text(), QStringLiteral("[#A10A#]ABC123[#<FUC1>#][#A21A#]12345678901234567890[#<FUC1>#]"));
    TFakePrinter* printer = nullptr;
    {
        // A raw pointer is kept because ownership passes to the job. The checks stay inside this
        // block, while the job still holds the printer.
        auto made = std::make_unique<TFakePrinter>(300);
        printer = made.get();
        TPrintJob job(*label);
        job.UsePrinter(std::move(made));
        job.Print(1, 1, true, 0, QDateTime::currentDateTime());
        ASSERT_EQ(printer->Pages.size(), 1u);
        const auto symbol = TPrintTest::Decode(printer->Pages[0]);
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->SymbologyId, QStringLiteral("]C1"));
        // The literal is split so the hex escape \x1D stops before the '2'; written as "\x1D2" it
        // would be read as one longer escape. The group separator ends the AI 10 field before AI
        // 21.
        EXPECT_TRUE(symbol->Text.startsWith(QStringLiteral("10ABC123\x1D"
                                                           "2112345678901234567890")))
            << symbol->Text.toStdString();
    }
}

// The whole way: a double click on a text item on the canvas, a new text
// typed, OK; the item holds it, has grown to fit it and is drawn anew.
TEST(FmContentWindowTest, DoubleClickOnATextItemEditsItsContent) {
    RegisterItemKinds();
    auto app = TDialogTest::ChineseApp();
    TFmMainDesign w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    TLabelPrint& doc = *w.Document();
    auto made = TItemFactory::Create(u"TLabelText", &doc);
    auto* text = static_cast<TLabelText*>(made.get());
    doc.AddItem(std::move(made));
    // With auto width, ChangeSizeByFontSize sizes the item to its one letter. SaveCurState then
    // makes that state the undo baseline.
    text->FAutoWidth = true;
    text->SetText(QStringLiteral("A"));
    text->ChangeSizeByFontSize();
    doc.SaveCurState();
    w.Repaint();
    const double widthBefore = text->Width().ToMM();
    TLabelDesign* canvas = w.Designer();
    canvas->IsSizing = false;
    const QImage before = canvas->grab().toImage();
    // The item's rectangle in millimetres is mapped to canvas pixels, and its centre is the click
    // point.
    const QPoint at =
        canvas->ToCanvas(text->Left().ToMM(), text->Top().ToMM(), text->Right().ToMM(), text->Bottom().ToMM())
            .center();
    const int steps = int(doc.listContent.size());

    TModalAnswer::Next(
        [](QWidget* modal) {
            auto* dialog = qobject_cast<TFmContent*>(modal);
            ASSERT_NE(dialog, nullptr);
            QTest::keyClicks(dialog->Editor(), QStringLiteral("BCDEFGH"));
            TDialogTest::Find<QPushButton>(*dialog, QStringLiteral("btOK"))->click();
        },
        &w);
    // The single click selects the item first, and the double click then opens its content dialog.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, at);
    // The request is handled after the canvas's own event.
    EXPECT_TRUE(QTest::qWaitFor([&] { return text->Text() == QStringLiteral("ABCDEFGH"); }));
    // The width must grow more than threefold, from one letter to eight.
    EXPECT_GT(text->Width().ToMM(), widthBefore * 3);
    EXPECT_EQ(int(doc.listContent.size()), steps + 1);
    QApplication::processEvents();
    // A grab that differs from the earlier one shows the canvas was redrawn.
    EXPECT_NE(canvas->grab().toImage(), before);
    doc.IsModified = false;
}

TEST(FmContentWindowTest, OnlyTextAndBarcodeItemsHaveAContentDialog) {
    RegisterItemKinds();
    auto app = TDialogTest::ChineseApp();
    TFmMainDesign w;
    TLabelPrint& doc = *w.Document();
    for (const char16_t* kind :
         {u"TLabelText", u"TLabelBar1D", u"TLabelBar2D", u"TLabelRect", u"TLabelLine"}) {
        SCOPED_TRACE(QString::fromUtf16(kind).toStdString());
        auto made = TItemFactory::Create(kind, &doc);
        TLabelItem* item = made.get();
        doc.AddItem(std::move(made));
        // Only the rectangle and the line expect no dialog. Text and both barcode kinds do.
        const bool content = QStringView(kind) != u"TLabelRect" && QStringView(kind) != u"TLabelLine";
        bool opened = false;
        // The answer is queued only when a dialog should open. Otherwise opened stays false, and
        // EditItemContent must return false without a modal.
        if (content)
            TModalAnswer::Next(
                [&](QWidget* modal) {
                    opened = qobject_cast<TFmContent*>(modal) != nullptr;
                    // Closing the modal lets EditItemContent return.
                    modal->close();
                },
                &w);
        EXPECT_EQ(w.EditItemContent(*item), content);
        EXPECT_EQ(opened, content);
    }
    doc.IsModified = false;
}
