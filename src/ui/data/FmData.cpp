/*
 * Builds and runs the data window: a command row, a filter row, the grid over TDataGridModel, a
 * row count and the label's data options. SetLabel and showEvent read the label into the controls
 * and rebuild the view; WriteOptions copies the controls back, marking the label only on change.
 * The column filter lives in the label as hex text through TDataFilter, and each change to it
 * rebuilds the view rows. The grid selection and the table's 1-based current record follow each
 * other, with FSelecting stopping the echo, and a timer calls CheckAutoImport every AutoImportMs
 * from construction on.
 */
#include "ui/data/FmData.h"

#include "data/DataFilter.h"
#include "data/TableStore.h"
#include "model/LabelDataTable.h"
#include "model/LabelPrint.h"
#include "ui/data/DataGridModel.h"
#include "ui/texts/UiTexts.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Text(QStringView key) {
    return TUiTexts::Text(u"FmData", key);
}

// Creates a control owned by parent; its object name is also its text key in UpdateMsg.
template <class TControl> TControl* Named(QWidget* parent, const char* name) {
    auto* control = new TControl(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

TFmData::TFmData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmData"));
    // Adds a maximize button to the dialog's title bar.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* commands = new QHBoxLayout;
    BuildCommands(commands);
    layout->addLayout(commands);
    BuildFilter(layout);

    FModel = new TDataGridModel(this);
    FGrid = Named<QTableView>(this, "GridData");
    FGrid->setModel(FModel);
    // Read-only, single whole-row selection: a selected row stands for a record, not a cell.
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setSortingEnabled(false);
    FGrid->verticalHeader()->hide();
    // Fixed row heights let the view place 100,000 rows without measuring them.
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 6);
    FGrid->horizontalHeader()->setSectionsClickable(false);
    FGrid->horizontalHeader()->setDefaultSectionSize(90);
    // Only the current row matters, as it picks the label's current record.
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { GridRowChanged(current.row()); });
    layout->addWidget(FGrid, 1);
    FCount = Named<QLabel>(this, "LabelCount");
    layout->addWidget(FCount);
    layout->addWidget(BuildOptions());

    FTimer = new QTimer(this);
    FTimer->setInterval(AutoImportMs);
    connect(FTimer, &QTimer::timeout, this, &TFmData::CheckAutoImport);
    // Started here, not in showEvent, so the automatic import check runs while the window is
    // hidden too.
    FTimer->start();

    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    resize(1000, 640);
}

TFmData::~TFmData() = default;

void TFmData::BuildCommands(QHBoxLayout* row) {
    // Each action is kept in FActions so UpdateMsg can set its text from its object name.
    const auto action = [this](const char* name, std::function<void()> run) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(run));
        FActions << a;
        return a;
    };
    const auto dropDown = [this, row](const char* name, std::initializer_list<QAction*> actions) {
        auto* button = Named<QToolButton>(this, name);
        // The button opens its menu at once and runs no command of its own.
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        auto* menu = new QMenu(button);
        for (QAction* a : actions)
            menu->addAction(a);
        button->setMenu(menu);
        FCaptioned << button;
        row->addWidget(button);
        return button;
    };
    FButtonImport =
        dropDown("ButtonImport", {action("ActionImportTxt", [this] { ImportText(TTextFormat::Tab); }),
                                  action("ActionImportExcel", [this] { ImportWorkbook(); }),
                                  action("ActionImportCSV", [this] { ImportText(TTextFormat::Csv); })});
    FButtonExport = dropDown("ButtonExport", {action("ActionExportTxt", [this] { ExportText(); }),
                                              action("ActionExportExcel", [this] { ExportWorkbook(); })});
    FButtonClear =
        dropDown("ButtonClear", {action("ActionClearNoPrint", [this] { ClearRows(TClearKind::NotPrinted); }),
                                 action("ActionClearPrint", [this] { ClearRows(TClearKind::Printed); }),
                                 action("ActionClearAll", [this] { ClearRows(TClearKind::All); })});
    const auto button = [this, row](const char* name, std::function<void()> run) {
        auto* b = Named<QToolButton>(this, name);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, std::move(run));
        FCaptioned << b;
        row->addWidget(b);
        return b;
    };
    button("ButtonGenData", [this] { GenerateData(); });
    button("ButtonLocate", [this] { Locate(); });
    button("ActionPrint", [this] {
        // The options go into the label first, so the print sees what the window shows.
        WriteOptions();
        emit PrintRequested();
    });
    FButtonGenPic = button("ActionGenPic", [this] { GeneratePictures(); });
    // Shown only by Ctrl+F12 in keyPressEvent.
    FButtonGenPic->hide();
    row->addStretch(1);
}

