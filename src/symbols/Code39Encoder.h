#pragma once

#include "symbols/Encoding.h"

// Code 39 and its full ASCII form, which spells every 7-bit character with one
// or two Code 39 characters.
class TCode39Encoder {
public:
    static TEncodeResult Encode(const TEncodeInput& input);
};
