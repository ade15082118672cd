#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QPushButton;
class QTableWidget;
class TLabelPrint;

// The shared frame of the lists of a label's named definitions (parameters,
// serial numbers, expressions, checks): a button row over a grid of a
// working table. The table is written into the document when the dialog
// closes, and only when it differs from what the document holds; a session
// that changed the document is one undo step.
class TDefinitionList : public QDialog {
    Q_OBJECT
public:
    // The current row of the grid, or -1.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // Whether this session changed the document, by writing the table back
    // or in place (a parameter rename).
    bool Changed() const { return FChanged; }

    void Add();
    void Edit();
    void Delete();

    void done(int result) override;

protected:
    TLabelPrint& FDoc;
    // The language section that labels the dialog and its grid.
    const QString FSection;

    TDefinitionList(TLabelPrint& doc, const QString& section, QWidget* parent);

    // The grid's columns, captioned by these keys of the section.
    void SetColumns(const QStringList& captionKeys);
    // A button of the row, after the shared ones, captioned by its name.
    QPushButton* AddButton(const QString& name);
    // Shows one list of cell texts per row and makes current the current row.
    void ShowRows(const std::vector<QStringList>& rows, int current);

    virtual void DoAdd() = 0;
    virtual void DoEdit(int row) = 0;
    virtual void DoDelete(int row) = 0;
    // Replaces the document's list with the table's rows that have a name.
    virtual void WriteBack() = 0;

    // The table now differs from the document.
    void MarkDirty() { FDirty = true; }
    // The document was changed in place.
    void MarkChanged() { FChanged = true; }
    // Writes the table back at once.
    void WriteBackNow();

private:
    void UpdateMsg();
    void UpdateActions();
    void FitColumns();

    QTableWidget* FGrid;
    QStringList FColumnKeys;
    QPushButton* FActionClose;
    QPushButton* FActionAdd;
    QPushButton* FActionDelete;
    QPushButton* FActionEdit;
    std::vector<QPushButton*> FButtons;
    bool FDirty = false;
    bool FChanged = false;
    bool FDone = false;
};
