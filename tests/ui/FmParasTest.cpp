/*
 * Drives the parameter dialog TFmParas, its row model TParaTable and its two editors through the
 * widgets a user would touch. The dialog edits rows held apart from the label, and only closing it
 * writes them back. A rename is the exception: it rewrites the label's tokens at once. The
 * fixture's label text uses [#%Lot%#] and holds Qty at Idx 2 and Lot at Idx 1, so Lot is the first
 * row shown.
 */
#include "ui/dialogs/FmParas.h"

#include "DefinitionTestSupport.h"
#include "content/LabelExp.h"
#include "content/LabelPara.h"
#include "ui/dialogs/FmParaEdit.h"
#include "ui/dialogs/FmParaRename.h"

#include <QTableWidget>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

// Builds a parameter not yet owned by any label; AddPara takes ownership of it.
std::unique_ptr<TLabelPara> Para(const QString& name, const QString& value, int32_t idx) {
    auto para = std::make_unique<TLabelPara>();
    para->Name = name;
    para->Value = value;
    para->Idx = idx;
    return para;
}

// Renders each row as "Name:Idx", so one comparison checks both the row order and the place each
// row holds.
QStringList Names(const TParaTable& table) {
    QStringList names;
    for (const auto& row : table.Rows())
        names << row.Name + u':' + QString::number(row.Idx);
    return names;
}

class FmParasTest : public ::testing::Test {
protected:
    void SetUp() override {
        App = ChineseApp();
        Label = LabelWithText(QStringLiteral("Lot [#%Lot%#]"));
        Label->AddPara(Para(QStringLiteral("Qty"), QStringLiteral("5"), 2));
        Label->AddPara(Para(QStringLiteral("Lot"), QStringLiteral("A1"), 1));
    }
    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TLabelPrint> Label;
};

} // namespace

TEST(ParaTable, RowsFollowIdxAndMovesExchangeWithTheNeighbour) {
    auto label = LabelWithText(QString());
    label->AddPara(Para(QStringLiteral("C"), {}, 3));
    label->AddPara(Para(QStringLiteral("A"), {}, 1));
    // An unnamed member never becomes a row: the expected list below holds only the three named
    // ones.
    label->AddPara(Para(QString(), {}, 4));
    // Without a place of its own a member takes its place among the rows.
    label->AddPara(Para(QStringLiteral("B"), {}, 0));
    TParaTable table(*label);
    EXPECT_EQ(Names(table), (QStringList{"A:1", "C:3", "B:3"}));
    // Up exchanges with IDX 2, which nobody holds: C alone moves to 2.
    EXPECT_EQ(table.MoveUp(1), 0 + 1);
    EXPECT_EQ(Names(table), (QStringList{"A:1", "C:2", "B:3"}));
    // Now C at 2 and A at 1 are neighbours, so they swap their Idx values and C becomes row 0.
    EXPECT_EQ(table.MoveUp(1), 0);
    EXPECT_EQ(Names(table), (QStringList{"C:1", "A:2", "B:3"}));
    // The last row has no neighbour below, so B alone moves from 3 to 4 and stays at row 2.
    EXPECT_EQ(table.MoveDown(2), 2);
    EXPECT_EQ(Names(table), (QStringList{"C:1", "A:2", "B:4"}));
    // At the top the row still moves, to 0.
    EXPECT_EQ(table.MoveUp(0), 0);
    EXPECT_EQ(Names(table), (QStringList{"C:0", "A:2", "B:4"}));
    // A new row comes next, after the rows there are.
    EXPECT_EQ(table.NewRow().Idx, 4);
    // A row whose name was cleared is dropped when written back.
    table.Replace(1, {2, QString(), QStringLiteral("x")});
    table.WriteBack(*label);
    ASSERT_EQ(label->FParas.size(), 2u);
    EXPECT_EQ(label->FParas[0]->Name, QStringLiteral("C"));
    EXPECT_EQ(label->FParas[0]->Idx, 0);
    EXPECT_EQ(label->FParas[1]->Name, QStringLiteral("B"));
}

