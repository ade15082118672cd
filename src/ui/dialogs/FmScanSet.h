#pragma once

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TLabelPrint;
class TLabelScanSet;

// The scan-and-print settings of a label. Save stores every control into
// the settings and closes with OK; Cancel leaves them alone.
class TFmScanSet : public QDialog {
    Q_OBJECT
public:
    TFmScanSet(TLabelScanSet& settings, const TLabelPrint& doc, QWidget* parent = nullptr);

    // Asks for the scan log file; the tests answer without a file dialog.
    using TAskFile = std::function<QString(const QString& current, const QString& filter)>;
    void SetAskFile(TAskFile ask) { FAskFile = std::move(ask); }

    void SelectPara();
    void SelectFile();
    void accept() override;

private:
    void UpdateMsg();
    void ShowDevice();

    TLabelScanSet& FSettings;
    const TLabelPrint& FDoc;
    TAskFile FAskFile;
    QLineEdit* FedParaName;
    QSpinBox* FedCopies;
    QLineEdit* FedPrefix;
    QLineEdit* FedSuffix;
    QCheckBox* FckEnableCom;
    QComboBox* FcbSerialPort;
    QLabel* FlbDevice;
    QComboBox* FcbBaud;
    QCheckBox* FckSaveToFile;
    QLineEdit* FedFileName;
    QSpinBox* FedLen;
    QSpinBox* FedBatchCnt;
    QLabel* FlbExplain;
    std::vector<QPushButton*> FFileButtons;
    std::vector<QPushButton*> FActions;
    QPushButton* FbtSelectPara;
};
