#pragma once

#include <QDialog>
#include <optional>

class QPushButton;
class QTableWidget;

// Chooses a Windows code page from the list of identifiers: OK or a double
// click gives the number of the current row, cancel gives nothing.
class TFmCodePageSelect : public QDialog {
    Q_OBJECT
public:
    // current: the row first shown as current, when the list holds it.
    explicit TFmCodePageSelect(int current, QWidget* parent = nullptr);

    // The code page chosen, or nothing when the user cancelled.
    static std::optional<int> Choose(int current, QWidget* parent);

    // The number of the current row; nothing when no row is current.
    std::optional<int> CodePage() const;

private:
    void UpdateMsg();

    QTableWidget* Grid;
    QPushButton* btOK;
    QPushButton* btCancel;
};
