// Drives the QR Code encoder with arbitrary levels, modes, quiet zones, masks
// and bytes: every input either encodes or raises the encoder's error, and a
// symbol always fits its matrix into the frame.
#include "symbols/Barcode2DBase.h"
#include "symbols/BarcodeError.h"
#include "symbols/QREncoder.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    TQROptions options;
    options.ErrorLevel = TQRErrorLevels(data[0] % 4);
    options.Mode = TQRMode((data[0] >> 2) % 5);
    options.QuietZone = int(data[1] % 12) - 1; // a value outside 0 to 100 too
    options.Mask = int(data[2] % 10) - 1;      // and one past the last mask
    const QByteArray bytes(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    try {
        const TModuleMatrix matrix = TQREncoder::Encode(bytes, options);
        TBarcode2DBase frame;
        frame.SetMatrix(matrix);
        if (frame.FWidth != matrix.Width() || frame.FHeight != matrix.Height())
            std::abort();
    } catch (const EBarcodeError&) {
    }
    return 0;
}
