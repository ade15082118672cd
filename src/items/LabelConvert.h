#pragma once

#include "model/LabelItem.h"

// An invisible block that inverts whatever lies under it in the stacking
// order, for white-on-black areas. It has nothing but its box.
class TLabelConvert : public TLabelItem {
public:
    explicit TLabelConvert(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelConvert"); }
    QString NamePrefix() const override { return QStringLiteral("ConvertBox"); }
    void DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double zoom, bool isDrawSelected) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

    // Inverts the block's area on a sheet turned by Angle (0..3 quarter turns).
    void Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle) override;

protected:
    TLabelConvert(const TLabelConvert&) = default;
};
