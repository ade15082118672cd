#pragma once

#include "app/PathItem.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Edits one short name of a label file. A new entry takes a short name; an
// existing one keeps its short name and only its file may change.
class TFmPathItemEdit : public QDialog {
    Q_OBJECT
public:
    enum class TMode { Add, Edit };

    TFmPathItemEdit(TMode mode, const TPathItem& item, QWidget* parent = nullptr);

    // The short name and file as the fields hold them.
    TPathItem Item() const;

private:
    void UpdateMsg();
    // The "..." button: a file chooser for label files.
    void SelectFile();

    QLabel* FLabelName;
    QLabel* FLabelPath;
    QLineEdit* FedName;
    QLineEdit* FedPath;
    QPushButton* FbtSelectFile;
    QPushButton* FbtOK;
    QPushButton* FbtCancel;
};
