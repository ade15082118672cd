#pragma once

#include <QDialog>

class QPushButton;
class TFileAssociation;

// Links label files (".mpt") to this program on the desktop, or removes the
// link, and says when it is done.
class TFmFileLink : public QDialog {
    Q_OBJECT
public:
    explicit TFmFileLink(QWidget* parent = nullptr);

    // The two buttons: each reports its completion in a message box, or the
    // error through the application's handler.
    void Link();
    void UnLink();

private:
    void UpdateMsg();
    void Run(void (TFileAssociation::*step)() const, QStringView doneKey);

    QPushButton* FbtLink;
    QPushButton* FbtUnLink;
};
