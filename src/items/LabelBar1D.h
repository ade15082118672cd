#pragma once

#include "model/LabelItem.h"
#include "symbols/Barcode.h"

#include <QRect>
#include <cstdint>

// A linear barcode of the item's evaluated text stretched over the box, with
// an optional human-readable text along the bottom of the bars.
class TLabelBar1D : public TLabelItem {
public:
    explicit TLabelBar1D(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelBar1D"); }
    QString NamePrefix() const override { return QStringLiteral("Barcode"); }
    void DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double zoom, bool isDrawSelected) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    void SizingRightFont_d(Fixed4 X, Fixed4 Y) override;
    void SizingBottomFont_d(Fixed4 X, Fixed4 Y) override;
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

    // Stores the symbology and derives IsGS1: the Code 128 family (automatic,
    // A, B, C and their GS1 forms) evaluates its text as GS1 data.
    void SetBarcodeType(int32_t value);
    // Whether the evaluated text can be encoded in the item's symbology.
    bool CheckContent() const;
    // Whether every character of an 8-bit text lies in the set the type
    // accepts; the empty text fails.
    static bool CheckBarcodeStr(int type, const QByteArray& text);
    // The evaluated text in the system's 8-bit code page, as the encoder takes it.
    QByteArray Value() const;
    uint8_t BarcodeType() const { return FBarcodeType; }

    // Prints the item on a sheet turned by Angle (0..3 quarter turns).
    void Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle) override;
    // Sets the encoder up for the current value, turned by rotation quarter turns.
    void ConfigureEncoder(int rotation);
    // With print optimisation on, cuts the box along the symbol to a whole
    // number of pixels per module, keeping the edge where the symbol starts.
    QRect OptimisedBox(const QRect& box, int rotation);

    static constexpr Fixed4 DefaultFontHeight = Fixed4::FromCount(31630);

    // Quarter turns counter-clockwise.
    int32_t FRotation = 0;
    bool FShowText = true;
    // Make every module a whole number of device pixels when printing.
    bool FPrintBetter = false;
    // This item's value is the label's check value.
    bool FIsCheckField = false;
    // Alignment of the human-readable text: 0 left, 1 centre, 2 right.
    int32_t FHAlign = 1;
    // 400 normal or 800 bold.
    int32_t FFontWeight = 400;
    Fixed4 FFontHeight = DefaultFontHeight;
    QString FFontName;
    // 0 is the face's natural width.
    Fixed4 FFontWidth;
    Fixed4 FCharSpace;
    int32_t FFontSizeIndex = 13;
    // Module count of the symbol as last drawn on the design canvas.
    int32_t BarWidth = 0;
    TBarcode ObjBarcode;

protected:
    TLabelBar1D(const TLabelBar1D&) = default;

private:
    // The human-readable text in its band along the bottom of the bars; face
    // is the reading direction on the device.
    void DrawHumanText(TCanvas& canvas, const QRect& box, int face, double density);

    // A symbology number; set through SetBarcodeType so IsGS1 follows it.
    uint8_t FBarcodeType = 0;
};
