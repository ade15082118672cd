#pragma once

#include "symbols/Encoding.h"

// POSTNET: five full or short bars per digit; no check digit is added.
class TPostNetEncoder {
public:
    static TEncodeResult Encode(const TEncodeInput& input);
};
