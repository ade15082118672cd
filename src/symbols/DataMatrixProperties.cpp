/*
 * Exposes the Data Matrix options as properties. Each getter and setter passes straight through to
 * the bound symbol, so this object keeps no copy of the values and every read returns the symbol's
 * current setting.
 */
#include "symbols/DataMatrixProperties.h"

#include "symbols/BarcodeDataMatrix.h"

// The base class stores the symbol pointer, and Symbol() casts it back for the forwarding calls
// below.
TDataMatrixProperties::TDataMatrixProperties(TBarcodeDataMatrix* whose) : TBarcode2DProperties(whose) {}

TBarcodeDataMatrix* TDataMatrixProperties::Symbol() const {
    // The constructor only ever binds a Data Matrix symbol.
    return static_cast<TBarcodeDataMatrix*>(FWhose);
}

int TDataMatrixProperties::GetCodePage() const {
    return Symbol()->GetCodePage();
}

void TDataMatrixProperties::SetCodePage(int value) {
    Symbol()->SetCodePage(value);
}

int TDataMatrixProperties::GetPixelSize() const {
    return Symbol()->GetPixelSize();
}

void TDataMatrixProperties::SetPixelSize(int value) {
    Symbol()->SetPixelSize(value);
}

DatamatrixSymbolSize TDataMatrixProperties::GetSymbolSize() const {
    return Symbol()->GetSymbolSize();
}

void TDataMatrixProperties::SetSymbolSize(DatamatrixSymbolSize value) {
    Symbol()->SetSymbolSize(value);
}

DatamatrixEncoding TDataMatrixProperties::GetEncoding() const {
    return Symbol()->GetEncoding();
}

void TDataMatrixProperties::SetEncoding(DatamatrixEncoding value) {
    Symbol()->SetEncoding(value);
}
