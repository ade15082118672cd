#pragma once

#include "symbols/ModuleMatrix.h"

#include <QByteArray>
#include <cstdint>

// The encodation that carries the whole message; Auto tries each and keeps the shortest.
enum class DatamatrixEncoding : uint8_t {
    Auto = 0,
    Ascii = 1,
    C40 = 2,
    Txt = 3,
    Base256 = 4,
    X12 = 5,
    Edifact = 6,
};

// The ECC 200 sizes, rows x columns, in the order in which AutoSize tries them
// (by data capacity, the rectangles ahead of squares of equal capacity).
enum class DatamatrixSymbolSize : uint8_t {
    AutoSize = 0,
    Size10x10,
    Size12x12,
    Size8x18,
    Size14x14,
    Size8x32,
    Size16x16,
    Size12x26,
    Size18x18,
    Size20x20,
    Size12x36,
    Size22x22,
    Size16x36,
    Size24x24,
    Size26x26,
    Size16x48,
    Size32x32,
    Size36x36,
    Size40x40,
    Size44x44,
    Size48x48,
    Size52x52,
    Size64x64,
    Size72x72,
    Size80x80,
    Size88x88,
    Size96x96,
    Size104x104,
    Size120x120,
    Size132x132,
    Size144x144,
};

struct TDataMatrixOptions {
    DatamatrixSymbolSize SymbolSize = DatamatrixSymbolSize::AutoSize;
    DatamatrixEncoding Encoding = DatamatrixEncoding::Auto;
};

// One row of the ECC 200 size table. The region sizes include the finder and
// clock lines around each data region.
struct TDataMatrixSize {
    int Rows, Columns;
    int RegionRows, RegionColumns;
    int DataCodewords;
    int BlockDataCodewords; // of the first blocks; the last ones of 144 x 144 hold one fewer
    int BlockEccCodewords;
};

// Data Matrix ECC 200. The bytes come already converted from text; a text
// beginning with "&1;" starts with FNC1 (GS1) and every later "&1;" is the
// group separator.
class TDataMatrixEncoder {
public:
    static constexpr int SizeCount = 30;
    static constexpr int MaxDataCodewords = 1558;

    static TModuleMatrix Encode(const QByteArray& data, const TDataMatrixOptions& options);

    // The data codewords before padding: the encodation's output (with the
    // leading FNC1). Throws EBarcodeError when no encodation fits the largest
    // symbol.
    static QByteArray Codewords(const QByteArray& data, DatamatrixEncoding encoding);

    // size from 1 (Size10x10) to SizeCount.
    static const TDataMatrixSize& SizeInfo(DatamatrixSymbolSize size);
    static int BlockCount(DatamatrixSymbolSize size);
};
