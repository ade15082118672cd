#pragma once

#include <QDialog>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

class QPushButton;
class QTableWidget;

// The shape every picker over a list shares: rows in a read-only grid, one
// current row, and OK or a double click on a row to take it. The caller
// reads the current row after exec() returned Accepted.
class TFmGridSelect : public QDialog {
    Q_OBJECT
public:
    // Where a column's caption comes from in the language table.
    struct TColumn {
        QStringView Section;
        QStringView Key;
    };

    // The row taken, -1 when the grid is empty.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    int RowCount() const;
    QString Cell(int row, int column) const;
    QTableWidget* Grid() const { return FGrid; }
    QPushButton* OKButton() const { return FOK; }

    // What the picker gives back for the current row: a token or a bare
    // name; nothing where an empty grid has nothing to give.
    virtual std::optional<QString> Result() const = 0;
    // Runs the picker: its result, or nothing when cancelled.
    static std::optional<QString> Ask(TFmGridSelect& picker);

protected:
    // The window and its OK and Cancel buttons label themselves from the
    // keys "Caption", okKey and cancelKey of section.
    TFmGridSelect(QStringView section, const QString& objectName, std::vector<TColumn> columns,
                  QWidget* parent, QStringView okKey = u"btOK", QStringView cancelKey = u"btCancel");

    void AddRow(const QStringList& cells);
    // Call once the rows are in: widths follow the contents, the first row
    // is current.
    void RowsAdded();

private:
    void UpdateMsg();
    void FitColumns();

    QStringView FSection;
    QStringView FOKKey;
    QStringView FCancelKey;
    std::vector<TColumn> FColumns;
    QTableWidget* FGrid;
    QPushButton* FOK;
    QPushButton* FCancel;
};