void TFmData::BuildFilter(QVBoxLayout* layout) {
    // One condition on one column: the rows whose cell holds the text.
    auto* row = new QHBoxLayout;
    FcbFilterColumn = Named<QComboBox>(this, "cbFilterColumn");
    // One empty item per column; ShowFilterColumns writes their texts, so an item's index is the
    // column number.
    for (int column = 0; column < TLabelDataTable::ColumnCount; ++column)
        FcbFilterColumn->addItem(QString());
    FcbFilterColumn->setCurrentIndex(TLabelDataTable::ColField1);
    FedFilter = Named<QLineEdit>(this, "edFilter");
    FedFilter->setClearButtonEnabled(true);
    FedFilter->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                         QLineEdit::LeadingPosition);
    row->addWidget(FcbFilterColumn);
    row->addWidget(FedFilter, 1);
    layout->addLayout(row);
    // Filtering a large table on every key press would lag the typing.
    FFilterDelay = new QTimer(this);
    FFilterDelay->setSingleShot(true);
    FFilterDelay->setInterval(250);
    connect(FFilterDelay, &QTimer::timeout, this, &TFmData::FilterEdited);
    // textEdited fires only for the user's typing, not for setText, and each key restarts the 250
    // ms delay, so the filter runs once typing pauses.
    connect(FedFilter, &QLineEdit::textEdited, FFilterDelay, qOverload<>(&QTimer::start));
    // Enter applies the filter without waiting for the delay.
    connect(FedFilter, &QLineEdit::returnPressed, this, &TFmData::FilterEdited);
    // Each column keeps its own condition; choosing a column shows its text.
    connect(FcbFilterColumn, &QComboBox::activated, this, [this] {
        if (FLabel)
            FedFilter->setText(
                TDataFilter::FromHexText(FLabel->dataFilterText).Condition(FcbFilterColumn->currentIndex()));
    });
}

void TFmData::FilterEdited() {
    // Stops a pending delay so an Enter does not run the filter a second time.
    FFilterDelay->stop();
    if (!FLabel)
        return;
    TDataFilter filter = TDataFilter::FromHexText(FLabel->dataFilterText);
    // Only the chosen column's condition is replaced; the other columns keep theirs.
    filter.SetCondition(FcbFilterColumn->currentIndex(), FedFilter->text());
    const QString hex = filter.ToHexText();
    // Unchanged text neither marks the label nor rebuilds the view.
    if (hex == FLabel->dataFilterText)
        return;
    FLabel->dataFilterText = hex;
    FLabel->SettingChanged = true;
    ShowFilterColumns();
    RowsChanged();
}

