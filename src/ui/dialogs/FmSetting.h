#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class TGSET;

// The settings dialog and its one option: all labels share one data table
// instead of each keeping its own. OK stores the option and writes
// "Setting.ini" at once.
class TFmSetting : public QDialog {
    Q_OBJECT
public:
    explicit TFmSetting(TGSET& settings, QWidget* parent = nullptr);

    // Stores and writes the option, then closes; a file that cannot be written
    // is reported and the dialog stays open.
    void accept() override;

signals:
    // After OK changed the option: the data table in use must be switched.
    void ShareDataChanged(bool ShareData);

private:
    void UpdateMsg();

    TGSET& FSettings;
    QCheckBox* FckShareData;
    QPushButton* FbtOK;
    QPushButton* FbtCancel;
};
