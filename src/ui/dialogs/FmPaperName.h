#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the name a user paper is kept under.
class TFmPaperName : public QDialog {
    Q_OBJECT
public:
    explicit TFmPaperName(QWidget* parent = nullptr);

    // The name entered, trimmed; nothing when the user cancelled.
    static std::optional<QString> Ask(QWidget* parent);

    QString Name() const;
    // An empty name after trimming is refused and the dialog stays open.
    void accept() override;

private:
    void UpdateMsg();

    QLabel* LabelName;
    QLineEdit* EditName;
    QPushButton* btOK;
    QPushButton* btCancel;
};
