#include "symbols/QREncoder.h"

#include "symbols/BarcodeError.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

using TBlocks = TQREncoder::TBlocks;

// Error-correction blocks per version (row) and level L, M, Q, H (column).
constexpr std::array<std::array<TBlocks, 4>, 40> kBlocks = {{
    {{{7, 1, 19, 0}, {10, 1, 16, 0}, {13, 1, 13, 0}, {17, 1, 9, 0}}},           // 1
    {{{10, 1, 34, 0}, {16, 1, 28, 0}, {22, 1, 22, 0}, {28, 1, 16, 0}}},         // 2
    {{{15, 1, 55, 0}, {26, 1, 44, 0}, {18, 2, 17, 0}, {22, 2, 13, 0}}},         // 3
    {{{20, 1, 80, 0}, {18, 2, 32, 0}, {26, 2, 24, 0}, {16, 4, 9, 0}}},          // 4
    {{{26, 1, 108, 0}, {24, 2, 43, 0}, {18, 2, 15, 2}, {22, 2, 11, 2}}},        // 5
    {{{18, 2, 68, 0}, {16, 4, 27, 0}, {24, 4, 19, 0}, {28, 4, 15, 0}}},         // 6
    {{{20, 2, 78, 0}, {18, 4, 31, 0}, {18, 2, 14, 4}, {26, 4, 13, 1}}},         // 7
    {{{24, 2, 97, 0}, {22, 2, 38, 2}, {22, 4, 18, 2}, {26, 4, 14, 2}}},         // 8
    {{{30, 2, 116, 0}, {22, 3, 36, 2}, {20, 4, 16, 4}, {24, 4, 12, 4}}},        // 9
    {{{18, 2, 68, 2}, {26, 4, 43, 1}, {24, 6, 19, 2}, {28, 6, 15, 2}}},         // 10
    {{{20, 4, 81, 0}, {30, 1, 50, 4}, {28, 4, 22, 4}, {24, 3, 12, 8}}},         // 11
    {{{24, 2, 92, 2}, {22, 6, 36, 2}, {26, 4, 20, 6}, {28, 7, 14, 4}}},         // 12
    {{{26, 4, 107, 0}, {22, 8, 37, 1}, {24, 8, 20, 4}, {22, 12, 11, 4}}},       // 13
    {{{30, 3, 115, 1}, {24, 4, 40, 5}, {20, 11, 16, 5}, {24, 11, 12, 5}}},      // 14
    {{{22, 5, 87, 1}, {24, 5, 41, 5}, {30, 5, 24, 7}, {24, 11, 12, 7}}},        // 15
    {{{24, 5, 98, 1}, {28, 7, 45, 3}, {24, 15, 19, 2}, {30, 3, 15, 13}}},       // 16
    {{{28, 1, 107, 5}, {28, 10, 46, 1}, {28, 1, 22, 15}, {28, 2, 14, 17}}},     // 17
    {{{30, 5, 120, 1}, {26, 9, 43, 4}, {28, 17, 22, 1}, {28, 2, 14, 19}}},      // 18
    {{{28, 3, 113, 4}, {26, 3, 44, 11}, {26, 17, 21, 4}, {26, 9, 13, 16}}},     // 19
    {{{28, 3, 107, 5}, {26, 3, 41, 13}, {30, 15, 24, 5}, {28, 15, 15, 10}}},    // 20
    {{{28, 4, 116, 4}, {26, 17, 42, 0}, {28, 17, 22, 6}, {30, 19, 16, 6}}},     // 21
    {{{28, 2, 111, 7}, {28, 17, 46, 0}, {30, 7, 24, 16}, {24, 34, 13, 0}}},     // 22
    {{{30, 4, 121, 5}, {28, 4, 47, 14}, {30, 11, 24, 14}, {30, 16, 15, 14}}},   // 23
    {{{30, 6, 117, 4}, {28, 6, 45, 14}, {30, 11, 24, 16}, {30, 30, 16, 2}}},    // 24
    {{{26, 8, 106, 4}, {28, 8, 47, 13}, {30, 7, 24, 22}, {30, 22, 15, 13}}},    // 25
    {{{28, 10, 114, 2}, {28, 19, 46, 4}, {28, 28, 22, 6}, {30, 33, 16, 4}}},    // 26
    {{{30, 8, 122, 4}, {28, 22, 45, 3}, {30, 8, 23, 26}, {30, 12, 15, 28}}},    // 27
    {{{30, 3, 117, 10}, {28, 3, 45, 23}, {30, 4, 24, 31}, {30, 11, 15, 31}}},   // 28
    {{{30, 7, 116, 7}, {28, 21, 45, 7}, {30, 1, 23, 37}, {30, 19, 15, 26}}},    // 29
    {{{30, 5, 115, 10}, {28, 19, 47, 10}, {30, 15, 24, 25}, {30, 23, 15, 25}}}, // 30
    {{{30, 13, 115, 3}, {28, 2, 46, 29}, {30, 42, 24, 1}, {30, 23, 15, 28}}},   // 31
    {{{30, 17, 115, 0}, {28, 10, 46, 23}, {30, 10, 24, 35}, {30, 19, 15, 35}}}, // 32
    {{{30, 17, 115, 1}, {28, 14, 46, 21}, {30, 29, 24, 19}, {30, 11, 15, 46}}}, // 33
    {{{30, 13, 115, 6}, {28, 14, 46, 23}, {30, 44, 24, 7}, {30, 59, 16, 1}}},   // 34
    {{{30, 12, 121, 7}, {28, 12, 47, 26}, {30, 39, 24, 14}, {30, 22, 15, 41}}}, // 35
    {{{30, 6, 121, 14}, {28, 6, 47, 34}, {30, 46, 24, 10}, {30, 2, 15, 64}}},   // 36
    {{{30, 17, 122, 4}, {28, 29, 46, 14}, {30, 49, 24, 10}, {30, 24, 15, 46}}}, // 37
    {{{30, 4, 122, 18}, {28, 13, 46, 32}, {30, 48, 24, 14}, {30, 42, 15, 32}}}, // 38
    {{{30, 20, 117, 4}, {28, 40, 47, 7}, {30, 43, 24, 22}, {30, 10, 15, 67}}},  // 39
    {{{30, 19, 118, 6}, {28, 18, 47, 31}, {30, 34, 24, 34}, {30, 20, 15, 61}}}, // 40
}};

