#pragma once

#include "symbols/Encoding.h"

// Code 93 and its full ASCII form. Inside the encoder the four shift characters
// ($), (%), (/) and (+) are written "[", "]", "{" and "}".
class TCode93Encoder {
public:
    static TEncodeResult Encode(const TEncodeInput& input);
};
