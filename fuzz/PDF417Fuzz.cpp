// Drives PDF417 with arbitrary levels, compactions, columns, rows, aspect
// ratios, module sizes and bytes, through the encoder and through the symbol:
// every input either encodes or raises the encoder's error.
#include "symbols/BarcodeError.h"
#include "symbols/BarcodePDF417.h"
#include "symbols/PDF417Encoder.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6)
        return 0;
    TPDF417Options options;
    options.ErrorCorrection = PDF417ErrorCorrection(data[0] % 10);
    options.CompactionMode = PDF417CompactionMode((data[0] / 10) % 4);
    options.Columns = int(data[1] % 34) - 1; // one value past each end
    options.Rows = int(data[2] % 94) - 1;
    options.AspectRatio = (int(data[3]) - 16) / 8.0;
    options.ModuleWidth = data[4] % 6;
    options.ModuleHeight = data[5] % 17;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 6), qsizetype(size - 6));
    try {
        const TModuleMatrix matrix = TPDF417Encoder::Encode(bytes, options);
        if (matrix.Width() % 17 != 1 || matrix.Height() < 3 || matrix.Height() > 90)
            std::abort();
    } catch (const EBarcodeError&) {
    }
    try {
        TBarcodePDF417 symbol;
        symbol.SetErrorCorrection(options.ErrorCorrection);
        symbol.SetCompactionMode(options.CompactionMode);
        symbol.SetColumns(options.Columns);
        symbol.SetRows(options.Rows);
        symbol.SetAspectRatio(options.AspectRatio);
        symbol.SetText(QString::fromLatin1(bytes));
    } catch (const EBarcodeError&) {
    }
    return 0;
}
