// Drives the Data Matrix encoder with arbitrary sizes, encodations and bytes
// (GS1 separators included): every input either encodes or raises the
// encoder's error, and a symbol always has one of the standard's sizes.
#include "symbols/BarcodeError.h"
#include "symbols/DataMatrixEncoder.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    TDataMatrixOptions options;
    options.SymbolSize = DatamatrixSymbolSize(data[0] % (TDataMatrixEncoder::SizeCount + 1));
    options.Encoding = DatamatrixEncoding(data[1] % 7);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    try {
        const TModuleMatrix matrix = TDataMatrixEncoder::Encode(bytes, options);
        if (options.SymbolSize != DatamatrixSymbolSize::AutoSize) {
            const TDataMatrixSize& info = TDataMatrixEncoder::SizeInfo(options.SymbolSize);
            if (matrix.Width() != info.Columns || matrix.Height() != info.Rows)
                std::abort();
        }
    } catch (const EBarcodeError&) {
    }
    return 0;
}
