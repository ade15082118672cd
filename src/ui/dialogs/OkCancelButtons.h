#pragma once

#include <QString>

class QDialog;
class QLayout;
class QPushButton;

// The OK and Cancel buttons of a small fixed-size dialog, bottom right under
// its content. Enter means OK wherever the focus is, the Cancel button
// included; Escape cancels. OK calls the dialog's accept(), Cancel reject().
struct TOkCancelButtons {
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

    // Lays out content and the two buttons, named okName and cancelName, in dialog.
    static TOkCancelButtons Create(QDialog* dialog, QLayout* content, const QString& okName,
                                   const QString& cancelName);
};
