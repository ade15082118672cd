#pragma once

#include "model/LabelItem.h"

#include <QPoint>

// A straight line from the left-top corner to the right-bottom corner of the
// item; the corners are its end points and may pass each other, so the box is
// never normalised and only the two end-point handles exist.
class TLabelLine : public TLabelItem {
public:
    explicit TLabelLine(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelLine"); }
    QString NamePrefix() const override { return QStringLiteral("Line"); }
    void DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double zoom, bool isDrawSelected) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    void SetProperty(TItemProperty property, const TPropertyValue& value) override;
    // Hit anywhere in the box of the two end points grown by 1 mm.
    bool IsMatch(Fixed4 X, Fixed4 Y) const override;
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

    static constexpr Fixed4 DefaultLineWidth = Fixed4::FromCount(5000);

    Fixed4 FLineWidth = DefaultLineWidth;
    // Dash pattern: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    int32_t FPenStyle = 0;
    // Caps at the right-bottom and the left-top end, 0..8.
    int32_t FCapEnd = 0;
    int32_t FCapStart = 0;
    // Cap of every dash, 0..2.
    int32_t fCapDash = 0;

    // Prints the line on a sheet turned by Angle (0..3 quarter turns).
    void Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle) override;

protected:
    TLabelLine(const TLabelLine&) = default;

private:
    void Draw(TCanvas& canvas, QPoint start, QPoint end, double density) const;
};
