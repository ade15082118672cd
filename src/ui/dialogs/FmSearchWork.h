#pragma once

#include "production/SearchPrint.h"

#include <QDialog>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TLabelPrint;

// The search-and-print station for the open label: codes typed or scanned
// into the scan box, or read from the serial scanner while working, are
// looked up and the record found is printed. Start, settings and close are
// offered only while stopped, stop only while working; the window cannot be
// closed while it works.
class TFmSearchWork : public QDialog {
    Q_OBJECT
public:
    TFmSearchWork(TLabelPrint& label, TSearchPrint::TPrintPort port, QWidget* parent = nullptr);
    ~TFmSearchWork() override;

    TSearchPrint& Engine() { return *FEngine; }

    void StartWork();
    void StopWork();
    void Settings();
    // The scan box's text as one code.
    void ScanEntered();
    // Every close request ends here (the close command, Escape, the window
    // manager), and is refused while working.
    void reject() override;

signals:
    // The settings dialog stored new settings: the caller saves the label.
    void SettingsStored();

private:
    void UpdateMsg();
    void UpdateActions();
    void AddLog(const QString& line);
    void ShowNoMatch(const QString& title);
    // Tells the user the close is refused; true while working.
    bool RefuseClose();

    TLabelPrint& FLabel;
    std::unique_ptr<TSearchPrint> FEngine;
    std::vector<QPushButton*> FActions;
    QLabel* FlbBarcode;
    QLineEdit* FedBarcode;
    QPlainTextEdit* FmemLog;
};
