#pragma once

#include "data/DataTableIo.h"

#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QTimer;
class QToolButton;
class TDataGridModel;
class TLabelDataTable;
class TLabelPrint;

// The data window: the active data table in a read-only grid with its
// import, export and clear commands, and the label's data options. It is made
// once, follows whichever label is open, and lives hidden or shown until the
// program ends; its automatic import runs all the while.
class TFmData : public QDialog {
    Q_OBJECT
public:
    static constexpr int AutoImportMs = 3000;

    explicit TFmData(QWidget* parent = nullptr);
    ~TFmData() override;

    // Binds the window to a label (null: none) and reads its options.
    void SetLabel(TLabelPrint* label);
    TLabelPrint* Label() const { return FLabel; }
    // Writes the options into the label; a change marks the label changed.
    void WriteOptions();
    // Reads the options from the label into the controls.
    void ReadOptions();
    // The table changed behind the window (a print marked rows): the grid
    // and the selection follow it.
    void RefreshGrid();

    // The commands, as the buttons and menus run them.
    void ImportText(TTextFormat format);
    void ImportWorkbook();
    void ExportText();
    void ExportWorkbook();
    void ClearRows(TClearKind which);
    void Locate();
    void GenerateData();
    void GeneratePictures();
    void CheckAutoImport();

    // How the window asks for file and folder names; tests replace it. The
    // arguments: whether a file is saved, the filter; a folder is asked for
    // with an empty filter. An empty result cancels.
    using TAskPath = std::function<QString(bool save, const QString& filter)>;
    void SetAskPath(TAskPath ask) { FAskPath = std::move(ask); }
    // How the sheet of a workbook is chosen: 1-based, 0 cancels.
    using TAskSheet = std::function<int(const QStringList& names)>;
    void SetAskSheet(TAskSheet ask) { FAskSheet = std::move(ask); }

signals:
    // The current record changed: the label on screen shows another row.
    void RecordChanged();
    // The rows changed: the label has unsaved changes.
    void TableChanged();
    // The user asked to print the label.
    void PrintRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildCommands(class QHBoxLayout* row);
    QWidget* BuildOptions();
    void BuildFilter(class QVBoxLayout* layout);
    void FilterEdited();
    void ShowFilterColumns();
    void UpdateMsg();
    void ShowCount();
    void SelectCurrent();
    void GridRowChanged(int viewRow);
    void RowsChanged();
    // The rows changed by a command: the grid, the label and the canvas follow.
    void RowsEdited();
    TLabelDataTable* Table() const;
    QString FileFilter(int kind) const;
    QString AskPath(bool save, const QString& filter);
    void Imported(const TImportResult& result, const QString& path);
    void Exported(bool ok, const QString& error);

    TLabelPrint* FLabel = nullptr;
    TDataGridModel* FModel = nullptr;
    QTableView* FGrid = nullptr;
    QLabel* FCount = nullptr;
    QToolButton* FButtonImport = nullptr;
    QToolButton* FButtonExport = nullptr;
    QToolButton* FButtonClear = nullptr;
    QToolButton* FButtonGenPic = nullptr;
    QList<QAction*> FActions;
    QList<QWidget*> FCaptioned;
    QRadioButton* FPrintPos[2] = {};
    QRadioButton* FMoveStep[2] = {};
    QCheckBox* FckPrintOnce = nullptr;
    QCheckBox* FckAutoImport = nullptr;
    QCheckBox* FckIgnoreFirstLine = nullptr;
    QLineEdit* FedImportFile = nullptr;
    QTimer* FTimer = nullptr;
    QComboBox* FcbFilterColumn = nullptr;
    QLineEdit* FedFilter = nullptr;
    QTimer* FFilterDelay = nullptr;
    bool FSelecting = false;
    TAskPath FAskPath;
    TAskSheet FAskSheet;
};
