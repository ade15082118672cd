#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TLabelPrint;
class TLabelScanStrategy;

// The scan strategy of a label: whether it is on, how a scan is divided and
// a grid of the pieces with their lengths and parameters. Save rebuilds the
// pieces from the grid, numbered afresh; Cancel leaves the strategy alone.
class TFmScanStrategy : public QDialog {
    Q_OBJECT
public:
    enum TColumn { ColIdx, ColLen, ColParaName };

    TFmScanStrategy(TLabelScanStrategy& strategy, const TLabelPrint& doc, QWidget* parent = nullptr);

    QTableWidget* Grid() const { return FGrid; }

    // A row numbered after the last one, length 10, no parameter.
    void AddRow();
    // Removes the current row; nothing on an empty grid.
    void DeleteRow();
    void accept() override;

private:
    void UpdateMsg();
    void AppendRow(int idx, int len, const QString& paraName);

    TLabelScanStrategy& FStrategy;
    QStringList FParaNames;
    QCheckBox* FckEnable;
    QSpinBox* FedDivideCnt;
    QComboBox* FcbDivideStyle;
    QComboBox* FcbDivideSeparator;
    QTableWidget* FGrid;
    std::vector<QPushButton*> FRowButtons;
    std::vector<QPushButton*> FActions;
};
