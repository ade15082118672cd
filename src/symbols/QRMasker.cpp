#include "symbols/QRMasker.h"

#include "symbols/QRGrid.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr uint8_t kDark = TQRGrid::kDark;
constexpr uint8_t kFunction = TQRGrid::kFunction;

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
    TQRGrid::ForEachFormatModule(n, level, mask,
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
        TQRGrid::ForEachFormatModule(n, level, mask, [&](int row, int col, bool dark) {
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

int TQRMasker::Penalty(const uint8_t* symbol, int n) {
    return PenaltyOf(symbol, n);
}

void TQRMasker::Mask(const uint8_t* cells, int n, TQRErrorLevels level, int forcedMask, uint8_t* out) {
    if (forcedMask >= 0 && forcedMask < 8) {
        ApplyMask(cells, out, n, forcedMask, level);
        return;
    }
    if (n <= PackedLimit) {
        ApplyMask(cells, out, n, BestMaskPacked(cells, n, level), level);
        return;
    }
    std::vector<uint8_t> buffer(size_t(n * n));
    uint8_t* candidate = buffer.data();
    uint8_t* best = out;
    int bestScore = 0;
    for (int mask = 0; mask < 8; ++mask) {
        ApplyMask(cells, candidate, n, mask, level);
        const int score = PenaltyOf(candidate, n);
        // Strictly lower only: on a tie the lower mask number stays.
        if (mask == 0 || score < bestScore) {
            bestScore = score;
            std::swap(candidate, best);
        }
    }
    if (best != out)
        std::copy_n(best, n * n, out);
}
