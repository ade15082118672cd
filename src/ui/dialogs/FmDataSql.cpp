/*
 * Edits the label's SQL source settings (database kind, server, credentials, read and write
 * statements, start position, cursor move and write switch) and runs tests against them.
 * Connection tests, reads and write tests take the values in the widgets through Settings, while
 * only accept copies them into the label. The grid shows the workbench's open result for the label
 * and selects its current record, and a click there moves that record; RecordChanged and
 * TableChanged report such moves and copies. An error from the four test and data buttons is shown
 * by Run, with the dialog left open.
 */
#include "ui/dialogs/FmDataSql.h"

#include "data/SqlResult.h"
#include "data/SqlSource.h"
#include "data/SqlWorkbench.h"
#include "model/DataSources.h"
#include "model/LabelPrint.h"
#include "model/LabelSql.h"
#include "ui/dialogs/ButtonRow.h"
#include "ui/dialogs/DataGrid.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr QStringView Section = u"FmDataSql";
constexpr int ColumnWidth = 120;

QString Lines(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

// An empty editor gives no lines, not the one empty line that split would give.
QStringList LinesOf(const QPlainTextEdit* edit) {
    const QString text = edit->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
} // namespace

// One name per kind, in kind order, so a combo index is the DriverID itself.
QStringList TFmDataSql::Kinds() {
    QStringList kinds;
    for (int32_t kind = 0; kind < TSqlConnectionInfo::KindCount; ++kind)
        kinds << TSqlConnectionInfo::KindName(kind);
    return kinds;
}

TFmDataSql::TFmDataSql(TLabelPrint& doc, QWidget* parent) : QDialog(parent), FDoc(doc) {
    setObjectName(QStringLiteral("FmDataSql"));
    setModal(true);
    const TLabelSql& sql = *doc.LabelSql;
    FcbDatabaseType = new QComboBox(this);
    FcbDatabaseType->setObjectName(QStringLiteral("cbDatabaseType"));
    FcbDatabaseType->addItems(Kinds());
    // A DriverID outside the kinds falls back to the first kind.
    FcbDatabaseType->setCurrentIndex(sql.DriverID >= 0 && sql.DriverID < Kinds().size() ? sql.DriverID : 0);
    const auto line = [this](const char* name, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    FedServerIP = line("edServerIP", sql.Server);
    FedDBUser = line("edDBUser", sql.UserName);
    FedDBPass = line("edDBPass", sql.Password);
    FedDBPass->setEchoMode(QLineEdit::Password);
    FedDBName = line("edDBName", sql.Database);
    // In the statement editors Tab moves the focus, and each editor shows about four lines.
    const auto statement = [this](const char* name, const QStringList& lines) {
        auto* edit = new QPlainTextEdit(Lines(lines), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setTabChangesFocus(true);
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 12);
        return edit;
    };
    FmemReadSql = statement("memReadSql", sql.SqlRead);
    FmemWriteSql = statement("memWriteSql", sql.SqlWrite);
    FcbStartPos = new QComboBox(this);
    FcbStartPos->setObjectName(QStringLiteral("cbStartPos"));
    FcbCursorMove = new QComboBox(this);
    FcbCursorMove->setObjectName(QStringLiteral("cbCursorMove"));
    // Two blank entries each; UpdateMsg gives them their texts in the current language.
    for (int i = 0; i < 2; ++i) {
        FcbStartPos->addItem(QString());
        FcbCursorMove->addItem(QString());
    }
    // BeginPos 1 selects index 1 and any other value index 0; RecStep 0 selects index 0 and any
    // other value index 1; only EnableWrite 1 ticks the box.
    FcbStartPos->setCurrentIndex(sql.BeginPos == 1 ? 1 : 0);
    FcbCursorMove->setCurrentIndex(sql.RecStep == 0 ? 0 : 1);
    FcbEnableWrite = new QCheckBox(this);
    FcbEnableWrite->setObjectName(QStringLiteral("EnableWrite"));
    FcbEnableWrite->setChecked(sql.EnableWrite == 1);

    auto* form = new QGridLayout;
    // Each form column takes two grid columns, caption then field, so form column 1 puts the
    // caption at grid column 2 and the field at 3; a span of 3 lets a statement run through grid
    // column 3.
    const auto addRow = [this, form](const char* key, QWidget* field, int row, int column, int span = 1) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(key));
        label->setBuddy(field);
        // The captions of the statements stand at their first line.
        form->addWidget(label, row, column * 2, Qt::AlignLeft | (span > 1 ? Qt::AlignTop : Qt::AlignVCenter));
        form->addWidget(field, row, column * 2 + 1, 1, span);
    };
    addRow("DatabaseType", FcbDatabaseType, 0, 0);
    addRow("ServerIP", FedServerIP, 0, 1);
    addRow("DBUser", FedDBUser, 1, 0);
    addRow("DBPass", FedDBPass, 1, 1);
    addRow("DBName", FedDBName, 2, 0);
    addRow("StartPos", FcbStartPos, 2, 1);
    addRow("CursorMove", FcbCursorMove, 3, 0);
    // The write switch carries its own text, so it needs no caption and sits in the field cell of
    // form column 1.
    form->addWidget(FcbEnableWrite, 3, 3);
    addRow("ReadSql", FmemReadSql, 4, 0, 3);
    addRow("WriteSql", FmemWriteSql, 5, 0, 3);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    auto* actions = new QHBoxLayout;
    // Action finds these buttons by object name, so the connects below do not depend on their
    // order; it gives null for a name no button has.
    for (QPushButton* button :
         TButtonRow::Add(this, actions, {"ActionTest", "ActionGetData", "ActionTestWrite", "SaveTo"}))
        FActions.push_back(button);
    actions->addStretch();
    for (QPushButton* button : TButtonRow::Add(this, actions, {"ActionSave", "ActionCancel"}))
        FActions.push_back(button);

    FGrid = new TDataGrid(this, QAbstractItemView::ExtendedSelection);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(actions);
    layout->addWidget(FGrid, 1);
    layout->addWidget(FGrid->Footer());
    resize(900, 640);

    connect(Action("ActionTest"), &QPushButton::clicked, this, &TFmDataSql::TestConnection);
    connect(Action("ActionGetData"), &QPushButton::clicked, this, &TFmDataSql::GetData);
    connect(Action("ActionTestWrite"), &QPushButton::clicked, this, &TFmDataSql::TestWrite);
    connect(Action("SaveTo"), &QPushButton::clicked, this, &TFmDataSql::SaveTo);
    connect(Action("ActionSave"), &QPushButton::clicked, this, &TFmDataSql::accept);
    connect(Action("ActionCancel"), &QPushButton::clicked, this, &TFmDataSql::reject);
    // Only the row of the clicked cell is used.
    connect(FGrid, &QTableWidget::cellClicked, this, [this](int row) { RowClicked(row); });
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    // A result already open for the label shows at once.
    ShowResult();
}

