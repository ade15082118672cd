/*
 * Searches the label's print records between two dates, both first set to today, and shows them in
 * a multi-select grid with a footer. The search runs once as the dialog opens and again on the
 * search button. Export writes the records of the last search to a file the user names. Column
 * titles are rebuilt whenever the language changes.
 */
#include "ui/dialogs/FmDataBrow.h"

#include "platform/Clock.h"
#include "ui/dialogs/ButtonRow.h"
#include "ui/dialogs/DataGrid.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/texts/UiTexts.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr QStringView Section = u"FmDataBrow";
constexpr int ColumnWidth = 120;
} // namespace

TFmDataBrow::TFmDataBrow(const TLabelPrint& doc, QWidget* parent) : QDialog(parent), FDoc(doc) {
    setObjectName(QStringLiteral("FmDataBrow"));
    setModal(true);
    const QDate today = TClock::Now().date();
    auto* row = new QHBoxLayout;
    // Builds a caption and a calendar date edit, adds both to the top row and returns the edit;
    // the caption's object name is its text key, which UpdateMsg uses to find it.
    const auto dateEdit = [this, row, today](const char* label, const char* name) {
        auto* caption = new QLabel(this);
        caption->setObjectName(QString::fromLatin1(label));
        auto* edit = new QDateEdit(today, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        caption->setBuddy(edit);
        row->addWidget(caption);
        row->addWidget(edit);
        return edit;
    };
    FedStartDate = dateEdit("LabelStartDate", "edStartDate");
    FedEndDate = dateEdit("LabelEndDate", "edEndDate");
    // FActions holds the buttons in the order named here: index 0 searches and index 1 exports, as
    // the connects below rely on.
    for (QPushButton* button : TButtonRow::Add(this, row, {"ActionSearch", "ActionExport"}))
        FActions.push_back(button);
    row->addStretch();

    FGrid = new TDataGrid(this, QAbstractItemView::ExtendedSelection);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(FGrid, 1);
    layout->addWidget(FGrid->Footer());
    resize(860, 520);

    connect(FActions[0], &QPushButton::clicked, this, &TFmDataBrow::Search);
    connect(FActions[1], &QPushButton::clicked, this, &TFmDataBrow::Export);
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    Search();
}

void TFmDataBrow::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    for (const char* key : {"LabelStartDate", "LabelEndDate"})
        findChild<QLabel*>(QString::fromLatin1(key))
            ->setText(TUiTexts::Text(Section, QString::fromLatin1(key)));
    TButtonRow::Relabel(Section, FActions);
    // The column titles carry the language too.
    ShowRecords();
}

void TFmDataBrow::Search() {
    QDate start = FedStartDate->date();
    QDate end = FedEndDate->date();
    // The dates shown are the dates searched.
    TRecordBrowser::ClampDates(start, end);
    FedEndDate->setDate(end);
    try {
        FRecords = TRecordBrowser::Search(FDoc, start, end);
    } catch (...) {
        FRecords = TRecordSet();
        ShowRecords();
        TDialogMessages::ShowError(this);
        return;
    }
    ShowRecords();
}

void TFmDataBrow::ShowRecords() {
    const std::vector<TRecordColumn> columns = TRecordBrowser::GridColumns(FDoc);
    // The first caption is the ID column, then one per grid column of the label; each row's cells
    // follow the same column order.
    QStringList captions{TUiTexts::Text(Section, u"ID")};
    for (const TRecordColumn& column : columns)
        captions << column.Title;
    std::vector<QStringList> rows;
    for (int r = 0; r < int(FRecords.Rows.size()); ++r) {
        QStringList cells;
        for (const TRecordColumn& column : columns)
            cells << FRecords.Value(r, column.Name);
        rows.push_back(cells);
    }
    FGrid->setColumnCount(int(captions.size()));
    FGrid->setHorizontalHeaderLabels(captions);
    FGrid->ShowRows(rows, true);
    // Times and long values are shown whole.
    FGrid->resizeColumnsToContents();
    // Column 0, the ID, keeps its fitted width; every other column is at least ColumnWidth wide,
    // so a fitted 80 becomes 120 while 200 stays 200.
    for (int c = 1; c < FGrid->columnCount(); ++c)
        FGrid->setColumnWidth(c, std::max(FGrid->columnWidth(c), ColumnWidth));
}

void TFmDataBrow::Export() {
    const QString fileName = QFileDialog::getSaveFileName(
        this, TUiTexts::Text(Section, u"ActionExport"), QString(),
        QStringLiteral("Excel (*.xlsx);;Excel 97-2003 (*.xls);;CSV (*.csv);;Text (*.txt)"));
    // An empty name means the file dialog was cancelled, and nothing is written.
    if (!fileName.isEmpty())
        ExportTo(fileName);
}

bool TFmDataBrow::ExportTo(const QString& fileName) {
    try {
        // The records come from the last search, not a new one, so dates changed since then count
        // only after Search runs again.
        TRecordBrowser::Export(FDoc, FRecords, fileName);
    } catch (...) {
        TDialogMessages::ShowError(this);
        return false;
    }
    TDialogMessages::ShowInformation(this, TUiTexts::Text(Section, u"sMsgExport"),
                                     TUiTexts::Text(Section, u"sMsgExportComplete"));
    return true;
}
