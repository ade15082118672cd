#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Asks, before an interactive print run, how many records to print and how
// many copies of each. Created for one use; the caller reads the two counts
// after exec() returned Accepted.
class TFmPrintCountData : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxPrintCount = 100000;
    static constexpr int MaxRepeatCount = 9999;

    explicit TFmPrintCountData(QWidget* parent = nullptr);

    // The counts read when the dialog closed; a hidden copies box still gives
    // its value.
    int PrintCount() const { return FPrintCountResult; }
    int RepeatCount() const { return FRepeatCountResult; }

    // The preview disables the copies box when the label locks its copies.
    void SetRepeatEnabled(bool enabled);

    void done(int result) override;

private:
    void UpdateMsg();
    void ShowRepeat(bool visible);
    void HideRepeatToggled(bool hidden);

    QLabel* FPrintCountLabel;
    QSpinBox* FPrintCount;
    QLabel* FRepeatCountLabel;
    QSpinBox* FRepeatCount;
    QCheckBox* FPrintAll;
    QCheckBox* FHideRepeatCnt;
    QPushButton* FOK;
    QPushButton* FCancel;
    int FPrintCountResult = 1;
    int FRepeatCountResult = 1;
};