TFmDataSql::~TFmDataSql() = default;

QPushButton* TFmDataSql::Action(const char* name) const {
    for (QPushButton* button : FActions)
        if (button->objectName() == QLatin1String(name))
            return button;
    return nullptr;
}

void TFmDataSql::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Title"));
    for (const char* key : {"DatabaseType", "ServerIP", "DBUser", "DBPass", "DBName", "StartPos",
                            "CursorMove", "ReadSql", "WriteSql"})
        findChild<QLabel*>(QString::fromLatin1(key))
            ->setText(TUiTexts::Text(Section, QString::fromLatin1(key)));
    FcbEnableWrite->setText(TUiTexts::Text(Section, u"EnableWrite"));
    TButtonRow::Relabel(Section, FActions);
    FcbStartPos->setItemText(0, TUiTexts::Text(Section, u"FromFirstRecord"));
    FcbStartPos->setItemText(1, TUiTexts::Text(Section, u"FromCurRecord"));
    FcbCursorMove->setItemText(0, TUiTexts::Text(Section, u"RecStep0"));
    FcbCursorMove->setItemText(1, TUiTexts::Text(Section, u"RecStep1"));
}

// Builds a fresh record from the widgets alone; the combo indexes become the stored numbers, as
// the constructor maps them back.
TLabelSql TFmDataSql::Settings() const {
    TLabelSql sql;
    sql.DriverID = FcbDatabaseType->currentIndex();
    sql.Server = FedServerIP->text();
    sql.UserName = FedDBUser->text();
    sql.Password = FedDBPass->text();
    sql.Database = FedDBName->text();
    sql.SqlRead = LinesOf(FmemReadSql);
    sql.SqlWrite = LinesOf(FmemWriteSql);
    sql.BeginPos = FcbStartPos->currentIndex();
    sql.RecStep = FcbCursorMove->currentIndex();
    sql.EnableWrite = FcbEnableWrite->isChecked() ? 1 : 0;
    return sql;
}

