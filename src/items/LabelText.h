#pragma once

#include "model/LabelItem.h"

// A block of text lines in one font inside the item's box, in one of four
// reading directions, with alignment, spacing, wrapping and the sizing modes
// in which the box follows the text or the font shrinks to the box.
class TLabelText : public TLabelItem {
public:
    explicit TLabelText(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelText"); }
    QString NamePrefix() const override { return QStringLiteral("Text"); }
    std::unique_ptr<TLabelItem> Copy() const override;
    void StartMoving(Fixed4 X, Fixed4 Y) override;
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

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
};
