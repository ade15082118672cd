#pragma once

#include <QImage>
#include <QWidget>

// One previewed sheet, shown stretched to a scale. Only the part on screen is
// scaled when it is painted, so a large sheet at a high scale costs no more
// than the window it shows in.
class TPreviewSheetView : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewSheetView(QWidget* parent = nullptr);

    void SetSheet(QImage sheet);
    const QImage& Sheet() const { return FSheet; }
    // Per cent of the sheet's own pixels; the widget takes the stretched size.
    void SetScale(int percent);
    int Scale() const { return FScale; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateSize();

    QImage FSheet;
    int FScale = 100;
};
