#pragma once

#include "model/LabelItem.h"

#include <cstdint>

// A QR Code, Data Matrix or PDF417 symbol of the item's evaluated text,
// stretched over the box. Each symbology keeps its own option set, so
// switching the type back and forth loses nothing.
class TLabelBar2D : public TLabelItem {
public:
    explicit TLabelBar2D(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelBar2D"); }
    QString NamePrefix() const override { return QStringLiteral("Barcode2D"); }
    std::unique_ptr<TLabelItem> Copy() const override;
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

protected:
    TLabelBar2D(const TLabelBar2D&) = default;
};
