/*
 * Draws the function patterns of a QR Code grid and places codeword bits in the cells left over,
 * with the BCH-coded format and version information computed at compile time. The constructor must
 * run before Place, which skips every cell the constructor flagged as function.
 */
#include "symbols/QRGrid.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// GF(2) polynomial division: the value is shifted up by the degree and each set bit from the top
// down is cleared by XOR with the aligned generator. Value 1, generator 0b111, degree 2: v =
// 0b100, XOR gives remainder 0b011.
constexpr int BchRemainder(int value, int generator, int generatorDegree, int valueBits) {
    int v = value << generatorDegree;
    for (int bit = valueBits + generatorDegree - 1; bit >= generatorDegree; --bit)
        if (v & (1 << bit))
            v ^= generator << (bit - generatorDegree);
    return v;
}

// Format information per level (index L, M, Q, H) and mask, masked as the
// standard prescribes; the level bits are L 01, M 00, Q 11, H 10.
constexpr std::array<std::array<uint16_t, 8>, 4> MakeFormatInfo() {
    constexpr int levelBits[4] = {1, 0, 3, 2};
    std::array<std::array<uint16_t, 8>, 4> t{};
    for (int l = 0; l < 4; ++l)
        for (int m = 0; m < 8; ++m) {
            // Five data bits, level above mask, sit over the ten remainder bits in a 15-bit word.
            const int data = (levelBits[l] << 3) | m;
            t[l][m] = uint16_t(((data << 10) | BchRemainder(data, 0x537, 10, 5)) ^ 0x5412);
        }
    return t;
}

constexpr auto kFormatInfo = MakeFormatInfo();

constexpr int VersionInfo(int version) {
    // Six version bits over twelve remainder bits: the 18 bits drawn from version 7 on.
    return (version << 12) | BchRemainder(version, 0x1F25, 12, 6);
}

} // namespace

int TQRGrid::FormatInfo(TQRErrorLevels level, int mask) {
    return kFormatInfo[level][mask];
}

int TQRGrid::AlignmentCentres(int version, int* out) {
    if (version < 2)
        return 0;
    // Version 7: count 3, step (28 + 6 + 1) / 4 * 2 = 16, last 38, so centres 6, 22, 38.
    const int count = version / 7 + 2;
    // Centres are evenly spaced back from the last one by an even step; the
    // standard's one irregular spacing is version 32's.
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    const int last = 17 + 4 * version - 7;
    out[0] = 6;
    for (int i = count - 1; i >= 1; --i)
        out[i] = last - (count - 1 - i) * step;
    return count;
}

TQRGrid::TQRGrid(int version, uint8_t* cells) : FSide(17 + 4 * version), FCells(cells) {
    const int n = FSide;
    // Zeroing leaves data cells light and unflagged, which Place relies on for remainder bits.
    std::memset(cells, 0, size_t(n * n));
    // Timing on row and column 6 runs between the finders, dark on even indices.
    for (int i = 8; i < n - 8; ++i) {
        SetFunction(6, i, i % 2 == 0);
        SetFunction(i, 6, i % 2 == 0);
    }
    Finder(0, 0);
    Finder(0, n - 7);
    Finder(n - 7, 0);
    int centres[7];
    const int count = AlignmentCentres(version, centres);
    for (int a = 0; a < count; ++a)
        for (int b = 0; b < count; ++b) {
            const bool nearFinder =
                (a == 0 && b == 0) || (a == 0 && b == count - 1) || (a == count - 1 && b == 0);
            // Skips the three corner positions that would overlap finders.
            if (!nearFinder)
                Alignment(centres[a], centres[b]);
        }
    // Reserve the format areas; each mask writes its own bits there.
    for (int i = 0; i < 9; ++i)
        if (i != 6) {
            SetFunction(8, i, false);
            SetFunction(i, 8, false);
        }
    for (int i = 0; i < 8; ++i) {
        SetFunction(8, n - 1 - i, false);
        SetFunction(n - 1 - i, 8, false);
    }
    SetFunction(n - 8, 8, true);
    if (version >= 7) {
        const int info = VersionInfo(version);
        for (int i = 0; i < 18; ++i) {
            const bool dark = (info >> i) & 1;
            // Bit i goes to row i / 3, column n - 11 + i % 3, beside the upper right finder, and
            // transposed above the lower left one.
            SetFunction(i / 3, n - 11 + i % 3, dark);
            SetFunction(n - 11 + i % 3, i / 3, dark);
        }
    }
}

void TQRGrid::Place(const uint8_t* codewords, int count) {
    const int n = FSide;
    const int totalBits = count * 8;
    int bit = 0;
    bool upward = true;
    for (int right = n - 1; right >= 1; right -= 2) {
        // Column 6 is timing, so the pair after columns 8 and 7 is 5 and 4.
        if (right == 6)
            right = 5;
        for (int k = 0; k < n; ++k) {
            const int row = upward ? n - 1 - k : k;
            for (int col = right; col >= right - 1; --col) {
                uint8_t& cell = FCells[row * n + col];
                if (cell & kFunction)
                    continue;
                // Bits go most significant first; past the last codeword cells stay light.
                if (bit < totalBits && ((codewords[bit >> 3] >> (7 - (bit & 7))) & 1))
                    cell = kDark;
                ++bit;
            }
        }
        upward = !upward;
    }
}

void TQRGrid::Finder(int top, int left) {
    for (int dr = -4; dr <= 4; ++dr)
        for (int dc = -4; dc <= 4; ++dc) {
            const int r = top + 3 + dr, c = left + 3 + dc;
            if (r < 0 || c < 0 || r >= FSide || c >= FSide)
                continue;
            const int dist = std::max(std::abs(dr), std::abs(dc));
            // By ring distance from the centre: 0 and 1 dark, 2 light, 3 dark, 4 the light
            // separator, clipped at the edge.
            SetFunction(r, c, dist != 2 && dist != 4);
        }
}

// Dark centre, light ring at distance 1, dark ring at distance 2.
void TQRGrid::Alignment(int row, int col) {
    for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc)
            SetFunction(row + dr, col + dc, std::max(std::abs(dr), std::abs(dc)) != 1);
}
