#pragma once

#include "items/TextLayout.h"
#include "model/LabelItem.h"
#include "symbols/Barcode.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

// A linear barcode of the item's evaluated text stretched over the box, with
// an optional human-readable text along the bottom of the bars.
class TLabelBar1D : public TLabelItem {
public:
    explicit TLabelBar1D(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelBar1D"); }
    QString NamePrefix() const override { return QStringLiteral("Barcode"); }
    void DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double zoom, bool isDrawSelected) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    void SetProperty(TItemProperty property, const TPropertyValue& value) override;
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
    // Encodes the current value once and returns its module count; throws
    // EBarcodeError when the value cannot be encoded.
    int EncodeValue(int rotation);
    // With print optimisation on, cuts the box along the symbol to a whole
    // number of pixels per module (n modules), keeping the edge where the
    // symbol starts.
    QRect OptimisedBox(const QRect& box, int rotation, int n) const;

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
    // One stretch of the text band and the characters it shows; a zone
    // inside the symbol covers from / den to to / den of its length.
    struct THumanZone {
        QRect rect;
        QString text;
        bool inside = true;
        int from = 0, to = 1, den = 1;
    };
    // The human-readable text laid out in its band along the bottom of the
    // bars; depth is the band's extent across the symbol (0: no text).
    struct THumanText {
        TTextLayoutInput input;
        QRect band;
        int depth = 0;
        std::vector<THumanZone> zones;
    };
    // Bars and text of one encoding of the value in box, the symbol turned
    // by rotation quarter turns; density converts the font sizes. Returns the
    // symbol's module count, 0 when it could not be encoded.
    int DrawSymbol(TCanvas& canvas, const QRect& box, int rotation, double density);
    // Face is the reading direction on the device.
    THumanText LayoutHumanText(const QRect& box, int face, double density) const;
    // Clears the band under the text zones from the upright bars.
    void CutTextBand(QImage& upright, const THumanText& human, int deviceRows);
    void DrawHumanText(TCanvas& canvas, const THumanText& human);

    // A symbology number; set through SetBarcodeType so IsGS1 follows it.
    uint8_t FBarcodeType = 0;
};
