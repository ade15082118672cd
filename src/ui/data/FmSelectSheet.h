#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

// Which sheet of a workbook an import reads: the sheet names in workbook
// order, the first chosen, and OK and Cancel shown as pictures only.
class TFmSelectSheet : public QDialog {
    Q_OBJECT
public:
    explicit TFmSelectSheet(const QStringList& names, QWidget* parent = nullptr);

    // The chosen sheet's 1-based position, 0 when the user cancels.
    static int SelectSheet(const QStringList& names, QWidget* parent = nullptr);
    int Chosen() const;

private:
    QComboBox* FcbSheet = nullptr;
};
