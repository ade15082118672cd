#pragma once

#include "symbols/Encoding.h"

// Code 128 and GS1-128, every start set and the automatic one. The text may
// carry control tokens "&" letter ";" (letter case-insensitive): A, B, C switch
// the code set, S shifts the next character between sets A and B, 1 to 4 are
// FNC1 to FNC4; "&FNC1;" is another spelling of "&1;". The human-readable text
// is the text without its FNC tokens.
class TCode128Encoder {
public:
    static TEncodeResult Encode(const TEncodeInput& input);
};
