#pragma once

#include "symbols/Encoding.h"

// Interleaved, Industrial and Matrix 2 of 5: numeric symbologies built from the
// same five-element wide/narrow digit patterns.
class TTwoOfFiveEncoder {
public:
    static TEncodeResult Encode(const TEncodeInput& input);
};
