#pragma once

#include "symbols/Barcode2DBase.h"
#include "symbols/QREncoder.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Character handling of a QR symbol, numbered as label files store it.
enum TQRCodeEncoding : uint8_t {
    qrAuto = 0,
    qrNumeric = 1,
    qrAlphanumeric = 2,
    qrISO88591 = 3,
    qrUTF8NoBOM = 4,
    qrUTF8BOM = 5,
    qrShift_JIS = 6,
};

// The QR member of the 2D symbol family: keeps the module image in step with
// text, encoding, level and quiet zone. A text the symbol cannot carry keeps
// the previous image and shows the encoder's message as the error text.
class TBarcodeQR : public TBarcode2DBase {
public:
    TBarcodeQR();

    void SetText(const QString& value) override;
    void SetEncoding(TQRCodeEncoding value);
    void SetErrorLevels(TQRErrorLevels value);
    // Light modules on each side, built into the image; values outside 0 to
    // 100 are ignored.
    void SetQuietZone(int value);
    void SetPixelSize(int value);
    int GetPixelSize() const { return FPixelWidth; }
    TQRCodeEncoding GetEncoding() const { return FEncoding; }
    TQRErrorLevels GetErrorLevels() const { return FErrorLevels; }
    int GetQuietZone() const { return FQRQuietZone; }
    void Assign(const TBarcode2DBase& source) override;
    // Whether the current text and settings produced the image.
    bool CanEncode() const { return !FEncodeFailed; }

    // The bytes a text is carried as under an encoding, and the mode the
    // encoder reads them in: characters the encoding cannot hold are dropped
    // (Shift JIS writes '?' for them).
    static QByteArray DataBytes(const QString& text, TQRCodeEncoding encoding, TQRMode* mode);

    TQRCodeEncoding FEncoding = qrAuto;
    TQRErrorLevels FErrorLevels = ecL;
    int32_t FQRQuietZone = 0;

private:
    void Regenerate();

    bool FEncodeFailed = false;
};