QWidget* TFmData::BuildOptions() {
    auto* options = new QWidget(this);
    auto* row = new QHBoxLayout(options);
    row->setContentsMargins(0, 0, 0, 0);
    // Builds a titled box of two radio buttons with ids 0 and 1 and stores them in radios.
    const auto group = [this, row](const char* name, const char* first, const char* second,
                                   QRadioButton** radios) {
        auto* box = Named<QGroupBox>(this, name);
        auto* inside = new QHBoxLayout(box);
        radios[0] = Named<QRadioButton>(box, first);
        radios[1] = Named<QRadioButton>(box, second);
        // Each box its own group: the two choices are independent.
        auto* buttons = new QButtonGroup(box);
        for (int i = 0; i < 2; ++i) {
            buttons->addButton(radios[i], i);
            inside->addWidget(radios[i]);
            FCaptioned << radios[i];
        }
        FCaptioned << box;
        row->addWidget(box);
    };
    group("GroupPrintPos", "PrintPos0", "PrintPos1", FPrintPos);
    group("GroupMoveStep", "MoveStep0", "MoveStep1", FMoveStep);
    auto* checks = new QVBoxLayout;
    FckPrintOnce = Named<QCheckBox>(this, "ckPrintOnce");
    FckAutoImport = Named<QCheckBox>(this, "ckAutoImport");
    FckIgnoreFirstLine = Named<QCheckBox>(this, "ckIgnoreFirstLine");
    auto* checkRow = new QHBoxLayout;
    for (QCheckBox* box : {FckPrintOnce, FckAutoImport, FckIgnoreFirstLine}) {
        checkRow->addWidget(box);
        FCaptioned << box;
    }
    checkRow->addStretch(1);
    checks->addLayout(checkRow);
    auto* fileRow = new QHBoxLayout;
    auto* caption = Named<QLabel>(this, "LabelImportFile");
    FCaptioned << caption;
    FedImportFile = Named<QLineEdit>(this, "edImportFile");
    fileRow->addWidget(caption);
    fileRow->addWidget(FedImportFile, 1);
    checks->addLayout(fileRow);
    row->addLayout(checks, 1);
    // The label follows the controls at once: the automatic import and a
    // print started elsewhere see what the window shows.
    for (QRadioButton* radio : {FPrintPos[0], FPrintPos[1], FMoveStep[0], FMoveStep[1]})
        connect(radio, &QRadioButton::clicked, this, &TFmData::WriteOptions);
    for (QCheckBox* box : {FckPrintOnce, FckAutoImport, FckIgnoreFirstLine})
        connect(box, &QCheckBox::clicked, this, &TFmData::WriteOptions);
    // The file name is written once editing ends, not on each key.
    connect(FedImportFile, &QLineEdit::editingFinished, this, &TFmData::WriteOptions);
    return options;
}

void TFmData::UpdateMsg() {
    setWindowTitle(Text(u"Caption"));
    for (QAction* a : FActions)
        a->setText(Text(a->objectName()));
    for (QWidget* w : FCaptioned) {
        const QString text = Text(w->objectName());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(text);
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            box->setTitle(text);
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(text);
    }
    // The filter column items carry captions and need them in the new language too.
    ShowFilterColumns();
    // Makes the header read its captions anew.
    FModel->headerDataChanged(Qt::Horizontal, 0, FModel->columnCount() - 1);
    // The id column gets at least 60 pixels, wider if its caption needs it.
    FGrid->horizontalHeader()->resizeSection(0, std::max(60, FGrid->horizontalHeader()->sectionSizeHint(0)));
    ShowCount();
}

TLabelDataTable* TFmData::Table() const {
    // The label's active table as TTableStore chooses it; null without a label.
    return FLabel ? &TTableStore::ActiveTable(*FLabel) : nullptr;
}

void TFmData::SetLabel(TLabelPrint* label) {
    FLabel = label;
    ReadOptions();
    RowsChanged();
}

void TFmData::ReadOptions() {
    // Without a label the whole window is disabled and the controls keep their last values.
    setEnabled(FLabel != nullptr);
    if (!FLabel)
        return;
    // Only a stored 1 selects the second choice; any other value selects the first.
    FPrintPos[FLabel->dataPrintPos1 == 1 ? 1 : 0]->setChecked(true);
    FMoveStep[FLabel->dataMoveStep1 == 1 ? 1 : 0]->setChecked(true);
    FckPrintOnce->setChecked(FLabel->dataPrintOnce1 == 1);
    FckAutoImport->setChecked(FLabel->dataAutoImport1);
    FckIgnoreFirstLine->setChecked(FLabel->dataIgnoreFirsLine1);
    FedImportFile->setText(FLabel->dataImportFile1);
    // A filter that cannot be read back is dropped: the view shows every row.
    const TDataFilter filter = TDataFilter::FromHexText(FLabel->dataFilterText);
    if (filter.IsEmpty())
        FLabel->dataFilterText.clear();
    // The column list starts at the first condition's column, or at the first field column when
    // nothing filters.
    FcbFilterColumn->setCurrentIndex(filter.IsEmpty() ? TLabelDataTable::ColField1
                                                      : filter.Conditions().front().Column);
    FedFilter->setText(filter.Condition(FcbFilterColumn->currentIndex()));
    ShowFilterColumns();
}

