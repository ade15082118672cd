#pragma once

#include "production/ScanPrint.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TLabelPrint;

// The scan-and-print station of the open label: a scan box the keyboard
// scanner types into, the serial scanner when the label's settings enable
// it, the log of what was scanned and printed, and the batch status.
class TFmScanWork : public QDialog {
    Q_OBJECT
public:
    // printValue puts a value into the scan parameter and prints the label.
    TFmScanWork(TLabelPrint& doc, TScanPrint::TPrintValue printValue, QWidget* parent = nullptr);

    TScanPrint& Station() { return FStation; }
    QLineEdit* ScanBox() const { return FedBarcode; }

    void Start();
    void Stop();
    // The settings dialog; SettingsSaved after its Save.
    void Settings();
    void Scan();

    // Refused while working.
    void reject() override;

signals:
    void SettingsSaved();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void UpdateMsg();
    void UpdateState();
    void AddLog(const QString& line);
    void ShowFailure(std::exception_ptr error);
    // Tells the user to stop first; true while working.
    bool RefuseWhileWorking();
    void FocusScanBox(bool select);

    TLabelPrint& FDoc;
    TScanPrint FStation;
    QLabel* FlbBarcode;
    QLineEdit* FedBarcode;
    QPlainTextEdit* FmemLog;
    QLabel* FlbStatus;
    std::vector<QPushButton*> FActions;
};
