#pragma once

#include "symbols/Barcode2DBase.h"
#include "symbols/Barcode2DProperties.h"
#include "symbols/Barcode2DType.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;

// Holds one 2D symbol of a chosen symbology with its property object, lays it
// out and draws it, or its error text in its place.
class TBarcode2DView {
public:
    TBarcode2DView();
    ~TBarcode2DView();
    TBarcode2DView(const TBarcode2DView&) = delete;
    TBarcode2DView& operator=(const TBarcode2DView&) = delete;

    // A new symbology starts from its own defaults: callers set text and
    // options again after a change.
    void SetBarType(TBarcode2DType value);
    TBarcode2DType GetBarType() const { return FBarType; }
    TBarcode2DBase* GetBarCode() const { return FBarCode.get(); }
    TBarcode2DProperties* GetProp() const { return FProp.get(); }

    void SetText(const QString& value);
    QString GetText() const;
    void SetRotation(int value);
    int GetRotation() const;
    void SetShowText(bool value);
    bool GetShowText() const;
    void SetFontScaled(bool value);
    bool GetFontScaled() const;
    void SetErrorText(const QString& value);
    QString GetErrorText() const;
    void SetQuietZone(int value);
    int GetQuietZone() const;
    void SetZoom(double value);
    double GetZoom() const;

    // The symbol's rectangle at scale 1, turned with the symbol.
    QRectF GetRealBounds();
    void Draw(QPainter& canvas, double ScaleX, double ScaleY, int OffsetX, int OffsetY);
    // Settles the rotation and the view's size in drawing units, as Draw does.
    void Layout();

    // Quarter turns only: anything else snaps to the nearest.
    static int NormalizeRotation(int degrees);

    // The view's own geometry in drawing units; Draw sizes it to the symbol.
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FFrame = false;
    QColor FFrameColor = Qt::black;
    QColor FColor; // invalid: no colour of its own, the symbol gets white
    QFont FFont = QFont(QStringLiteral("Arial"), 9);

private:
    std::unique_ptr<TBarcode2DBase> FBarCode;
    TBarcode2DType FBarType = bcCodePDF417;
    std::unique_ptr<TBarcode2DProperties> FProp;
};
