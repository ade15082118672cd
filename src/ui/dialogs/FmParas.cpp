/*
 * A dialog that works on a TParaTable copy of the label's parameters. Adding, editing, deleting
 * and moving change only that table and call MarkDirty, and WriteBack hands the table to the
 * label. Each change redraws the grid through ShowTable with the row index the table returns, so
 * the cursor follows the row that was inserted or moved. Rename is the exception: its dialog has
 * already changed the label, so it calls MarkChanged and only copies the new name into the table.
 */
#include "ui/dialogs/FmParas.h"

#include "content/ParaRules.h"
#include "model/LabelPrint.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/FmParaEdit.h"
#include "ui/dialogs/FmParaRename.h"

#include <QPushButton>

TFmParas::TFmParas(TLabelPrint& doc, QWidget* parent)
    : TDefinitionList(doc, QStringLiteral("ParaList"), parent), FTable(doc) {
    // The column order must match the order ShowTable builds each row in: index, name, value.
    SetColumns({QStringLiteral("memDataIDX"), QStringLiteral("memDataNAME"), QStringLiteral("memDataVALUE")});
    connect(AddButton(QStringLiteral("ActionDown")), &QPushButton::clicked, this, &TFmParas::Down);
    connect(AddButton(QStringLiteral("ActionUp")), &QPushButton::clicked, this, &TFmParas::Up);
    connect(AddButton(QStringLiteral("ActionRename")), &QPushButton::clicked, this, &TFmParas::Rename);
    ShowTable(0);
}

void TFmParas::ShowTable(int current) {
    std::vector<QStringList> rows;
    for (const TParaTable::TRow& row : FTable.Rows())
        rows.push_back({QString::number(row.Idx), row.Name, row.Value});
    ShowRows(rows, current);
}

void TFmParas::DoAdd() {
    TFmParaEdit edit(FTable.NewRow(), true, this);
    if (edit.exec() != QDialog::Accepted)
        return;
    ShowTable(FTable.Insert(edit.Row()));
    MarkDirty();
}

void TFmParas::DoEdit(int row) {
    const TParaTable::TRow before = FTable.Rows()[size_t(row)];
    TFmParaEdit edit(before, false, this);
    // If the dialog is accepted with the row unchanged, this compares it to the copy and returns
    // without redrawing or marking the table dirty.
    if (edit.exec() != QDialog::Accepted || edit.Row() == before)
        return;
    ShowTable(FTable.Replace(row, edit.Row()));
    MarkDirty();
}

void TFmParas::DoDelete(int row) {
    // When CheckDelete returns a message, the message is shown as a warning and the row stays in
    // the table.
    if (std::optional<QString> refused = TParaRules::CheckDelete(FDoc, FTable.Rows()[size_t(row)].Name)) {
        TDialogMessages::ShowWarning(this, *refused);
        return;
    }
    FTable.Remove(row);
    // Redrawing with the same index leaves the cursor on the row that followed the deleted one.
    ShowTable(row);
    MarkDirty();
}

void TFmParas::Up() {
    if (const int row = CurrentRow(); row >= 0) {
        ShowTable(FTable.MoveUp(row));
        MarkDirty();
    }
}

void TFmParas::Down() {
    if (const int row = CurrentRow(); row >= 0) {
        ShowTable(FTable.MoveDown(row));
        MarkDirty();
    }
}

void TFmParas::Rename() {
    const int row = CurrentRow();
    if (row < 0)
        return;
    // The row is copied before the dialog opens, because the rename changes the label and not the
    // table; the copy is then updated and put back in the table.
    TParaTable::TRow renamed = FTable.Rows()[size_t(row)];
    TFmParaRename rename(FDoc, renamed.Name, this);
    if (rename.exec() != QDialog::Accepted)
        return;
    // The label already holds the new name and its tokens.
    MarkChanged();
    renamed.Name = rename.NewName();
    ShowTable(FTable.Replace(row, renamed));
}

void TFmParas::WriteBack() {
    FTable.WriteBack(FDoc);
}
