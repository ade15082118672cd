#pragma once

#include "symbols/Encoding.h"

// EAN-8, EAN-13, UPC-A, UPC-E (number systems 0 and 1) and the 2- and 5-digit
// add-on symbols: one shared set of digit patterns, differing in their guards,
// their parity rules and how the text is padded and check-summed.
class TEanUpcEncoder {
public:
    // Throws EBarcodeError for a text that is not all digits, and for an EAN-8
    // or EAN-13 text of the wrong length.
    static TEncodeResult Encode(const TEncodeInput& input);
};
