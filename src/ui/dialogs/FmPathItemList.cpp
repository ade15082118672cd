/*
 * A dialog that manages the list of short names for label files, held in a TPathItemListModel
 * built on the settings. The grid shows the model read-only and lets one row be selected. Add,
 * Edit and Delete act through the model, and Refresh reloads it. Every way of closing passes
 * through done, which calls the model's Close before the dialog finishes. The Edit and Delete
 * buttons are enabled only while the current index is a real row of the model. This is checked
 * again when the current cell moves, when the model resets and when rows are removed.
 */
#include "ui/dialogs/FmPathItemList.h"

#include "app/PathItemListModel.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/FmPathItemEdit.h"
#include "ui/texts/UiTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFmPathItemList::TFmPathItemList(TGSET& settings, QWidget* parent)
    : QDialog(parent), FModel(new TPathItemListModel(settings, this)) {
    setObjectName(QStringLiteral("FmPathItemList"));
    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("cxGrid1"));
    FGrid->setModel(FModel);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place, so a double-click opens the Edit dialog instead.
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setStretchLastSection(true);
    // Column 0, the short names, is fixed at 160 pixels; the last column takes the remaining
    // width.
    FGrid->setColumnWidth(0, 160);

    const auto button = [this](const char* name) {
        auto* result = new QPushButton(this);
        result->setObjectName(QString::fromLatin1(name));
        // Without this, a button that had focus would become the dialog's default and be pressed
        // by Enter.
        result->setAutoDefault(false);
        return result;
    };
    FActionAdd = button("ActionAdd");
    FActionEdit = button("ActionEdit");
    FActionDelete = button("ActionDelete");
    FActionRefresh = button("ActionRefresh");
    FActionClose = button("ActionClose");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* each : {FActionAdd, FActionEdit, FActionDelete, FActionRefresh})
        buttons->addWidget(each);
    buttons->addStretch();
    buttons->addWidget(FActionClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(FGrid);
    resize(640, 400);

    connect(FActionAdd, &QPushButton::clicked, this, &TFmPathItemList::Add);
    connect(FActionEdit, &QPushButton::clicked, this, &TFmPathItemList::Edit);
    connect(FActionDelete, &QPushButton::clicked, this, &TFmPathItemList::Delete);
    connect(FActionRefresh, &QPushButton::clicked, this, &TFmPathItemList::Refresh);
    connect(FActionClose, &QPushButton::clicked, this, &TFmPathItemList::accept);
    connect(FGrid, &QTableView::doubleClicked, this, &TFmPathItemList::Edit);
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFmPathItemList::UpdateActions);
    connect(FModel, &QAbstractItemModel::modelReset, this, &TFmPathItemList::UpdateActions);
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, &TFmPathItemList::UpdateActions);
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    UpdateActions();
}

void TFmPathItemList::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(u"FmPathItemList", u"Caption"));
    FActionAdd->setText(TUiTexts::Text(u"FmPathItemList", u"ActionAdd"));
    FActionEdit->setText(TUiTexts::Text(u"FmPathItemList", u"ActionEdit"));
    FActionDelete->setText(TUiTexts::Text(u"FmPathItemList", u"ActionDelete"));
    FActionRefresh->setText(TUiTexts::Text(u"FmPathItemList", u"ActionRefresh"));
    FActionClose->setText(TUiTexts::Text(u"FmPathItemList", u"ActionClose"));
    // The column headings come from the model, which asks the same section.
    emit FModel->headerDataChanged(Qt::Horizontal, 0, FModel->columnCount() - 1);
}

int TFmPathItemList::CurrentRow() const {
    const QModelIndex current = FGrid->currentIndex();
    // Returns -1 when there is no current cell or the model reports no row at that index.
    return current.isValid() && FModel->HasRow(current.row()) ? current.row() : -1;
}

void TFmPathItemList::UpdateActions() {
    const bool hasRow = CurrentRow() >= 0;
    FActionEdit->setEnabled(hasRow);
    FActionDelete->setEnabled(hasRow);
}

void TFmPathItemList::Add() {
    TFmPathItemEdit edit(TFmPathItemEdit::TMode::Add, {}, this);
    if (edit.exec() != QDialog::Accepted)
        return;
    // The model's Add returns the row where the new entry landed. Making that row current also
    // triggers UpdateActions.
    const int row = FModel->Add(edit.Item());
    FGrid->setCurrentIndex(FModel->index(row, 0));
}

void TFmPathItemList::Edit() {
    const int row = CurrentRow();
    if (row < 0)
        return;
    TFmPathItemEdit edit(TFmPathItemEdit::TMode::Edit, FModel->Rows()[size_t(row)], this);
    // Only the path goes back to the model; the entry keeps its short name.
    if (edit.exec() == QDialog::Accepted)
        FModel->Edit(row, edit.Item().Path);
}

void TFmPathItemList::Delete() {
    // Removing the row sends rowsRemoved, which runs UpdateActions again for whatever row is
    // current afterwards.
    FModel->Delete(CurrentRow());
}

void TFmPathItemList::Refresh() {
    // Any exception from the reload is shown as an error, and the dialog stays open.
    try {
        FModel->Refresh();
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
}

void TFmPathItemList::done(int result) {
    // An error from Close is shown, but the dialog still finishes, because QDialog::done runs in
    // either case.
    try {
        FModel->Close();
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
    QDialog::done(result);
}
