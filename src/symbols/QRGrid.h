#pragma once

#include "symbols/QREncoder.h"

#include <array>
#include <cstdint>

// The module grid of a QR Code symbol while it is built: the function
// patterns (finders, timing, alignment, version information and the reserved
// format areas) and the codewords laid around them. Each cell holds kDark and,
// for function patterns, kFunction, which the masks leave alone.
class TQRGrid {
public:
    static constexpr uint8_t kDark = 1;
    static constexpr uint8_t kFunction = 2;

    // Clears side x side cells and draws the function patterns of the version.
    TQRGrid(int version, uint8_t* cells);

    // Lays the codewords in the two-module-wide zigzag from the bottom right,
    // skipping the vertical timing column; remainder bits stay light.
    void Place(const uint8_t* codewords, int count);

    // Writes the alignment pattern centres of a version into out (at most 7)
    // and returns their count.
    static int AlignmentCentres(int version, int* out);

    // Hands every module of the format information of a level and mask to
    // set(row, col, dark), in a symbol of n x n modules.
    template <class F> static void ForEachFormatModule(int n, TQRErrorLevels level, int mask, F set) {
        const int info = FormatInfo(level, mask);
        auto put = [&](int row, int col, int bit) { set(row, col, ((info >> bit) & 1) != 0); };
        for (int i = 0; i < 6; ++i)
            put(i, 8, i);
        put(7, 8, 6);
        put(8, 8, 7);
        put(8, 7, 8);
        for (int i = 9; i < 15; ++i)
            put(8, 14 - i, i);
        for (int i = 0; i < 8; ++i)
            put(8, n - 1 - i, i);
        for (int i = 8; i < 15; ++i)
            put(n - 15 + i, 8, i);
    }

private:
    // The 15 format bits of a level and mask, BCH-protected and masked.
    static int FormatInfo(TQRErrorLevels level, int mask);

    void SetFunction(int row, int col, bool dark) {
        FCells[row * FSide + col] = uint8_t(kFunction | (dark ? kDark : 0));
    }
    void Finder(int top, int left);
    void Alignment(int row, int col);

    int FSide;
    uint8_t* FCells;
};
