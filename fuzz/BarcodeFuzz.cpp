// Drives the linear encoder with arbitrary types, settings and texts: every
// input either encodes or raises the encoder's error.
#include "symbols/Barcode.h"
#include "symbols/BarcodeError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    TBarcode barcode;
    barcode.FTyp = data[0] % 27; // a few numbers past the last type too
    barcode.FCheckSum = (data[1] & 1) != 0;
    barcode.FCheckSumMethod = (data[1] & 2) ? TCheckSumMethod::csmNone : TCheckSumMethod::csmModulo10;
    barcode.FRatio = 1.5 + (data[1] >> 2) / 32.0;
    barcode.FText = QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    try {
        const QByteArray modules = barcode.MakeData();
        barcode.GetWidth();
        for (char code : modules)
            barcode.ModuleWidth(code);
    } catch (const EBarcodeError&) {
    }
    return 0;
}
