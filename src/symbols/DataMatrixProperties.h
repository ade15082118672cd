#pragma once

#include "symbols/Barcode2DProperties.h"
#include "symbols/DataMatrixEncoder.h"

class TBarcodeDataMatrix;

// The Data Matrix options as properties; each forwards to the symbol's setter
// of the same name. The symbol is not owned.
class TDataMatrixProperties : public TBarcode2DProperties {
public:
    explicit TDataMatrixProperties(TBarcodeDataMatrix* whose);

    int GetCodePage() const;
    void SetCodePage(int value);
    int GetPixelSize() const;
    void SetPixelSize(int value);
    DatamatrixSymbolSize GetSymbolSize() const;
    void SetSymbolSize(DatamatrixSymbolSize value);
    DatamatrixEncoding GetEncoding() const;
    void SetEncoding(DatamatrixEncoding value);

private:
    TBarcodeDataMatrix* Symbol() const;
};