void TFmDataSql::accept() {
    // Field by field: the label's own record of what the credential store
    // holds stays with it.
    const TLabelSql sql = Settings();
    TLabelSql& target = *FDoc.LabelSql;
    target.DriverID = sql.DriverID;
    target.Server = sql.Server;
    target.UserName = sql.UserName;
    target.Password = sql.Password;
    target.Database = sql.Database;
    target.SqlRead = sql.SqlRead;
    target.SqlWrite = sql.SqlWrite;
    target.BeginPos = sql.BeginPos;
    target.RecStep = sql.RecStep;
    target.EnableWrite = sql.EnableWrite;
    QDialog::accept();
}

// Any exception from the command ends at the error message, so the dialog stays open.
template <class TCommand> void TFmDataSql::Run(TCommand command) {
    try {
        command();
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
}

// Built from the unsaved widgets, so tests use what is typed, not what the label holds.
TSqlConnectionInfo TFmDataSql::Connection() const {
    return TSqlConnectionInfo::FromLabel(Settings());
}

// Records are numbered from 1 and grid rows from 0. With no result the grid has the ID column only
// and no rows, and a column's label is preferred to its name.
void TFmDataSql::ShowResult() {
    const TSqlResult* result = TSqlWorkbench::OpenResult(FDoc);
    QStringList captions{QStringLiteral("ID")};
    std::vector<QStringList> rows;
    if (result) {
        for (const TSqlResult::TColumn& column : result->Columns())
            captions << (column.Label.isEmpty() ? column.Name : column.Label);
        for (int recNo = 1; recNo <= result->RowCount(); ++recNo) {
            QStringList row;
            for (int col = 0; col < result->ColumnCount(); ++col)
                row << result->Text(recNo, col);
            rows.push_back(row);
        }
    }
    FGrid->setColumnCount(int(captions.size()));
    FGrid->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < FGrid->columnCount(); ++c)
        FGrid->setColumnWidth(c, ColumnWidth);
    FGrid->ShowRows(rows, true);
    // A RecNo of 0 or less selects no row; record 3 selects row 2.
    if (result && result->RecNo() > 0)
        FGrid->selectRow(result->RecNo() - 1);
    // Copying to the table is offered only when rows are shown.
    Action("SaveTo")->setEnabled(!rows.empty());
}

void TFmDataSql::RowClicked(int row) {
    // The grid row becomes a record number, and the signal goes out only when the workbench
    // reports the move.
    if (TSqlWorkbench::SetCurrentRow(FDoc, row + 1))
        emit RecordChanged();
}

void TFmDataSql::TestConnection() {
    Run([this] {
        // Any failure recorded for the label is cleared before this test.
        TSqlSource::ClearFailure(FDoc);
        TSqlWorkbench::TestConnection(Connection());
        TDialogMessages::ShowInformation(this, windowTitle(), TUiTexts::Text(Section, u"sMsgConnectOK"));
    });
}

void TFmDataSql::GetData() {
    Run([this] {
        // A failed statement closes the open result: the grid empties with it.
        try {
            TSqlWorkbench::GetData(FDoc, Connection(), LinesOf(FmemReadSql));
        } catch (...) {
            ShowResult();
            // The rethrown error reaches Run, which shows it.
            throw;
        }
        ShowResult();
        emit RecordChanged();
    });
}

void TFmDataSql::TestWrite() {
    Run([this] {
        // The test may open a result; the grid is refreshed only when none was open before it.
        const bool wasOpen = TSqlWorkbench::OpenResult(FDoc);
        TSqlWorkbench::TestWrite(FDoc, Connection(), LinesOf(FmemReadSql), LinesOf(FmemWriteSql),
                                 TUiTexts::Text(Section, u"sMsgField"),
                                 TUiTexts::Text(Section, u"sMsgNotExist"));
        if (!wasOpen)
            ShowResult();
        TDialogMessages::ShowInformation(this, windowTitle(), TUiTexts::Text(Section, u"sMsgExecuteOK"));
    });
}

void TFmDataSql::SaveTo() {
    Run([this] {
        const TSqlResult* result = TSqlWorkbench::OpenResult(FDoc);
        // With nothing to copy the command ends quietly, with no message.
        if (!result || result->RowCount() == 0)
            return;
        // The rows go to the active table of the current data sources, and TableChanged tells
        // listeners.
        TSqlWorkbench::CopyToTable(*result, TDataSources::Current().ActiveTable(FDoc));
        emit TableChanged();
        TDialogMessages::ShowInformation(this, TUiTexts::Text(Section, u"sMsgSaveToTitle"),
                                         TUiTexts::Text(Section, u"sMsgSaveToComplete"));
    });
}
