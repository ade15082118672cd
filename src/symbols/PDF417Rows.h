#pragma once

#include "symbols/ModuleMatrix.h"

#include <cstdint>

// The rows of a PDF417 symbol: start pattern, left row indicator, the data
// columns, right row indicator and stop pattern, each codeword drawn in the
// cluster of its row.
class TPDF417Rows {
public:
    // The 17 modules of a codeword in cluster 0, 1 or 2 (the standard's 0, 3
    // and 6), most significant bit first, 1 = bar.
    static uint32_t Pattern(int cluster, int codeword);

    // The matrix of a symbol: one matrix row per symbol row, the codewords
    // row by row without the row indicators, which follow from the rows,
    // columns and error-correction level.
    static TModuleMatrix Draw(const uint16_t* codewords, int columns, int rows, int level);
};
