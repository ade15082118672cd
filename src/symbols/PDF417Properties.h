#pragma once

#include "symbols/Barcode2DProperties.h"
#include "symbols/PDF417Encoder.h"

class TBarcodePDF417;

// The PDF417 options as properties: each reads the symbol's field and writes
// through the symbol's setter of the same name.
class TPDF417Properties : public TBarcode2DProperties {
public:
    explicit TPDF417Properties(TBarcodePDF417* whose);

    double GetAspectRatio() const;
    void SetAspectRatio(double value);
    int GetColumns() const;
    void SetColumns(int value);
    int GetRows() const;
    void SetRows(int value);
    PDF417ErrorCorrection GetErrorCorrection() const;
    void SetErrorCorrection(PDF417ErrorCorrection value);
    int GetCodePage() const;
    void SetCodePage(int value);
    PDF417CompactionMode GetCompactionMode() const;
    void SetCompactionMode(PDF417CompactionMode value);
    int GetPixelWidth() const;
    void SetPixelWidth(int value);
    int GetPixelHeight() const;
    void SetPixelHeight(int value);

private:
    TBarcodePDF417* Symbol() const;
};
