#pragma once

#include "symbols/Encoding.h"

// MSI (modified Plessey): four bits per digit and a modulo 10 check digit of
// its own that is always added.
class TMsiEncoder {
public:
    static TEncodeResult Encode(const TEncodeInput& input);
    // The MSI check digit of a digit string: digits at odd positions from the
    // right doubled, the digits of all terms summed.
    static char CheckDigit(const QByteArray& digits);
};
