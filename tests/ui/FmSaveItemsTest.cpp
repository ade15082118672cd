/*
 * Tests the dialog that maps label content onto target column names and saves the mapping with the
 * label. The fixture label has one parameter, Code, valued A-17, and one save item on FIELD_50_03
 * with the table name records. Its undo state is reset so each test can tell whether closing the
 * dialog recorded a change. Rows are changed in the dialog's grid through the item editor that
 * WithEditor opens, and the label only sees them once the dialog closes. Saving the label and
 * loading it into a fresh one shows the edits survive the file.
 */
#include "ui/dialogs/FmSaveItems.h"

#include "DefinitionTestSupport.h"
#include "PickerTestSupport.h"
#include "content/LabelPara.h"
#include "ui/dialogs/FmSaveItemEdit.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

class FmSaveItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        App = ChineseApp();
        // The label's own text uses the same parameter token that the picker later inserts into
        // the new row's content.
        Label = LabelWithText(QStringLiteral("[#%Code%#]"));
        auto para = std::make_unique<TLabelPara>();
        para->Name = QStringLiteral("Code");
        para->Value = QStringLiteral("A-17");
        Label->AddPara(std::move(para));
        auto item = std::make_unique<TLabelSaveItem>();
        item->FieldName = QStringLiteral("FIELD_50_03");
        item->Caption = QStringLiteral("Lot");
        item->Text = QStringLiteral("L1");
        Label->FSaveItems.push_back(std::move(item));
        Label->FSaveTableName = QStringLiteral("records");
        // The undo list, listPos and IsModified are reset after the fixture is built, so building
        // the label is not itself an undoable step; later tests expect CanUnDo to be false when
        // nothing changed, and listPos to be 0 after one change.
        Label->ClearUnDoList();
        Label->listPos = -1;
        Label->IsModified = false;
        // The file lives in the QTemporaryDir, so it goes away with the fixture.
        Path = Dir.filePath(QStringLiteral("save.mpt"));
    }
    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TLabelPrint> Label;
    QTemporaryDir Dir;
    QString Path;
};

// Selects by visible text; if the field is not in the list, findText gives -1 and the combo box is
// left with no current item.
void ChooseField(QDialog* edit, const QString& field) {
    auto* box = edit->findChild<QComboBox*>(QStringLiteral("cbFieldName"));
    box->setCurrentIndex(box->findText(field));
}

QString Cell(QDialog& dialog, int row, int column) {
    auto* grid = Find<QTableWidget>(dialog, QStringLiteral("cxGrid1"));
    return grid->item(row, column) ? grid->item(row, column)->text() : QStringLiteral("<none>");
}

} // namespace

// The asserted indexes fix the layout: SN_200 first, FIELD_50_01 to FIELD_50_20 at 1 to 20, the
// FIELD_200 entries from 21, and FIELD_500_01 at 26. That makes five FIELD_200 entries and two
// FIELD_500 entries, 28 in all.
TEST_F(FmSaveItemsTest, TheTargetsAreOfferedInTheirOrder) {
    const QStringList targets = TFmSaveItemEdit::Targets();
    ASSERT_EQ(targets.size(), 28);
    EXPECT_EQ(targets.first(), QStringLiteral("SN_200"));
    EXPECT_EQ(targets[1], QStringLiteral("FIELD_50_01"));
    EXPECT_EQ(targets[20], QStringLiteral("FIELD_50_20"));
    EXPECT_EQ(targets[21], QStringLiteral("FIELD_200_01"));
    EXPECT_EQ(targets[26], QStringLiteral("FIELD_500_01"));
    EXPECT_EQ(targets.last(), QStringLiteral("FIELD_500_02"));
}

