#pragma once

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TLabelPrint;
class TLabelSearchSet;

// The search-and-print settings of the open label: where a code is looked
// up, the copies, the serial scanner, and how the mode works. Save stores
// them and closes with OK; the caller then saves the label. Cancel stores
// nothing.
class TFmSearchSet : public QDialog {
    Q_OBJECT
public:
    TFmSearchSet(TLabelSearchSet& settings, const TLabelPrint& label, QWidget* parent = nullptr);

    // The field picker of the chosen table: the data table's twenty fields,
    // or the columns of the label's SQL result.
    void SelectField();
    void accept() override;

private:
    void UpdateMsg();

    TLabelSearchSet& FSettings;
    const TLabelPrint& FLabel;
    QComboBox* FcbTable;
    QLineEdit* FedField;
    QPushButton* FbtSelectField;
    QSpinBox* FedCopies;
    QCheckBox* FckEnableCom;
    QComboBox* FcbPort;
    QComboBox* FcbBaud;
    QLabel* FlbExplain;
    std::vector<QPushButton*> FActions;
};
