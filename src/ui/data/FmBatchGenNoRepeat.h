#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TLabelBatchGenNoRepeat;
class TLabelPrint;

// The batch generator's window: codes around a counter written into one
// column of the active data table. Its settings live with the label, so the
// next batch goes on from where this one ended; closing the window in any way
// keeps what it shows.
class TFmBatchGenNoRepeat : public QDialog {
    Q_OBJECT
public:
    explicit TFmBatchGenNoRepeat(TLabelPrint& label, QWidget* parent = nullptr);

    // Checks the controls, generates and closes; a broken rule is shown and
    // the window stays open with nothing written.
    void accept() override;
    void done(int result) override;

private:
    void UpdateMsg();
    void RadixChanged();
    void FillDate(int which);
    // Controls into the label's settings.
    void Store();

    TLabelPrint& FLabel;
    TLabelBatchGenNoRepeat& FSet;
    QComboBox* FcbField = nullptr;
    QLineEdit* FedPrefix[3] = {};
    QLineEdit* FedSuffix[3] = {};
    QCheckBox* FckIsDate[2] = {};
    QComboBox* FcbDateFmt[2] = {};
    QLineEdit* FedLen = nullptr;
    QLineEdit* FedInitValue = nullptr;
    QSpinBox* FseStep = nullptr;
    QSpinBox* FseNum = nullptr;
    QComboBox* FcbRadix = nullptr;
    QLineEdit* FedChars = nullptr;
    QPushButton* FbtOK = nullptr;
    QPushButton* FbtCancel = nullptr;
    QList<QLabel*> FCaptions;
};
