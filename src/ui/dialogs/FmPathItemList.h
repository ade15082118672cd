#pragma once

#include <QDialog>

class QPushButton;
class QTableView;
class TGSET;
class TPathItemListModel;

// The print service's short names of label files, as a table with add, edit,
// delete and refresh. Closing the window, however it closes, writes the table
// back into "Setting.ini".
class TFmPathItemList : public QDialog {
    Q_OBJECT
public:
    explicit TFmPathItemList(TGSET& settings, QWidget* parent = nullptr);

    TPathItemListModel& Model() const { return *FModel; }
    // The current row, or -1.
    int CurrentRow() const;

    void Add();
    void Edit();
    void Delete();
    void Refresh();

    // Writes the list before the window closes; a file that cannot be
    // written is reported.
    void done(int result) override;

private:
    void UpdateMsg();
    // Edit and delete need a current row.
    void UpdateActions();

    TPathItemListModel* FModel;
    QTableView* FGrid;
    QPushButton* FActionAdd;
    QPushButton* FActionEdit;
    QPushButton* FActionDelete;
    QPushButton* FActionRefresh;
    QPushButton* FActionClose;
};
