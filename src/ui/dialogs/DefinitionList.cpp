/*
 * A dialog frame with a button row above a single-selection grid, driven by subclasses through
 * DoAdd, DoEdit, DoDelete and WriteBack. The subclass sets the columns, fills the rows with
 * ShowRows, and marks the table dirty or the document changed. On the first close, done writes a
 * dirty table back and saves the document state. Every action's exceptions are caught and
 * reported, so the dialog stays usable.
 */
#include "ui/dialogs/DefinitionList.h"

#include "model/LabelPrint.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/texts/UiTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

TDefinitionList::TDefinitionList(TLabelPrint& doc, const QString& section, QWidget* parent)
    : QDialog(parent), FDoc(doc), FSection(section) {
    setObjectName(section);
    FGrid = new QTableWidget(this);
    FGrid->setObjectName(QStringLiteral("cxGrid1"));
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setStretchLastSection(true);

    // These are created before the button layout exists, so AddButton does not place them; the
    // loop below adds all four in this order.
    FActionClose = AddButton(QStringLiteral("ActionClose"));
    FActionAdd = AddButton(QStringLiteral("ActionAdd"));
    FActionDelete = AddButton(QStringLiteral("ActionDelete"));
    FActionEdit = AddButton(QStringLiteral("ActionEdit"));
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("ButtonRow"));
    for (QPushButton* each : FButtons)
        buttons->addWidget(each);
    // The stretch keeps the buttons at the left; later AddButton calls insert before it.
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(FGrid);
    resize(720, 420);

    // Close accepts, which goes through done like any other close.
    connect(FActionClose, &QPushButton::clicked, this, &TDefinitionList::accept);
    connect(FActionAdd, &QPushButton::clicked, this, &TDefinitionList::Add);
    connect(FActionEdit, &QPushButton::clicked, this, &TDefinitionList::Edit);
    connect(FActionDelete, &QPushButton::clicked, this, &TDefinitionList::Delete);
    connect(FGrid, &QTableWidget::cellDoubleClicked, this, [this] { Edit(); });
    connect(FGrid, &QTableWidget::currentCellChanged, this, &TDefinitionList::UpdateActions);
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

QPushButton* TDefinitionList::AddButton(const QString& name) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setText(TUiTexts::Text(FSection, name));
    if (auto* row = findChild<QHBoxLayout*>(QStringLiteral("ButtonRow")))
        row->insertWidget(int(FButtons.size()), button);
    FButtons.push_back(button);
    return button;
}

void TDefinitionList::SetColumns(const QStringList& captionKeys) {
    FColumnKeys = captionKeys;
    FGrid->setColumnCount(int(captionKeys.size()));
    UpdateMsg();
}

void TDefinitionList::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(FSection, u"Caption"));
    for (QPushButton* button : FButtons)
        button->setText(TUiTexts::Text(FSection, button->objectName()));
    QStringList captions;
    for (const QString& key : FColumnKeys)
        captions << TUiTexts::Text(FSection, key);
    FGrid->setHorizontalHeaderLabels(captions);
    // New header captions change the widths needed, so the columns are fitted again.
    FitColumns();
}

void TDefinitionList::FitColumns() {
    // Wide enough for caption and cells, but never so wide that a long
    // argument pushes the other columns out of sight.
    constexpr int MinWidth = 60, MaxWidth = 220;
    FGrid->resizeColumnsToContents();
    for (int c = 0; c < FGrid->columnCount(); ++c)
        FGrid->setColumnWidth(c, std::clamp(FGrid->columnWidth(c), MinWidth, MaxWidth));
}

void TDefinitionList::ShowRows(const std::vector<QStringList>& rows, int current) {
    FGrid->clearContents();
    FGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()) && c < FGrid->columnCount(); ++c)
            FGrid->setItem(r, c, new QTableWidgetItem(rows[size_t(r)][c]));
    FitColumns();
    // The requested row is clamped into range: with 3 rows, 7 becomes 2 and -1 becomes 0. An empty
    // list leaves no current row.
    SetCurrentRow(rows.empty() ? -1 : std::clamp(current, 0, int(rows.size()) - 1));
    UpdateActions();
}

int TDefinitionList::CurrentRow() const {
    const int row = FGrid->currentRow();
    // A current row at or beyond rowCount counts as none.
    return row >= 0 && row < FGrid->rowCount() ? row : -1;
}

void TDefinitionList::SetCurrentRow(int row) {
    if (row < 0)
        FGrid->setCurrentCell(-1, -1);
    else
        FGrid->setCurrentCell(row, 0);
}

void TDefinitionList::UpdateActions() {
    // Edit and Delete are enabled when there are any rows, whether or not one is current; Edit and
    // Delete themselves check for a current row.
    const bool hasRows = FGrid->rowCount() > 0;
    FActionEdit->setEnabled(hasRows);
    FActionDelete->setEnabled(hasRows);
}

void TDefinitionList::Add() {
    try {
        DoAdd();
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
}

void TDefinitionList::Edit() {
    const int row = CurrentRow();
    if (row < 0)
        return;
    try {
        DoEdit(row);
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
}

void TDefinitionList::Delete() {
    const int row = CurrentRow();
    if (row < 0)
        return;
    try {
        DoDelete(row);
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
}

void TDefinitionList::WriteBackNow() {
    WriteBack();
    // Clearing FDirty here stops done from writing the same table again, while FChanged still
    // makes done save the document state.
    FDirty = false;
    FChanged = true;
}

void TDefinitionList::done(int result) {
    // Closing by the button, the window's close box or Escape all keep the
    // table, once.
    if (!FDone) {
        FDone = true;
        // An exception is shown and the dialog still closes; FDone is already set, so the write is
        // not retried.
        try {
            if (FDirty)
                WriteBackNow();
            if (FChanged)
                FDoc.SaveCurState();
        } catch (...) {
            TDialogMessages::ShowError(this);
        }
    }
    QDialog::done(result);
}
