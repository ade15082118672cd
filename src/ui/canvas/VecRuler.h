#pragma once

#include <QWidget>

// A millimetre ruler beside the design canvas: ticks every millimetre (when
// they are far enough apart), longer ones every 5 and 10 mm, the centimetres
// written at every 10 mm, and a black bar over the current item's extent.
class TVecRuler : public QWidget {
    Q_OBJECT
public:
    explicit TVecRuler(Qt::Orientation orientation, QWidget* parent = nullptr);

    void SetBlackArea(bool IsShowBlack, double LenBlack, double StartBlack);
    void SetOffset(int offset);
    void SetDPI(double dpi);
    void SetScale(double scale);
    void SetStart(double start);
    void SetUnits(int units);
    void SetSize(int size);
    void SetPosition(int position);

    Qt::Orientation Orientation() const { return FOrientation; }
    int FOffset = 0;
    double FScale = 1;
    // The millimetre shown at the offset: the scroll position.
    double FStart = 0;
    int FUnits = 0;
    int FPosition = 0;
    int FSize = 0;
    double FStartBlack = 0;
    double FLenBlack = 0;
    bool FIsShowBlack = false;
    double FDPI = 300;

    // The across extent the ruler needs.
    static constexpr int Thickness = 24;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation FOrientation;
};