struct TGaloisField {
    // Doubled so that a sum of two logarithms needs no reduction.
    std::array<uint8_t, 512> Exp{};
    std::array<uint8_t, 256> Log{};
};

constexpr TGaloisField MakeField() {
    TGaloisField f;
    int x = 1;
    for (int i = 0; i < 255; ++i) {
        f.Exp[i] = uint8_t(x);
        f.Log[x] = uint8_t(i);
        x <<= 1;
        if (x & 0x100)
            x ^= 0x11D;
    }
    for (int i = 255; i < 512; ++i)
        f.Exp[i] = f.Exp[i - 255];
    return f;
}

constexpr TGaloisField kGF = MakeField();

constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
    return (a == 0 || b == 0) ? 0 : kGF.Exp[kGF.Log[a] + kGF.Log[b]];
}

// Generator polynomials (x - a^0)...(x - a^(n-1)) for n up to 30, leading
// coefficient left out: Gen[n][0..n-1] from the highest power down.
struct TGenerators {
    std::array<std::array<uint8_t, 30>, 31> Gen{};
};

constexpr TGenerators MakeGenerators() {
    TGenerators g;
    for (int n = 1; n <= 30; ++n) {
        std::array<uint8_t, 31> p{};
        p[0] = 1;
        for (int i = 0; i < n; ++i) {
            const uint8_t root = kGF.Exp[i];
            for (int j = i + 1; j >= 1; --j)
                p[j] = uint8_t(p[j] ^ Multiply(p[j - 1], root));
        }
        for (int j = 0; j < n; ++j)
            g.Gen[n][j] = p[j + 1];
    }
    return g;
}

constexpr TGenerators kGenerators = MakeGenerators();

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
            const int data = (levelBits[l] << 3) | m;
            t[l][m] = uint16_t(((data << 10) | BchRemainder(data, 0x537, 10, 5)) ^ 0x5412);
        }
    return t;
}

constexpr auto kFormatInfo = MakeFormatInfo();

