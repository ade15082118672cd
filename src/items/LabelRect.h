#pragma once

#include "model/LabelItem.h"

#include <QRect>

// A rectangle, rounded rectangle or ellipse with an outline, optionally
// filled black.
class TLabelRect : public TLabelItem {
public:
    explicit TLabelRect(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelRect"); }
    QString NamePrefix() const override { return QStringLiteral("Shape"); }
    void DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double zoom, bool isDrawSelected) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    void SetProperty(TItemProperty property, const TPropertyValue& value) override;
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

    static constexpr Fixed4 DefaultLineWidth = Fixed4::FromCount(5000);

    Fixed4 FLineWidth = DefaultLineWidth;
    // Dash pattern of the outline, as for lines.
    int32_t FPenStyle = 0;
    // 0 rectangle, 1 rounded rectangle, 2 ellipse; other values draw a rectangle.
    int32_t FRectShape = 0;
    // Width and height of the ellipse that rounds each corner.
    Fixed4 FRadius = 2_mm;
    bool FIsFill = false;

    // Prints the shape on a sheet turned by Angle (0..3 quarter turns).
    void Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle) override;

protected:
    TLabelRect(const TLabelRect&) = default;

private:
    // Draws the shape in the device box; pen width and corner at density.
    void Draw(TCanvas& canvas, const QRect& box, double density) const;
};
