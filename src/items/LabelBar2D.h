#pragma once

#include "model/LabelItem.h"
#include "symbols/Barcode2DView.h"

#include <QImage>
#include <QRectF>
#include <cstdint>
#include <memory>

// A QR Code, Data Matrix or PDF417 symbol of the item's evaluated text,
// stretched over the box. Each symbology keeps its own option set, so
// switching the type back and forth loses nothing.
class TLabelBar2D : public TLabelItem {
public:
    explicit TLabelBar2D(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelBar2D"); }
    QString NamePrefix() const override { return QStringLiteral("Barcode2D"); }
    void DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double zoom, bool isDrawSelected) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    void SetProperty(TItemProperty property, const TPropertyValue& value) override;
    void StopSizing() override;
    void SizingRight_d(Fixed4 X, Fixed4 Y) override;
    void SizingBottom_d(Fixed4 X, Fixed4 Y) override;
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

    // Quarter turns counter-clockwise.
    int32_t FRotation = 0;
    // 0 PDF417, 1 Data Matrix, 2 QR Code.
    uint8_t FBarcodeType = 2;
    // This item's value is the label's check value.
    bool FIsCheckField = false;
    int32_t FQREncoding = 4;
    int32_t FQRQuietZone = 0;
    int32_t FQRErrorLevels = 0;
    int32_t FQRPixelSize = 4;
    int32_t FDMPixelSize = 4;
    int32_t FDMSymbolSize = 0;
    int32_t FDMEncoding = 0;
    int32_t FDMCodePage = 1251;
    int32_t FPDFErrorCorrection = 0;
    // 0 chooses the columns (rows) automatically.
    int32_t FPDFColumns = 0;
    double FPDFAspectRatio = 0.5;
    int32_t FPDFPixelHeight = 8;
    int32_t FPDFCodePage = 437;
    int32_t FPDFPixelWidth = 2;
    int32_t FPDFCompactionMode = 0;
    int32_t FPDFRows = 0;

    // Prints the item on a sheet turned by Angle (0..3 quarter turns).
    void Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle) override;
    // Gives the view the chosen symbology and that symbology's options.
    void SetBarProp();
    // Sets the view up for the current value, turned by rotation quarter turns.
    void ConfigureView(int rotation);
    // The symbol's natural size at scale 1 in drawing units, as the design
    // canvas turns it.
    QRectF RealBounds();
    // Fit the box to the symbol's aspect in whole millimetres: the width to
    // the height, the height to the width, or shrink whichever is too long.
    void AdjustWidth();
    void AdjustHeight();
    void AdjustWH();

    // A view of the item's own: a copied item starts with a fresh one, which
    // is set up before every use like any other.
    class TOwnedView {
    public:
        TOwnedView() : FView(std::make_unique<TBarcode2DView>()) {}
        TOwnedView(const TOwnedView&) : TOwnedView() {}
        TOwnedView& operator=(const TOwnedView&) { return *this; }
        TBarcode2DView* operator->() const { return FView.get(); }
        TBarcode2DView& operator*() const { return *FView; }

    private:
        std::unique_ptr<TBarcode2DView> FView;
    };
    TOwnedView ObjBarcode;
    // Work bitmap of the design drawing.
    QImage bit;

protected:
    TLabelBar2D(const TLabelBar2D&) = default;

private:
    // Draws the view at scale 1 on a white bitmap of the symbol's size.
    QImage Render();
};