TEST_F(FmSaveItemsTest, AddEditAndDeleteReachTheSavedFileInGridOrder) {
    TFmSaveItems dialog(*Label);
    dialog.show();
    // A mapping needs a column; the refusal keeps the editor open.
    WithEditor(&dialog, "ActionAdd", [](QDialog* edit) {
        Type(edit, "edCaption", QStringLiteral("Serial"));
        EXPECT_EQ(PressOK(edit), QStringLiteral("字段名不能为空"));
        EXPECT_TRUE(edit->isVisible());
        ChooseField(edit, QStringLiteral("SN_200"));
        // The parameter picker's token goes into the content, whose value
        // shows at once.
        TPickerTest::AnswerGrid(0, TPickerTest::TAnswer::OK, edit);
        Click(edit, "btPara");
        EXPECT_EQ(edit->findChild<QPlainTextEdit*>(QStringLiteral("memText"))->toPlainText(),
                  QStringLiteral("[#%Code%#]"));
        EXPECT_EQ(edit->findChild<QLineEdit*>(QStringLiteral("edValue"))->text(), QStringLiteral("A-17"));
        EXPECT_EQ(PressOK(edit), QString());
    });
    // Cancel drops the new row.
    WithEditor(&dialog, "ActionAdd", [](QDialog* edit) {
        ChooseField(edit, QStringLiteral("FIELD_500_02"));
        Click(edit, "btCancel");
    });
    // Two rows: the fixture's row and the Serial row; the cancelled add left no row behind.
    ASSERT_EQ(dialog.Rows().size(), 2u);
    EXPECT_EQ(Cell(dialog, 1, 0), QStringLiteral("SN_200"));
    EXPECT_EQ(Cell(dialog, 1, 2), QStringLiteral("[#%Code%#]"));
    // The current row decides which row ActionEdit opens in the editor.
    dialog.SetCurrentRow(0);
    WithEditor(&dialog, "ActionEdit", [](QDialog* edit) {
        EXPECT_EQ(edit->findChild<QComboBox*>(QStringLiteral("cbFieldName"))->currentText(),
                  QStringLiteral("FIELD_50_03"));
        ChooseField(edit, QStringLiteral("FIELD_200_05"));
        EXPECT_EQ(PressOK(edit), QString());
    });
    EXPECT_EQ(Cell(dialog, 0, 0), QStringLiteral("FIELD_200_05"));
    // Nothing reaches the label before closing.
    EXPECT_EQ(Label->FSaveItems[0]->FieldName, QStringLiteral("FIELD_50_03"));
    // The name is typed with spaces around it; the loaded file holds it trimmed, as lot_records.
    Type(&dialog, "edTableName", QStringLiteral("  lot_records "));
    // Closing applies the rows to the label as one undo step, which is why listPos moves from -1
    // to 0.
    Click(&dialog, "ActionExit");
    EXPECT_TRUE(dialog.Changed());
    EXPECT_TRUE(Label->CanUnDo());
    EXPECT_EQ(Label->listPos, 0);

    // The loaded items keep grid order: the edited fixture row first, then the added row. Value
    // stays unresolved until UpdateTextValue looks up the Code token among the parameters.
    Label->SaveToFile(Path);
    TLabelPrint loaded;
    ASSERT_TRUE(loaded.LoadFromFile(Path));
    EXPECT_EQ(loaded.FSaveTableName, QStringLiteral("lot_records"));
    ASSERT_EQ(loaded.FSaveItems.size(), 2u);
    EXPECT_EQ(loaded.FSaveItems[0]->FieldName, QStringLiteral("FIELD_200_05"));
    EXPECT_EQ(loaded.FSaveItems[0]->Caption, QStringLiteral("Lot"));
    EXPECT_EQ(loaded.FSaveItems[1]->FieldName, QStringLiteral("SN_200"));
    EXPECT_EQ(loaded.FSaveItems[1]->Caption, QStringLiteral("Serial"));
    EXPECT_EQ(loaded.FSaveItems[1]->Text, QStringLiteral("[#%Code%#]"));
    loaded.UpdateTextValue();
    EXPECT_EQ(loaded.FSaveItems[1]->Value, QStringLiteral("A-17"));
}

// Even reject writes the now empty row list back and records an undo step, while the table name
// keeps its fixture value.
TEST_F(FmSaveItemsTest, DeletingTheLastRowDisablesEditAndDeleteAndEmptiesTheLabel) {
    TFmSaveItems dialog(*Label);
    dialog.show();
    auto* edit = Find<QPushButton>(dialog, QStringLiteral("ActionEdit"));
    auto* del = Find<QPushButton>(dialog, QStringLiteral("ActionDel"));
    EXPECT_TRUE(edit->isEnabled());
    Click(&dialog, "ActionDel");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    dialog.reject();
    EXPECT_TRUE(Label->FSaveItems.empty());
    EXPECT_EQ(Label->FSaveTableName, QStringLiteral("records"));
    EXPECT_TRUE(Label->CanUnDo());
}

// Pressing OK on an unchanged row and cancelling an add count as no change: no undo step is
// recorded, and a second save matches the first byte for byte.
TEST_F(FmSaveItemsTest, ClosingWithoutChangesLeavesTheSavedFileAsItWas) {
    Label->SaveToFile(Path);
    const QByteArray before = FileBytes(Path);
    TFmSaveItems dialog(*Label);
    dialog.show();
    WithEditor(&dialog, "ActionEdit", [](QDialog* edit) { EXPECT_EQ(PressOK(edit), QString()); });
    WithEditor(&dialog, "ActionAdd", [](QDialog* edit) { Click(edit, "btCancel"); });
    dialog.reject();
    EXPECT_FALSE(dialog.Changed());
    EXPECT_FALSE(Label->CanUnDo());
    Label->SaveToFile(Path);
    EXPECT_EQ(FileBytes(Path), before);
}

// The item editor is built directly on the first grid row with the list dialog as parent. The loop
// checks Chinese first, because App starts in Chinese, and switches to English only when it
// reaches "en".
TEST_F(FmSaveItemsTest, CaptionsFitInEnglishAndChinese) {
    TFmSaveItems dialog(*Label);
    dialog.show();
    TFmSaveItemEdit edit(*Label, dialog.Rows()[0], &dialog);
    edit.show();
    for (const char* language : {"zh", "en"}) {
        if (QByteArray(language) == "en")
            SwitchLanguage(*App, QStringLiteral("ENGLISH"));
        ExpectCaptionsFit(dialog);
        ExpectCaptionsFit(edit);
        Shot(dialog, QStringLiteral("FmSaveItems-") + QLatin1String(language));
        Shot(edit, QStringLiteral("FmSaveItemEdit-") + QLatin1String(language));
    }
}
