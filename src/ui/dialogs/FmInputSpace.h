#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the distance, in millimetres, that equal spacing leaves between
// the selected items.
class TFmInputSpace : public QDialog {
    Q_OBJECT
public:
    // Distances beyond any label: a larger number is taken for a typing error.
    static constexpr double MaxDistanceMm = 10000;

    explicit TFmInputSpace(QWidget* parent = nullptr);

    // The distance entered, or nothing when the user cancelled.
    static std::optional<double> Ask(QWidget* parent);

    // The distance of the text; nothing when it is not a number of
    // millimetres (either decimal separator is taken).
    static std::optional<double> ParseDistance(const QString& text);

    // The distance accepted with OK.
    double Distance() const { return FDistance; }

    void accept() override;

private:
    void UpdateMsg();

    QLabel* FLabelSpace;
    QLineEdit* FSpace;
    QPushButton* FOK;
    QPushButton* FCancel;
    double FDistance = 0;
};
