#pragma once

#include "model/LabelItem.h"

#include <QRect>

struct TTextLayoutInput;

// A block of text lines in one font inside the item's box, in one of four
// reading directions, with alignment, spacing, wrapping and the sizing modes
// in which the box follows the text or the font shrinks to the box.
class TLabelText : public TLabelItem {
public:
    explicit TLabelText(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelText"); }
    QString NamePrefix() const override { return QStringLiteral("Text"); }
    void DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double zoom, bool isDrawSelected) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    void SetProperty(TItemProperty property, const TPropertyValue& value) override;
    void CopyFontFrom(const TLabelItem& source) override;
    void StartMoving(Fixed4 X, Fixed4 Y) override;
    bool IsMatch(Fixed4 X, Fixed4 Y) const override;
    void WidthChange() override;
    void StopSizing() override;
    void SizingRightFont_d(Fixed4 X, Fixed4 Y) override;
    void SizingBottomFont_d(Fixed4 X, Fixed4 Y) override;
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

    // Prints the item on a sheet turned by Angle (0..3 quarter turns).
    void Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle) override;
    // Fits the box to the text when auto width or auto height is on; the
    // corner where reading starts stays where it is.
    void ChangeSizeByFontSize() override;
    // The height of a named font size (0 the largest, 17 the smallest).
    static Fixed4 NamedFontHeight(int32_t index);
    // Scales the font and spacings by how much the box has grown since the
    // current resize began.
    void ChangeFontSizeBySize();

    // The height of the size the font list preselects ("四号").
    static constexpr Fixed4 DefaultFontHeight = Fixed4::FromCount(49200);

    QString FFontName;
    Fixed4 FFontHeight;
    // 0 is the face's natural width.
    Fixed4 FFontWidth;
    // 400 normal or 800 bold.
    int32_t FFontWeight = 400;
    // Kept from older labels for the hit test only; never drawn.
    int32_t FEscapement = 0;
    bool FItalic = false;
    bool FUnderLine = false;
    // Kept from older labels for the hit test only.
    bool FRightAlign = false;
    // Along the reading direction: 0 start, 1 centre, 2 end.
    int32_t FHAlign = 0;
    // The block of lines across the reading direction: 0 first edge, 1 centre, 2 far edge.
    int32_t FVAlign = 0;
    Fixed4 FLineSpace;
    bool FWordWrap = false;
    Fixed4 FCharSpace;
    // Reading direction in quarter turns counter-clockwise.
    int32_t FCharFace = 0;
    int32_t FFontSizeIndex = 10;
    bool FAutoWidth = false;
    bool FAutoHeight = false;
    bool FAutoSmall = false;
    // The four sizes when the current move or resize began.
    Fixed4 startFontHeight, startFontWidth, startCharSpace, startLineSpace;

protected:
    TLabelText(const TLabelText&) = default;

private:
    // Pixels per millimetre of the design drawing.
    double DesignDensity() const;
    // The layout of the text in box with this face; the four sizes are cut
    // toward zero for drawing and rounded for refitting the box.
    TTextLayoutInput LayoutInput(const QRect& box, int face, double density, bool roundSizes) const;
    void DrawText(TCanvas& canvas, const QRect& box, int face, double density) const;
};