constexpr int VersionInfo(int version) {
    return (version << 12) | BchRemainder(version, 0x1F25, 12, 6);
}

int CountBits(TQRMode mode, int version) {
    const int band = version <= 9 ? 0 : (version <= 26 ? 1 : 2);
    switch (mode) {
    case TQRMode::Numeric:
        return 10 + 2 * band;
    case TQRMode::Alphanumeric:
        return 9 + 2 * band;
    case TQRMode::Kanji:
        return 8 + 2 * band;
    default:
        return band == 0 ? 8 : 16;
    }
}

int ModeIndicator(TQRMode mode) {
    switch (mode) {
    case TQRMode::Numeric:
        return 1;
    case TQRMode::Alphanumeric:
        return 2;
    case TQRMode::Kanji:
        return 8;
    default:
        return 4;
    }
}

// The alphanumeric value of a byte, or -1.
int AlphanumericValue(uint8_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    switch (c) {
    case ' ':
        return 36;
    case '$':
        return 37;
    case '%':
        return 38;
    case '*':
        return 39;
    case '+':
        return 40;
    case '-':
        return 41;
    case '.':
        return 42;
    case '/':
        return 43;
    case ':':
        return 44;
    default:
        return -1;
    }
}

bool IsShiftJisLead(uint8_t c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The 13-bit Kanji value of a Shift JIS pair, or -1 outside the two ranges.
int KanjiValue(uint8_t high, uint8_t low) {
    const int code = (high << 8) | low;
    int sub;
    if (code >= 0x8140 && code <= 0x9FFC)
        sub = code - 0x8140;
    else if (code >= 0xE040 && code <= 0xEBBF)
        sub = code - 0xC140;
    else
        return -1;
    if (low < 0x40 || low == 0x7F || low > 0xFC)
        return -1;
    return (sub >> 8) * 0xC0 + (sub & 0xFF);
}

struct TSegment {
    TQRMode Mode;
    int Begin, Length; // in bytes of the data
    int Count;         // characters
};

int SegmentBits(const TSegment& s, int version) {
    int bits = 4 + CountBits(s.Mode, version);
    switch (s.Mode) {
    case TQRMode::Numeric:
        bits += 10 * (s.Count / 3) + (s.Count % 3 == 1 ? 4 : (s.Count % 3 == 2 ? 7 : 0));
        break;
    case TQRMode::Alphanumeric:
        bits += 11 * (s.Count / 2) + 6 * (s.Count % 2);
        break;
    case TQRMode::Kanji:
        bits += 13 * s.Count;
        break;
    default:
        bits += 8 * s.Count;
        break;
    }
    return bits;
}

std::vector<TSegment> Segment(const uint8_t* data, int size, TQRMode mode) {
    std::vector<TSegment> segments;
    if (mode == TQRMode::Auto) {
        bool digits = true, alphanumeric = true;
        for (int i = 0; i < size; ++i) {
            digits = digits && data[i] >= '0' && data[i] <= '9';
            alphanumeric = alphanumeric && AlphanumericValue(data[i]) >= 0;
        }
        mode = digits ? TQRMode::Numeric : (alphanumeric ? TQRMode::Alphanumeric : TQRMode::Byte);
    }
    if (mode != TQRMode::Kanji) {
        for (int i = 0; i < size; ++i)
            if ((mode == TQRMode::Numeric && (data[i] < '0' || data[i] > '9')) ||
                (mode == TQRMode::Alphanumeric && AlphanumericValue(data[i]) < 0))
                throw EBarcodeError("Invalid character for the QR Code mode");
        segments.push_back({mode, 0, size, size});
        return segments;
    }
    // Kanji pairs go into Kanji segments; whatever Shift JIS gave outside the
    // Kanji ranges (ASCII, half-width katakana, other double-byte codes) into
    // byte segments, so that no character is lost.
    for (int i = 0; i < size;) {
        int step = 1;
        TQRMode m = TQRMode::Byte;
        if (IsShiftJisLead(data[i]) && i + 1 < size) {
            step = 2;
            if (KanjiValue(data[i], data[i + 1]) >= 0)
                m = TQRMode::Kanji;
        }
        const int chars = m == TQRMode::Kanji ? 1 : step;
        if (!segments.empty() && segments.back().Mode == m) {
            segments.back().Length += step;
            segments.back().Count += chars;
        } else {
            segments.push_back({m, i, step, chars});
        }
        i += step;
    }
    return segments;
}

class TBitWriter {
public:
    explicit TBitWriter(uint8_t* bytes) : FBytes(bytes) {}
    void Put(int value, int bits) {
        for (int b = bits - 1; b >= 0; --b) {
            if ((value >> b) & 1)
                FBytes[FLength >> 3] |= uint8_t(0x80 >> (FLength & 7));
            ++FLength;
        }
    }
    int Length() const { return FLength; }

private:
    uint8_t* FBytes;
    int FLength = 0;
};

void ReedSolomon(const uint8_t* data, int size, int ecCount, uint8_t* ec) {
    const auto& gen = kGenerators.Gen[ecCount];
    std::array<int, 30> genLog{};
    for (int i = 0; i < ecCount; ++i)
        genLog[i] = gen[i] ? kGF.Log[gen[i]] : -1;
    std::memset(ec, 0, size_t(ecCount));
    for (int i = 0; i < size; ++i) {
        const uint8_t factor = data[i] ^ ec[0];
        std::memmove(ec, ec + 1, size_t(ecCount - 1));
        ec[ecCount - 1] = 0;
        if (factor == 0)
            continue;
        const int lf = kGF.Log[factor];
        for (int j = 0; j < ecCount; ++j)
            if (genLog[j] >= 0)
                ec[j] ^= kGF.Exp[lf + genLog[j]];
    }
}

int AlignmentCentresInto(int version, int* out) {
    if (version < 2)
        return 0;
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

// Module cells: bit 0 dark, bit 1 part of a function pattern (never masked).
constexpr uint8_t kDark = 1;
constexpr uint8_t kFunction = 2;

class TGrid {
public:
    TGrid(int side, uint8_t* cells) : FSide(side), FCells(cells) {
        std::memset(cells, 0, size_t(side * side));
    }
    void SetFunction(int row, int col, bool dark) {
        FCells[row * FSide + col] = uint8_t(kFunction | (dark ? kDark : 0));
    }
    bool IsFunction(int row, int col) const { return FCells[row * FSide + col] & kFunction; }

    void Build(int version) {
        const int n = FSide;
        for (int i = 8; i < n - 8; ++i) {
            SetFunction(6, i, i % 2 == 0);
            SetFunction(i, 6, i % 2 == 0);
        }
        Finder(0, 0);
        Finder(0, n - 7);
        Finder(n - 7, 0);
        int centres[7];
        const int count = AlignmentCentresInto(version, centres);
        for (int a = 0; a < count; ++a)
            for (int b = 0; b < count; ++b) {
                const bool nearFinder =
                    (a == 0 && b == 0) || (a == 0 && b == count - 1) || (a == count - 1 && b == 0);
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
                SetFunction(i / 3, n - 11 + i % 3, dark);
                SetFunction(n - 11 + i % 3, i / 3, dark);
            }
        }
    }

    // Lays the codewords in the two-module-wide zigzag from the bottom right,
    // skipping the vertical timing column; remainder bits stay light.
    void Place(const uint8_t* codewords, int count) {
        const int n = FSide;
        const int totalBits = count * 8;
        int bit = 0;
        bool upward = true;
        for (int right = n - 1; right >= 1; right -= 2) {
            if (right == 6)
                right = 5;
            for (int k = 0; k < n; ++k) {
                const int row = upward ? n - 1 - k : k;
                for (int col = right; col >= right - 1; --col) {
                    uint8_t& cell = FCells[row * n + col];
                    if (cell & kFunction)
                        continue;
                    if (bit < totalBits && ((codewords[bit >> 3] >> (7 - (bit & 7))) & 1))
                        cell = kDark;
                    ++bit;
                }
            }
            upward = !upward;
        }
    }

private:
    void Finder(int top, int left) {
        for (int dr = -4; dr <= 4; ++dr)
            for (int dc = -4; dc <= 4; ++dc) {
                const int r = top + 3 + dr, c = left + 3 + dc;
                if (r < 0 || c < 0 || r >= FSide || c >= FSide)
                    continue;
                const int dist = std::max(std::abs(dr), std::abs(dc));
                SetFunction(r, c, dist != 2 && dist != 4);
            }
    }
    void Alignment(int row, int col) {
        for (int dr = -2; dr <= 2; ++dr)
            for (int dc = -2; dc <= 2; ++dc)
                SetFunction(row + dr, col + dc, std::max(std::abs(dr), std::abs(dc)) != 1);
    }

    int FSide;
    uint8_t* FCells;
};

template <int M> inline bool MaskBit(int r, int c) {
    if constexpr (M == 0)
        return (r + c) % 2 == 0;
    else if constexpr (M == 1)
        return r % 2 == 0;
    else if constexpr (M == 2)
        return c % 3 == 0;
    else if constexpr (M == 3)
        return (r + c) % 3 == 0;
    else if constexpr (M == 4)
        return (r / 2 + c / 3) % 2 == 0;
    else if constexpr (M == 5)
        return (r * c) % 2 + (r * c) % 3 == 0;
    else if constexpr (M == 6)
        return ((r * c) % 2 + (r * c) % 3) % 2 == 0;
    else
        return ((r + c) % 2 + (r * c) % 3) % 2 == 0;
}

// Hands every module of the format information to set(row, col, dark).
template <class F> void ForEachFormatModule(int n, TQRErrorLevels level, int mask, F set) {
    const int info = kFormatInfo[level][mask];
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

template <int M> void ApplyMaskT(const uint8_t* cells, uint8_t* out, int n) {
    for (int r = 0; r < n; ++r) {
        const uint8_t* in = cells + r * n;
        uint8_t* o = out + r * n;
        for (int c = 0; c < n; ++c)
            o[c] = uint8_t((in[c] & kDark) ^ (!(in[c] & kFunction) && MaskBit<M>(r, c)));
    }
}

// Writes 0/1 modules: the grid with the mask applied and its format bits.
void ApplyMask(const uint8_t* cells, uint8_t* out, int n, int mask, TQRErrorLevels level) {
    switch (mask) {
    case 0:
        ApplyMaskT<0>(cells, out, n);
        break;
    case 1:
        ApplyMaskT<1>(cells, out, n);
        break;
    case 2:
        ApplyMaskT<2>(cells, out, n);
        break;
    case 3:
        ApplyMaskT<3>(cells, out, n);
        break;
    case 4:
        ApplyMaskT<4>(cells, out, n);
        break;
    case 5:
        ApplyMaskT<5>(cells, out, n);
        break;
    case 6:
        ApplyMaskT<6>(cells, out, n);
        break;
    default:
        ApplyMaskT<7>(cells, out, n);
        break;
    }
    ForEachFormatModule(n, level, mask,
                        [&](int row, int col, bool dark) { out[row * n + col] = uint8_t(dark); });
}

// Runs of five or more and finder look-alikes along one row or column. The
// 11-module windows find 1011101 with four light modules after or before it;
// the 15-module window takes back the second count of a look-alike that has
// both.
int LinePenalty(const uint8_t* p, int step, int n) {
    // Written without data-dependent branches: module values are close to
    // random, so branches on them would mispredict half the time, and this
    // runs for every line of every mask.
    int score = 0, run = 0;
    int previous = 2;
    uint32_t window = 0;
    for (int i = 0; i < n; ++i) {
        const int b = p[i * step];
        const int same = b == previous;
        score += (1 - same) * (run >= 5) * (run - 2);
        run = same * run + 1;
        previous = b;
        window = (window << 1) | uint32_t(b);
        const uint32_t w11 = window & 0x7FF;
        const int countable = i >= 10;
        score += 40 * countable * ((w11 == 0x5D0) | (w11 == 0x05D));
        score -= 40 * (i >= 14) * ((window & 0x7FFF) == 0x5D0);
    }
    score += (run >= 5) * (run - 2);
    return score;
}

// The same rules with every line packed into a word, bit j for module j:
// each rule becomes a few shifts and a population count per line. Symbols up
// to version 11 (61 modules) fit.
constexpr int PackedLimit = 64;

// Set bits of a word, without relying on a population-count instruction the
// processor may lack.
inline int Ones(uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((v * 0x0101010101010101ull) >> 56);
}

// The low count bits.
inline uint64_t Low(int count) {
    return count <= 0 ? 0 : ~uint64_t(0) >> (64 - count);
}

int PackedLinePenalty(uint64_t line, int n) {
    // Bit j of same: modules j and j + 1 match; of five: j to j + 4 all match.
    const uint64_t same = ~(line ^ (line >> 1));
    const uint64_t five = same & (same >> 1) & (same >> 2) & (same >> 3) & Low(n - 4);
    // A run of L >= 5 has L - 4 starts of five and scores L - 2.
    int score = Ones(five) + 2 * Ones(five & ~(five << 1));
    // Starts of 1011101, and of four light modules.
    const uint64_t finder = line & ~(line >> 1) & (line >> 2) & (line >> 3) & (line >> 4) & ~(line >> 5) &
                            (line >> 6) & Low(n - 6);
    const uint64_t light = ~(line | (line >> 1) | (line >> 2) | (line >> 3)) & Low(n - 3);
    const uint64_t after = finder & (light >> 7);  // 1011101 0000
    const uint64_t before = light & (finder >> 4); // 0000 1011101
    const uint64_t both = before & (light >> 11);  // 0000 1011101 0000
    score += 40 * (Ones(after) + Ones(before) - Ones(both));
    return score;
}

// The penalty of a symbol given as words, by row and by column.
int PackedPenalty(const uint64_t* rows, const uint64_t* columns, int n) {
    int score = 0, dark = 0;
    for (int i = 0; i < n; ++i) {
        score += PackedLinePenalty(rows[i], n) + PackedLinePenalty(columns[i], n);
        dark += Ones(rows[i]);
    }
    const uint64_t inner = Low(n - 1);
    for (int r = 0; r + 1 < n; ++r) {
        const uint64_t a = rows[r], b = rows[r + 1];
        score += 3 * Ones(~(a ^ (a >> 1)) & ~(a ^ b) & ~(a ^ (b >> 1)) & inner);
    }
    const int total = n * n;
    if (4 * dark > 3 * total || 4 * dark < total)
        score += 1;
    return score;
}

int PackedPenalty(const uint8_t* m, int n) {
    uint64_t rows[PackedLimit] = {}, columns[PackedLimit] = {};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const uint64_t dark = m[r * n + c] & 1u;
            rows[r] |= dark << c;
            columns[c] |= dark << r;
        }
    return PackedPenalty(rows, columns, n);
}

bool MaskBitAt(int mask, int r, int c) {
    switch (mask) {
    case 0:
        return MaskBit<0>(r, c);
    case 1:
        return MaskBit<1>(r, c);
    case 2:
        return MaskBit<2>(r, c);
    case 3:
        return MaskBit<3>(r, c);
    case 4:
        return MaskBit<4>(r, c);
    case 5:
        return MaskBit<5>(r, c);
    case 6:
        return MaskBit<6>(r, c);
    default:
        return MaskBit<7>(r, c);
    }
}

// Every mask repeats every 12 rows and every 12 columns: one word for each of
// the 12 rows (bit c for column c), and for each of the 12 columns (bit r).
struct TMaskWords {
    uint64_t rows[8][12];
    uint64_t columns[8][12];
};

const TMaskWords& MaskWords() {
    static const TMaskWords words = [] {
        TMaskWords w{};
        for (int mask = 0; mask < 8; ++mask)
            for (int phase = 0; phase < 12; ++phase)
                for (int i = 0; i < PackedLimit; ++i) {
                    w.rows[mask][phase] |= uint64_t(MaskBitAt(mask, phase, i)) << i;
                    w.columns[mask][phase] |= uint64_t(MaskBitAt(mask, i, phase)) << i;
                }
        return w;
    }();
    return words;
}

// The mask with the lowest penalty, the lower number on a tie, scored on
// words: the grid is packed once and each mask is applied a word at a time.
int BestMaskPacked(const uint8_t* cells, int n, TQRErrorLevels level) {
    uint64_t darkRows[PackedLimit] = {}, darkColumns[PackedLimit] = {};
    uint64_t dataRows[PackedLimit] = {}, dataColumns[PackedLimit] = {};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const uint8_t cell = cells[r * n + c];
            const uint64_t dark = cell & kDark, data = (cell & kFunction) ? 0 : 1;
            darkRows[r] |= dark << c;
            darkColumns[c] |= dark << r;
            dataRows[r] |= data << c;
            dataColumns[c] |= data << r;
        }
    const TMaskWords& words = MaskWords();
    int best = 0, bestScore = 0;
    for (int mask = 0; mask < 8; ++mask) {
        uint64_t rows[PackedLimit], columns[PackedLimit];
        for (int i = 0; i < n; ++i) {
            rows[i] = darkRows[i] ^ (words.rows[mask][i % 12] & dataRows[i]);
            columns[i] = darkColumns[i] ^ (words.columns[mask][i % 12] & dataColumns[i]);
        }
        ForEachFormatModule(n, level, mask, [&](int row, int col, bool dark) {
            rows[row] = (rows[row] & ~(uint64_t(1) << col)) | (uint64_t(dark) << col);
            columns[col] = (columns[col] & ~(uint64_t(1) << row)) | (uint64_t(dark) << row);
        });
        const int score = PackedPenalty(rows, columns, n);
        if (mask == 0 || score < bestScore) {
            bestScore = score;
            best = mask;
        }
    }
    return best;
}

