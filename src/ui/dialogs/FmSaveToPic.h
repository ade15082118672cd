#pragma once

#include <QColor>
#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class TLabelPrint;

// Saves the label, as the designer shows it at its zoom, as a JPEG picture
// with an optional coloured border. OK asks for the file; the dialog closes
// with Accepted once the picture is written, and with Rejected when the
// file dialog was cancelled.
class TFmSaveToPic : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxBorderWidth = 1000;

    // zoom is the designer's zoom, 1.0 for the label at its own density.
    TFmSaveToPic(TLabelPrint* label, double zoom, QWidget* parent = nullptr);

    int BorderWidth() const;
    const QColor& BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor& color);

    void accept() override;

private:
    void UpdateMsg();
    void ChooseColor();
    // Writes the picture; false (the user told why) when it could not.
    bool SavePicture(const QString& fileName);

    TLabelPrint* FLabel;
    double FZoom;
    QColor FBorderColor;
    QLabel* FBorderWidthLabel;
    QSpinBox* FBorderWidth;
    QLabel* FBorderColorLabel;
    QPushButton* FColorSwatch;
    QPushButton* FOK;
    QPushButton* FCancel;
};
