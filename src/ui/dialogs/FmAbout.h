#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: the product, its version and the libraries it is built on
// with their licences.
class TFmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFmAbout(QWidget* parent = nullptr);

    // The program's version, as the build declares it.
    static QString Version();
    // One line per library the program links, with its licence.
    static QStringList Libraries();

private:
    void UpdateMsg();

    QLabel* FLabelProduct;
    QLabel* FLabelVersion;
    QLabel* FLabelLicense;
    QPushButton* FbtOK;
};
