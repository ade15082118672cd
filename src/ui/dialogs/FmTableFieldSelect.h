#pragma once

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Picks one of the twenty fields of the label's data table, whole or in
// part: from a position, with a length, counted from either end. The token
// it gives back says which part.
class TFmTableFieldSelect : public QDialog {
    Q_OBJECT
public:
    static constexpr int FieldCount = 20;

    explicit TFmTableFieldSelect(QWidget* parent = nullptr);

    // The data-field token the controls describe now; nothing while a
    // partial read lacks its position.
    std::optional<QString> Token() const;
    static std::optional<QString> Choose(QWidget* parent);

    void accept() override;

private:
    void UpdateMsg();
    void ShowPartRead();

    QListWidget* FFields;
    QCheckBox* FPartRead;
    QLabel* FLabelPos;
    QLineEdit* FPos;
    QLabel* FLabelLen;
    QLineEdit* FLen;
    QCheckBox* FFromEnd;
    QPushButton* FOK;
    QPushButton* FCancel;
};
