#pragma once

#include "symbols/QREncoder.h"

#include <cstdint>

// The eight data masks of QR Code and the penalty that chooses among them.
// Symbols are n x n cells, row by row.
class TQRMasker {
public:
    // Writes the finished symbol's modules (0 or 1) to out: the grid's cells
    // (see TQRGrid) with a mask and its format information applied. The mask
    // is forcedMask when it is 0 to 7, otherwise the one with the lowest
    // penalty, the lower number on a tie.
    static void Mask(const uint8_t* cells, int n, TQRErrorLevels level, int forcedMask, uint8_t* out);

    // The penalty of a finished symbol of 0/1 modules.
    static int Penalty(const uint8_t* symbol, int n);
};
