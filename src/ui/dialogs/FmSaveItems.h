#pragma once

#include "model/LabelSaveItem.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QPushButton;
class TDataGrid;
class TLabelPrint;

// The label's print-record settings: the record table's name and the
// mappings that fill its columns, kept in a working list that closing writes
// back in grid order. A session that changed them is one undo step; one that
// changed nothing leaves the label untouched.
class TFmSaveItems : public QDialog {
    Q_OBJECT
public:
    explicit TFmSaveItems(TLabelPrint& doc, QWidget* parent = nullptr);

    const std::vector<TLabelSaveItem>& Rows() const { return FRows; }
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // Whether closing changed the label.
    bool Changed() const { return FChanged; }

    void Add();
    void Edit();
    void Delete();

    void done(int result) override;

private:
    void UpdateMsg();
    void ShowTable(int current);
    // Writes the rows and the table name into the label when they differ
    // from what it holds.
    void WriteBack();

    TLabelPrint& FDoc;
    std::vector<TLabelSaveItem> FRows;
    TDataGrid* FGrid;
    QLineEdit* FedTableName;
    std::vector<QPushButton*> FButtons;
    QPushButton* FActionEdit = nullptr;
    QPushButton* FActionDel = nullptr;
    bool FChanged = false;
    bool FDone = false;
};
