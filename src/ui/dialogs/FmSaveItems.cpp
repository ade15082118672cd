/*
 * Edits the label's print-record table name and column mappings in a dialog with a button row, a
 * name line and a grid. The rows are copied out of the document and changed only in FRows by Add,
 * Edit and Delete, each going through the single-mapping editor where needed. ShowTable redraws
 * the grid and keeps a valid current row. Closing in any way runs done, which writes back at most
 * once. WriteBack leaves the document alone when nothing differs; otherwise it rewrites it and
 * saves an undo state.
 */
#include "ui/dialogs/FmSaveItems.h"

#include "model/LabelPrint.h"
#include "ui/dialogs/ButtonRow.h"
#include "ui/dialogs/DataGrid.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/FmSaveItemEdit.h"
#include "ui/texts/UiTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {
constexpr QStringView Section = u"FmSaveItems";
constexpr QStringView ColumnKeys[] = {u"memItemFieldName", u"memItemCaption", u"memItemText"};

// Value is left out, as it is cleared on write-back.
bool SameItem(const TLabelSaveItem& a, const TLabelSaveItem& b) {
    return a.FieldName == b.FieldName && a.Caption == b.Caption && a.Text == b.Text;
}
} // namespace

TFmSaveItems::TFmSaveItems(TLabelPrint& doc, QWidget* parent) : QDialog(parent), FDoc(doc) {
    setObjectName(QStringLiteral("FmSaveItems"));
    for (const auto& item : doc.FSaveItems)
        FRows.push_back(*item);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button :
         TButtonRow::Add(this, buttons, {"ActionAdd", "ActionEdit", "ActionDel", "ActionExit"}))
        FButtons.push_back(button);
    buttons->addStretch();
    // Button order follows the list above: Add, Edit, Delete, Exit.
    FActionEdit = FButtons[1];
    FActionDel = FButtons[2];

    auto* tableName = new QLabel(this);
    tableName->setObjectName(QStringLiteral("LabelTableName"));
    FedTableName = new QLineEdit(doc.FSaveTableName, this);
    FedTableName->setObjectName(QStringLiteral("edTableName"));
    tableName->setBuddy(FedTableName);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(tableName);
    nameRow->addWidget(FedTableName, 1);

    FGrid = new TDataGrid(this);
    FGrid->setColumnCount(3);
    FGrid->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(nameRow);
    layout->addWidget(FGrid);
    resize(720, 420);

    connect(FButtons[0], &QPushButton::clicked, this, &TFmSaveItems::Add);
    connect(FActionEdit, &QPushButton::clicked, this, &TFmSaveItems::Edit);
    connect(FActionDel, &QPushButton::clicked, this, &TFmSaveItems::Delete);
    connect(FButtons[3], &QPushButton::clicked, this, &TFmSaveItems::accept);
    // A double click edits the current row, wherever it lands.
    connect(FGrid, &QTableWidget::cellDoubleClicked, this, [this] { Edit(); });
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    // Selects the first row when there is one.
    ShowTable(0);
}

void TFmSaveItems::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    TButtonRow::Relabel(Section, FButtons);
    // Found by the object name set in the constructor.
    findChild<QLabel*>(QStringLiteral("LabelTableName"))->setText(TUiTexts::Text(Section, u"LabelTableName"));
    QStringList captions;
    for (QStringView key : ColumnKeys)
        captions << TUiTexts::Text(Section, key);
    FGrid->setHorizontalHeaderLabels(captions);
}

void TFmSaveItems::ShowTable(int current) {
    std::vector<QStringList> rows;
    for (const TLabelSaveItem& row : FRows)
        rows.push_back({row.FieldName, row.Caption, row.Text});
    FGrid->ShowRows(rows, false);
    FGrid->setColumnWidth(0, 140);
    FGrid->setColumnWidth(1, 160);
    // Keeps the current row in range, e.g. deleting row 2 of 3 leaves 2 rows and selects row 1.
    // With no rows nothing is selected and Edit and Delete are disabled.
    SetCurrentRow(FRows.empty() ? -1 : std::clamp(current, 0, int(FRows.size()) - 1));
    FActionEdit->setEnabled(!FRows.empty());
    FActionDel->setEnabled(!FRows.empty());
}

int TFmSaveItems::CurrentRow() const {
    const int row = FGrid->currentRow();
    // Any out-of-range grid row is reported as -1, which Edit and Delete treat as nothing to do.
    return row >= 0 && row < FGrid->rowCount() ? row : -1;
}

void TFmSaveItems::SetCurrentRow(int row) {
    // Column -1 clears the selection.
    FGrid->setCurrentCell(row, row < 0 ? -1 : 0);
}

void TFmSaveItems::Add() {
    // The new row exists only once its editor says OK.
    TFmSaveItemEdit edit(FDoc, TLabelSaveItem(), this);
    if (edit.exec() != QDialog::Accepted)
        return;
    // A row with an empty target cannot reach here, as the editor refuses it.
    FRows.push_back(edit.Item());
    ShowTable(int(FRows.size()) - 1);
}

void TFmSaveItems::Edit() {
    const int row = CurrentRow();
    if (row < 0)
        return;
    TFmSaveItemEdit edit(FDoc, FRows[size_t(row)], this);
    if (edit.exec() != QDialog::Accepted)
        return;
    FRows[size_t(row)] = edit.Item();
    ShowTable(row);
}

void TFmSaveItems::Delete() {
    const int row = CurrentRow();
    if (row < 0)
        return;
    FRows.erase(FRows.begin() + row);
    ShowTable(row);
}

void TFmSaveItems::WriteBack() {
    // Pointers into FRows stay valid because FRows is not changed here.
    std::vector<const TLabelSaveItem*> kept;
    for (const TLabelSaveItem& row : FRows)
        if (!row.FieldName.isEmpty())
            kept.push_back(&row);
    const QString tableName = FedTableName->text().trimmed();
    // The lists match only with the same trimmed name, the same count and each kept row equal to
    // its counterpart in order, so a reorder counts as a change. A mapping with an empty target is
    // dropped before comparing.
    const bool same = tableName == FDoc.FSaveTableName && kept.size() == FDoc.FSaveItems.size() &&
                      std::equal(kept.begin(), kept.end(), FDoc.FSaveItems.begin(),
                                 [](const TLabelSaveItem* a, const auto& b) { return SameItem(*a, *b); });
    if (same)
        return;
    FDoc.FSaveTableName = tableName;
    FDoc.FSaveItems.clear();
    for (const TLabelSaveItem* row : kept) {
        auto item = std::make_unique<TLabelSaveItem>(*row);
        // Copies go in with an empty Value, so a stale evaluation is not stored.
        item->Value.clear();
        FDoc.FSaveItems.push_back(std::move(item));
    }
    // One undo state for the whole session; FChanged reports it to the caller.
    FDoc.SaveCurState();
    FChanged = true;
}

void TFmSaveItems::done(int result) {
    // Closing by the button, the window's close box or Escape all keep the
    // rows, once.
    if (!FDone) {
        // Set before writing, so a second done call or a throw does not write again. The dialog
        // still closes after an error is shown.
        FDone = true;
        try {
            WriteBack();
        } catch (...) {
            TDialogMessages::ShowError(this);
        }
    }
    QDialog::done(result);
}
