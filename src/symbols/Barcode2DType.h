#pragma once

#include <cstdint>

// The 2D symbologies, numbered as label files store them.
enum TBarcode2DType : uint8_t {
    bcCodePDF417 = 0,
    bcCodeDataMatrix = 1,
    bcCodeQR = 2,
};
