#pragma once

#include "symbols/Barcode2DBase.h"
#include "symbols/DataMatrixEncoder.h"

#include <cstdint>

// The Data Matrix (ECC 200) symbol: converts its text through its code page
// and re-encodes whenever the text or an option changes. A text that cannot be
// encoded leaves the previous matrix and sets the error text instead.
class TBarcodeDataMatrix : public TBarcode2DBase {
public:
    TBarcodeDataMatrix();

    void SetText(const QString& value) override;
    void Assign(const TBarcode2DBase& source) override;

    void SetCodePage(int value);
    int GetCodePage() const { return FCodePage; }
    void SetEncoding(DatamatrixEncoding value);
    DatamatrixEncoding GetEncoding() const { return FEncoding; }
    void SetSymbolSize(DatamatrixSymbolSize value);
    DatamatrixSymbolSize GetSymbolSize() const { return FSymbolSize; }
    void SetPixelSize(int value);
    int GetPixelSize() const { return FPixelWidth; }

    // Whether the current text encodes with the current options.
    bool CanEncode() const;
    // The bytes the symbol carries for its text (before the leading FNC1
    // and group separators are taken out of the "&1;" tokens).
    QByteArray TextBytes() const;

    DatamatrixSymbolSize FSymbolSize = DatamatrixSymbolSize::AutoSize;
    DatamatrixEncoding FEncoding = DatamatrixEncoding::Auto;
    int32_t FCodePage = 1251;

private:
    TDataMatrixOptions Options() const;
    void Encode();
};
