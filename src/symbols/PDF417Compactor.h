#pragma once

#include "symbols/PDF417Encoder.h"

#include <cstdint>

// The data codewords of PDF417: the bytes cut into text, numeric and byte
// segments (or taken whole in a forced mode) and each segment compacted.
class TPDF417Compactor {
public:
    static constexpr const char* TooBig = "The text is too big.";

    // Writes the compacted bytes to codewords from position 1 (position 0 is
    // the length descriptor's) and returns the count with the descriptor.
    // Throws EBarcodeError TooBig past the data codewords the largest symbol
    // holds.
    static int Compact(const uint8_t* bytes, int size, PDF417CompactionMode mode, uint16_t* codewords);
};
