#pragma once

#include "symbols/Encoding.h"

// Codabar with start character A and stop character B.
class TCodabarEncoder {
public:
    // Throws EBarcodeError("Invalid Barcode") for a character outside the 20 of
    // Codabar.
    static TEncodeResult Encode(const TEncodeInput& input);
};