int PenaltyOf(const uint8_t* m, int n) {
    if (n >= 15 && n <= PackedLimit)
        return PackedPenalty(m, n);
    int score = 0;
    for (int i = 0; i < n; ++i)
        score += LinePenalty(m + i * n, 1, n) + LinePenalty(m + i, n, n);
    int blocks = 0, dark = 0;
    for (int r = 0; r < n - 1; ++r) {
        const uint8_t* a = m + r * n;
        const uint8_t* b = a + n;
        for (int c = 0; c < n - 1; ++c)
            blocks += ((a[c] ^ a[c + 1]) | (a[c] ^ b[c]) | (a[c] ^ b[c + 1])) == 0;
        for (int c = 0; c < n; ++c)
            dark += a[c];
    }
    score += 3 * blocks;
    for (int c = 0; c < n; ++c)
        dark += m[(n - 1) * n + c];
    const int total = n * n;
    if (4 * dark > 3 * total || 4 * dark < total)
        score += 1;
    return score;
}

} // namespace

TQREncoder::TBlocks TQREncoder::Blocks(int version, TQRErrorLevels level) {
    return kBlocks[size_t(version - 1)][level];
}

int TQREncoder::DataCodewords(int version, TQRErrorLevels level) {
    const TBlocks& b = kBlocks[size_t(version - 1)][level];
    return b.Group1Blocks * b.Group1Data + b.Group2Blocks * (b.Group1Data + 1);
}

