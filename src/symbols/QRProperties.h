#pragma once

#include "symbols/Barcode2DProperties.h"
#include "symbols/BarcodeQR.h"

// The QR Code options as properties; each reads the symbol's field and writes
// through the symbol's setter of the same name. The symbol is not owned.
class TQRProperties : public TBarcode2DProperties {
public:
    explicit TQRProperties(TBarcodeQR* whose);

    TQRCodeEncoding GetEncoding() const;
    void SetEncoding(TQRCodeEncoding value);
    TQRErrorLevels GetErrorLevels() const;
    void SetErrorLevels(TQRErrorLevels value);
    int GetQuietZone() const;
    void SetQuietZone(int value);
    int GetPixelSize() const;
    void SetPixelSize(int value);

private:
    TBarcodeQR* Symbol() const { return static_cast<TBarcodeQR*>(FWhose); }
};