void TFmData::ShowFilterColumns() {
    // A column that filters shows its text beside its name.
    const TDataFilter filter = FLabel ? TDataFilter::FromHexText(FLabel->dataFilterText) : TDataFilter();
    // E.g. a column with condition abc shows its caption, then ": abc"; a column without one shows
    // its caption alone.
    for (int column = 0; column < FcbFilterColumn->count(); ++column) {
        const QString condition = filter.Condition(column);
        FcbFilterColumn->setItemText(
            column, TDataGridModel::ColumnCaption(column) +
                        (condition.isEmpty() ? QString() : QStringLiteral(": ") + condition));
    }
}

void TFmData::WriteOptions() {
    if (!FLabel)
        return;
    TLabelPrint& l = *FLabel;
    const int printPos = FPrintPos[1]->isChecked() ? 1 : 0;
    const int moveStep = FMoveStep[1]->isChecked() ? 1 : 0;
    const int printOnce = FckPrintOnce->isChecked() ? 1 : 0;
    // The file name is compared and stored trimmed.
    const QString file = FedImportFile->text().trimmed();
    // Only a real change marks the label, so looking at the window never
    // leaves a label to be saved.
    if (l.dataPrintPos1 == printPos && l.dataMoveStep1 == moveStep && l.dataPrintOnce1 == printOnce &&
        l.dataAutoImport1 == FckAutoImport->isChecked() &&
        l.dataIgnoreFirsLine1 == FckIgnoreFirstLine->isChecked() && l.dataImportFile1 == file)
        return;
    l.dataPrintPos1 = printPos;
    l.dataMoveStep1 = moveStep;
    l.dataPrintOnce1 = printOnce;
    l.dataAutoImport1 = FckAutoImport->isChecked();
    l.dataIgnoreFirsLine1 = FckIgnoreFirstLine->isChecked();
    l.dataImportFile1 = file;
    l.SettingChanged = true;
}

void TFmData::RowsChanged() {
    bool allRows = true;
    std::vector<int> rows;
    // Without a filter the model needs no row list; with one, ViewRows supplies the passing rows,
    // which SetView expects ascending.
    if (FLabel && !TDataFilter::FromHexText(FLabel->dataFilterText).IsEmpty()) {
        allRows = false;
        rows = TTableStore::ViewRows(*FLabel);
    }
    FModel->SetView(Table(), std::move(rows), allRows);
    ShowCount();
    // Each rebuild reselects the current record, since the model reset drops the selection.
    SelectCurrent();
}

void TFmData::RefreshGrid() {
    RowsChanged();
}

void TFmData::ShowCount() {
    // Counts the rows in the view, so under a filter it shows how many pass.
    FCount->setText(QString::number(FModel->rowCount()));
}

void TFmData::SelectCurrent() {
    const TLabelDataTable* table = Table();
    // RecNo is 1-based and table rows 0-based: record 6 is table row 5, and a filter that hides it
    // gives -1 and an empty selection.
    const int viewRow = table ? FModel->ViewRow(table->RecNo() - 1) : -1;
    // setCurrentIndex emits currentRowChanged; the flag keeps GridRowChanged from writing the
    // record back.
    FSelecting = true;
    if (viewRow >= 0) {
        const QModelIndex index = FModel->index(viewRow, 0);
        FGrid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        FGrid->scrollTo(index);
    } else {
        FGrid->selectionModel()->clear();
    }
    FSelecting = false;
}

void TFmData::GridRowChanged(int viewRow) {
    TLabelDataTable* table = Table();
    if (FSelecting || !table)
        return;
    const int row = FModel->TableRow(viewRow);
    // E.g. view rows {2, 5, 9}: picking the first grid row gives table row 2 and sets record 3;
    // picking the record already current emits nothing.
    if (row < 0 || row + 1 == table->RecNo())
        return;
    table->SetRecNo(row + 1);
    emit RecordChanged();
}

void TFmData::showEvent(QShowEvent* event) {
    // The table may have been switched or changed while the window was hidden.
    ReadOptions();
    RowsChanged();
    QDialog::showEvent(event);
}

void TFmData::hideEvent(QHideEvent* event) {
    // Options not yet written, such as a file name still being typed, reach the label before the
    // window goes.
    WriteOptions();
    QDialog::hideEvent(event);
}

void TFmData::keyPressEvent(QKeyEvent* event) {
    // Only Ctrl alone with F12 counts; every other key, Escape among them, goes to QDialog.
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::ControlModifier) {
        // Nothing in this window hides the button again.
        FButtonGenPic->show();
        return;
    }
    QDialog::keyPressEvent(event);
}