TEST_F(FmParasTest, AddedAndEditedRowsReachTheLabelOnceAtClose) {
    TFmParas dialog(*Label);
    dialog.show();
    auto* grid = Find<QTableWidget>(dialog, QStringLiteral("cxGrid1"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Lot"));
    // The editor opened by Add has an enabled name field, prefilled as the third parameter of a
    // label that holds two.
    WithEditor(&dialog, "ActionAdd", [](QDialog* edit) {
        auto* name = edit->findChild<QLineEdit*>(QStringLiteral("edName"));
        EXPECT_TRUE(name->isEnabled());
        EXPECT_EQ(name->text(), QStringLiteral("参数3"));
        Type(edit, "edValue", QStringLiteral("V3"));
        EXPECT_EQ(PressOK(edit), QString());
    });
    // A double click on a row edits it.
    bool edited = false;
    // Registers the answer for the next modal window, which is the editor opened by the double
    // click below. In that editor the name is locked, so an edit never renames.
    TModalAnswer::Next(
        [&edited](QWidget* modal) {
            edited = true;
            auto* edit = qobject_cast<QDialog*>(modal);
            EXPECT_FALSE(edit->findChild<QLineEdit*>(QStringLiteral("edName"))->isEnabled());
            Type(edit, "edValue", QStringLiteral("7"));
            EXPECT_EQ(PressOK(edit), QString());
        },
        &dialog);
    // The first click selects the Qty row, so the double click that follows edits that row.
    const QPoint qty = grid->visualItemRect(grid->item(1, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, qty);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, qty);
    EXPECT_TRUE(edited);
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("参数3"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("7"));
    // Nothing reaches the label before the dialog closes.
    const TLabelPara* first = Label->FParas[0].get();
    EXPECT_EQ(Label->GetParaValue(QStringLiteral("Qty")), QStringLiteral("5"));
    EXPECT_FALSE(Label->CanUnDo());

    Click(&dialog, "ActionClose");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.Changed());
    ASSERT_EQ(Label->FParas.size(), 3u);
    EXPECT_NE(Label->FParas[0].get(), first);
    EXPECT_EQ(Label->GetParaValue(QStringLiteral("Qty")), QStringLiteral("7"));
    EXPECT_EQ(Label->GetParaValue(QStringLiteral("参数3")), QStringLiteral("V3"));
    // The added row reaches the label with the Idx 3 it got in the dialog.
    EXPECT_EQ(Label->FParas[2]->Idx, 3);
    // The whole session adds one entry to listContent.
    EXPECT_EQ(Label->listContent.size(), 1);
    EXPECT_TRUE(Label->IsModified);
}

TEST_F(FmParasTest, ARefusedRowKeepsTheEditorOpenAndCancelDropsIt) {
    TFmParas dialog(*Label);
    dialog.show();
    // An empty name is refused with a message while the editor stays open. Cancel then leaves the
    // table at two rows.
    WithEditor(&dialog, "ActionAdd", [](QDialog* edit) {
        Type(edit, "edName", QString());
        EXPECT_EQ(PressOK(edit), QStringLiteral("参数名称不能为空"));
        EXPECT_TRUE(edit->isVisible());
        Click(edit, "btCancel");
    });
    EXPECT_EQ(dialog.Table().Rows().size(), 2u);
    EXPECT_EQ(MessageOf(&dialog, "ActionDelete"), QStringLiteral("参数已被使用,不能删除"));
    // An expression's argument uses a parameter as much as an item does.
    auto exp = std::make_unique<TLabelExp>();
    exp->Name = QStringLiteral("E1");
    exp->ParaA = QStringLiteral("[#%Qty%#]");
    Label->FExpItems.push_back(std::move(exp));
    dialog.SetCurrentRow(1);
    EXPECT_EQ(MessageOf(&dialog, "ActionDelete"), QStringLiteral("参数已被使用,不能删除"));
    EXPECT_EQ(dialog.Table().Rows().size(), 2u);
    // Rejecting after only refused actions leaves the label with no change flag and nothing to
    // undo.
    dialog.reject();
    // Nothing changed: the label is as it was, with no undo step.
    EXPECT_FALSE(dialog.Changed());
    EXPECT_EQ(Label->FParas.size(), 2u);
    EXPECT_FALSE(Label->IsModified);
    EXPECT_FALSE(Label->CanUnDo());
}

TEST_F(FmParasTest, RenameRulesCheckOnlyTheLabelsParameters) {
    TFmParas dialog(*Label);
    dialog.show();
    // Two rows added in the still open dialog: 参数3 and 参数4.
    for (int i = 0; i < 2; ++i)
        WithEditor(&dialog, "ActionAdd", [](QDialog* edit) { EXPECT_EQ(PressOK(edit), QString()); });
    ASSERT_EQ(dialog.Table().Rows().size(), 4u);
    // Row 2 is 参数3, the first of the two rows just added.
    dialog.SetCurrentRow(2);
    struct TCase {
        QString NewName, Message;
    };
    // Each refused name keeps the rename dialog open: a blank name, the row's own name, a name the
    // label already holds, and names with a dot or a '<'.
    const TCase refused[] = {
        {QStringLiteral("  "), QStringLiteral("参数名不能为空")},
        {QStringLiteral("参数3"), QStringLiteral("新旧参数名相同")},
        {QStringLiteral("Lot"), QStringLiteral("该参数名已存在")},
        {QStringLiteral("Lot.2"), QStringLiteral("参数名含非法字符")},
        {QStringLiteral("a<b"), QStringLiteral("参数名含非法字符")},
    };
    WithEditor(&dialog, "ActionRename", [&refused](QDialog* rename) {
        for (const TCase& c : refused) {
            Type(rename, "edNewName", c.NewName);
            EXPECT_EQ(PressOK(rename), c.Message) << c.NewName.toStdString();
            EXPECT_TRUE(rename->isVisible());
        }
        // The other added row is no parameter of the label yet: taken.
        Type(rename, "edNewName", QStringLiteral(" 参数4 "));
        EXPECT_EQ(PressOK(rename), QString());
    });
    EXPECT_EQ(dialog.Table().Rows()[2].Name, QStringLiteral("参数4"));
}

TEST_F(FmParasTest, RenameRewritesTokensAtOnceAndTheSessionIsOneUndoStep) {
    TFmParas dialog(*Label);
    dialog.show();
    dialog.SetCurrentRow(0);
    WithEditor(&dialog, "ActionRename", [](QDialog* rename) {
        Type(rename, "edNewName", QStringLiteral("Batch"));
        EXPECT_EQ(PressOK(rename), QString());
    });
    // The tokens change before the dialog closes.
    EXPECT_EQ(ItemText(*Label), QStringLiteral("Lot [#%Batch%#]"));
    EXPECT_EQ(Label->GetParaValue(QStringLiteral("Batch")), QStringLiteral("A1"));
    // Row 1 is Qty (Idx 2); Up moves it above Batch, and accepting writes that order to the label.
    dialog.SetCurrentRow(1);
    Click(&dialog, "ActionUp");
    EXPECT_EQ(dialog.Table().Rows()[0].Name, QStringLiteral("Qty"));
    dialog.done(QDialog::Accepted);
    EXPECT_EQ(Label->FParas[0]->Name, QStringLiteral("Qty"));
    EXPECT_EQ(Label->FParas[1]->Name, QStringLiteral("Batch"));
    EXPECT_EQ(Label->listContent.size(), 1);
}

TEST_F(FmParasTest, ClosingWithoutChangesLeavesTheSavedFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("paras.mpt"));
    // A member without a place of its own would get one if written back.
    Label->FParas[0]->Idx = 0;
    // Saves the label before the dialog opens, so the bytes saved afterwards can be compared with
    // them.
    Label->SaveToFile(path);
    const QByteArray before = FileBytes(path);
    {
        TFmParas dialog(*Label);
        dialog.show();
        // An edit confirmed with no value changed and an Add that is cancelled both count as no
        // change, so the file comes out byte for byte the same.
        WithEditor(&dialog, "ActionEdit", [](QDialog* edit) { EXPECT_EQ(PressOK(edit), QString()); });
        WithEditor(&dialog, "ActionAdd", [](QDialog* edit) { Click(edit, "btCancel"); });
        Click(&dialog, "ActionClose");
        EXPECT_FALSE(dialog.Changed());
    }
    Label->SaveToFile(path);
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(FmParasTest, CaptionsFitInEnglishAndChinese) {
    TFmParas dialog(*Label);
    dialog.show();
    ExpectCaptionsFit(dialog);
    Shot(dialog, QStringLiteral("FmParas-zh"));
    // Opens the row editor directly on the first row, so its captions can be checked beside the
    // dialog's.
    TFmParaEdit edit(dialog.Table().Rows()[0], false, &dialog);
    edit.show();
    ExpectCaptionsFit(edit);
    Shot(edit, QStringLiteral("FmParaEdit-zh"));
    // Switching the language relabels dialogs that are already open; the same two widgets are
    // checked and captured again in English.
    SwitchLanguage(*App, QStringLiteral("ENGLISH"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Parameters"));
    ExpectCaptionsFit(dialog);
    ExpectCaptionsFit(edit);
    Shot(dialog, QStringLiteral("FmParas-en"));
    Shot(edit, QStringLiteral("FmParaEdit-en"));
    // The rename dialog is checked in English only, built directly for the label's Lot parameter.
    TFmParaRename rename(*Label, QStringLiteral("Lot"), &dialog);
    rename.show();
    ExpectCaptionsFit(rename);
    Shot(rename, QStringLiteral("FmParaRename-en"));
}
