#pragma once

#include "data/SqlConnectionInfo.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataGrid;
class TLabelPrint;
class TLabelSql;

// The settings of the label's SQL source: the connection, the read and
// write-back statements and the stepping options, with commands that try
// them on the database and a grid of the rows the read statement returns.
// Save stores the controls and closes with OK; the caller then saves the
// label. Cancel leaves the settings as they were.
class TFmDataSql : public QDialog {
    Q_OBJECT
public:
    explicit TFmDataSql(TLabelPrint& doc, QWidget* parent = nullptr);
    ~TFmDataSql() override;

    // The kinds of database offered, in DriverID order.
    static QStringList Kinds();

    void TestConnection();
    void GetData();
    void TestWrite();
    void SaveTo();
    void accept() override;

    // The settings as the controls show them.
    TLabelSql Settings() const;

signals:
    // A result row was made current: the design view shows the label again.
    void RecordChanged();
    // Rows were copied into the label's data table.
    void TableChanged();

private:
    void UpdateMsg();
    QPushButton* Action(const char* name) const;
    TSqlConnectionInfo Connection() const;
    // Shows the document's open result in the grid.
    void ShowResult();
    void RowClicked(int row);
    // Runs a command, reporting what it throws.
    template <class TCommand> void Run(TCommand command);

    TLabelPrint& FDoc;
    QComboBox* FcbDatabaseType;
    QLineEdit* FedServerIP;
    QLineEdit* FedDBUser;
    QLineEdit* FedDBPass;
    QLineEdit* FedDBName;
    QPlainTextEdit* FmemReadSql;
    QPlainTextEdit* FmemWriteSql;
    QComboBox* FcbStartPos;
    QComboBox* FcbCursorMove;
    QCheckBox* FcbEnableWrite;
    TDataGrid* FGrid;
    std::vector<QPushButton*> FActions;
};