std::vector<int> TQREncoder::AlignmentCentres(int version) {
    int centres[7];
    return std::vector<int>(centres, centres + AlignmentCentresInto(version, centres));
}

int TQREncoder::Penalty(const TModuleMatrix& symbol) {
    const int n = symbol.Width();
    std::vector<uint8_t> m(size_t(n * n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            m[size_t(r * n + c)] = symbol.Get(c, r);
    return PenaltyOf(m.data(), n);
}

TModuleMatrix TQREncoder::Encode(const QByteArray& data, const TQROptions& options) {
    if (data.isEmpty())
        throw EBarcodeError("QR Code: no data to encode");
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    const std::vector<TSegment> segments = Segment(bytes, int(data.size()), options.Mode);
    const TQRErrorLevels level = TQRErrorLevels(options.ErrorLevel & 3);

    int version = 0;
    for (int v = 1; v <= 40 && version == 0; ++v) {
        int bits = 0;
        bool countsFit = true;
        for (const TSegment& s : segments) {
            bits += SegmentBits(s, v);
            countsFit = countsFit && s.Count < (1 << CountBits(s.Mode, v));
        }
        if (countsFit && bits <= DataCodewords(v, level) * 8)
            version = v;
    }
    if (version == 0)
        throw EBarcodeError("QR Code: text too long for the error correction level");

    const TBlocks blocks = kBlocks[size_t(version - 1)][level];
    const int capacity = DataCodewords(version, level);
    const int blockCount = blocks.Group1Blocks + blocks.Group2Blocks;
    const int total = capacity + blockCount * blocks.EcPerBlock;
    // One buffer for the data codewords, the error correction of every block
    // and the interleaved result.
    std::vector<uint8_t> buffer(size_t(capacity + blockCount * blocks.EcPerBlock + total), 0);
    uint8_t* codewords = buffer.data();
    uint8_t* ec = codewords + capacity;
    uint8_t* interleaved = ec + blockCount * blocks.EcPerBlock;

    TBitWriter writer(codewords);
    for (const TSegment& s : segments) {
        writer.Put(ModeIndicator(s.Mode), 4);
        writer.Put(s.Count, CountBits(s.Mode, version));
        const uint8_t* p = bytes + s.Begin;
        switch (s.Mode) {
        case TQRMode::Numeric:
            for (int i = 0; i < s.Count; i += 3) {
                const int left = std::min(3, s.Count - i);
                int value = 0;
                for (int k = 0; k < left; ++k)
                    value = value * 10 + (p[i + k] - '0');
                writer.Put(value, left == 3 ? 10 : (left == 2 ? 7 : 4));
            }
            break;
        case TQRMode::Alphanumeric:
            for (int i = 0; i + 1 < s.Count; i += 2)
                writer.Put(AlphanumericValue(p[i]) * 45 + AlphanumericValue(p[i + 1]), 11);
            if (s.Count % 2)
                writer.Put(AlphanumericValue(p[s.Count - 1]), 6);
            break;
        case TQRMode::Kanji:
            for (int i = 0; i < s.Length; i += 2)
                writer.Put(KanjiValue(p[i], p[i + 1]), 13);
            break;
        default:
            for (int i = 0; i < s.Length; ++i)
                writer.Put(p[i], 8);
            break;
        }
    }
    writer.Put(0, std::min(4, capacity * 8 - writer.Length()));
    writer.Put(0, (8 - writer.Length() % 8) % 8);
    for (int i = writer.Length() / 8, pad = 0; i < capacity; ++i, pad ^= 1)
        codewords[i] = pad ? 0x11 : 0xEC;

    int out = 0;
    const int longest = blocks.Group1Data + (blocks.Group2Blocks ? 1 : 0);
    for (int b = 0, offset = 0; b < blockCount; ++b) {
        const int size = blocks.Group1Data + (b >= blocks.Group1Blocks ? 1 : 0);
        ReedSolomon(codewords + offset, size, blocks.EcPerBlock, ec + b * blocks.EcPerBlock);
        offset += size;
    }
    for (int i = 0; i < longest; ++i)
        for (int b = 0, offset = 0; b < blockCount; ++b) {
            const int size = blocks.Group1Data + (b >= blocks.Group1Blocks ? 1 : 0);
            if (i < size)
                interleaved[out++] = codewords[offset + i];
            offset += size;
        }
    for (int i = 0; i < blocks.EcPerBlock; ++i)
        for (int b = 0; b < blockCount; ++b)
            interleaved[out++] = ec[b * blocks.EcPerBlock + i];

    const int n = 17 + 4 * version;
    std::vector<uint8_t> cells(size_t(3 * n * n));
    uint8_t* candidate = cells.data() + n * n;
    uint8_t* best = candidate + n * n;
    TGrid grid(n, cells.data());
    grid.Build(version);
    grid.Place(interleaved, total);

    if (options.Mask >= 0 && options.Mask < 8) {
        ApplyMask(cells.data(), best, n, options.Mask, level);
    } else if (n <= PackedLimit) {
        ApplyMask(cells.data(), best, n, BestMaskPacked(cells.data(), n, level), level);
    } else {
        int bestScore = 0;
        for (int mask = 0; mask < 8; ++mask) {
            ApplyMask(cells.data(), candidate, n, mask, level);
            const int score = PenaltyOf(candidate, n);
            // Strictly lower only: on a tie the lower mask number stays.
            if (mask == 0 || score < bestScore) {
                bestScore = score;
                std::swap(candidate, best);
            }
        }
    }

    const int quiet = std::clamp(options.QuietZone, 0, 100);
    TModuleMatrix result(n + 2 * quiet, n + 2 * quiet);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (best[r * n + c])
                result.Set(c + quiet, r + quiet, true);
    return result;
}
