#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDataGrid;
class TLabelTxtData;

// The settings of the label's text-file source with a preview of the file.
// Save stores them and closes with OK; the caller then saves the label and
// reads the file's lines again. Cancel, and the preview, leave them alone.
class TFmDataTxt : public QDialog {
    Q_OBJECT
public:
    TFmDataTxt(TLabelTxtData& settings, QWidget* parent = nullptr);

    static constexpr int MaxFields = 20;

    // The rows the preview shows for the file's lines: each line cut at the
    // separator into at most MaxFields trimmed pieces; lines blank after
    // trimming are left out.
    static std::vector<QStringList> PreviewRows(const QStringList& lines, QChar separator);

    void ChooseFile();
    void GetData();
    void accept() override;

signals:
    // A preview row was clicked: the design view shows the label again.
    void RecordChanged();

private:
    void UpdateMsg();

    TLabelTxtData& FSettings;
    QLineEdit* FedFileName;
    QPushButton* FbtBrowse;
    QComboBox* FcbSeparator;
    QComboBox* FcbBeginPos;
    QComboBox* FcbRecStep;
    QSpinBox* FedCurPos;
    TDataGrid* FGrid;
    std::vector<QPushButton*> FActions;
};
