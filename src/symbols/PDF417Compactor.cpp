/*
 * Cuts PDF417 input into text, numeric and byte segments, then writes each segment's codewords
 * from position 1 on; position 0 is left for the caller's length descriptor. Compact either takes
 * all the bytes as one forced segment, or lets AutoSegments split them into runs and merge the
 * runs by length rules. Each segment then goes to CompactText, CompactNumeric or CompactBytes
 * through one TCodewordWriter, which throws once a write would pass 926 codewords. Text starts in
 * the alpha sub-mode, so a text segment in first place gets no latch; every other segment gets its
 * latch codeword.
 */
#include "symbols/PDF417Compactor.h"

#include "symbols/BarcodeError.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Uses the same message object as TPDF417Compactor::TooBig, so the compactor and the encoder throw
// identical text.
const char* const kTooBig = TPDF417Compactor::TooBig;

// Data codewords, length descriptor included: the two error codewords of the
// lowest level must still fit into the 928 codewords of the largest symbol.
constexpr int kDataLimit = 926;
constexpr int kLatchText = 900;
constexpr int kLatchByte = 901;
constexpr int kLatchNumeric = 902;
// Followed by the raw byte value as one codeword, from inside text compaction (see CompactText).
constexpr int kShiftByte = 913;
// Replaces 901 when the byte segment's length is a multiple of 6, so that all of its bytes go in
// six-byte groups.
constexpr int kLatchByte6 = 924;

// Text compaction sub-modes and each one's value of an ASCII byte, -1 when
// the sub-mode lacks the character.
enum TSubMode { smAlpha, smLower, smMixed, smPunct };

struct TTextValues {
    int8_t Value[4][128];
};

constexpr TTextValues MakeTextValues() {
    TTextValues t{};
    for (auto& mode : t.Value)
        for (auto& v : mode)
            v = -1;
    // Alpha and lower give letters 0..25, and space is 26 in alpha, lower and mixed. Mixed fills
    // values 0..24 and punct fills 0..28, which leaves 25 in mixed and 29 in punct free for the
    // latches that CompactText uses.
    for (int i = 0; i < 26; ++i) {
        t.Value[smAlpha]['A' + i] = int8_t(i);
        t.Value[smLower]['a' + i] = int8_t(i);
    }
    t.Value[smAlpha][size_t(' ')] = t.Value[smLower][size_t(' ')] = t.Value[smMixed][size_t(' ')] = 26;
    const char mixed[] = "0123456789&\r\t,:#-.$/+%*=^";
    for (int i = 0; mixed[i] != 0; ++i)
        t.Value[smMixed][int(mixed[i])] = int8_t(i);
    const char punct[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";
    for (int i = 0; punct[i] != 0; ++i)
        t.Value[smPunct][int(punct[i])] = int8_t(i);
    return t;
}

constexpr TTextValues kText = MakeTextValues();

// Every byte accepted here has a value in at least one sub-mode. So when a text byte falls through
// to the shiftPunct branches in CompactText, it always has a punct value.
bool IsTextByte(uint8_t b) {
    return (b >= 32 && b <= 126) || b == '\r' || b == '\n' || b == '\t';
}

bool IsDigit(uint8_t b) {
    return b >= '0' && b <= '9';
}

bool InMode(int mode, uint8_t b) {
    return b < 128 && kText.Value[mode][b] >= 0;
}

// A half-open range [Start, End) of the input bytes.
struct TSegment {
    char Type; // 'T' text, 'N' numeric, 'B' byte
    int Start;
    int End; // exclusive
    int Length() const { return End - Start; }
};

class TCodewordWriter {
public:
    explicit TCodewordWriter(uint16_t* out) : FOut(out) {}
    // Checks before writing, so the count including the descriptor slot never goes past 926.
    void Put(int codeword) {
        if (FCount >= kDataLimit)
            throw EBarcodeError(kTooBig);
        FOut[FCount++] = uint16_t(codeword);
    }
    int Count() const { return FCount; }

private:
    uint16_t* FOut;
    // Count starts at 1 because position 0 holds the length descriptor.
    int FCount = 1; // position 0 holds the length descriptor
};

// Merges segments first..last into one of the given type.
void Merge(std::vector<TSegment>& segs, size_t first, size_t last, char type) {
    segs[first].End = segs[last].End;
    segs[first].Type = type;
    segs.erase(segs.begin() + std::ptrdiff_t(first) + 1, segs.begin() + std::ptrdiff_t(last) + 1);
}

// Every merge rule looks only at a segment and its two neighbours, so after a
// merge only the segment before the merged one can newly qualify: resuming
// there finds the same first candidate as a restart from the beginning.
void AutoSegments(const uint8_t* p, int n, std::vector<TSegment>& segs) {
    // Extends the previous segment when it has the same type; 'N' runs are always pushed as new
    // segments.
    auto add = [&](char type, int start, int end) {
        if (!segs.empty() && segs.back().Type == type && type != 'N')
            segs.back().End = end;
        else
            segs.push_back({type, start, end});
    };
    for (int i = 0; i < n;) {
        if (IsDigit(p[i])) {
            int j = i;
            while (j < n && IsDigit(p[j]))
                ++j;
            // Only digit runs of 13 or more become numeric. For example, 14 digits give 'N', while
            // 12 digits stay text.
            add(j - i >= 13 ? 'N' : 'T', i, j);
            i = j;
        } else {
            add(IsTextByte(p[i]) ? 'T' : 'B', i, i + 1);
            ++i;
        }
    }
    // A lone byte between text that is worth keeping in text mode.
    for (size_t i = 1; i + 1 < segs.size();) {
        // A single non-text byte between two text segments joins them when the two texts have 3 or
        // more bytes together. For example, "ab", 0x80, "c" becomes one text segment of 4, and
        // CompactText shifts the 0x80 out with 913.
        if (segs[i].Type == 'B' && segs[i].Length() == 1 && segs[i - 1].Type == 'T' &&
            segs[i + 1].Type == 'T' && segs[i - 1].Length() + segs[i + 1].Length() >= 3) {
            Merge(segs, i - 1, i + 1, 'T');
            // The merged segment now sits at i - 1, so scanning resumes at i - 2, the segment
            // before it. Index 1 is the lowest that has a left neighbour.
            i = i >= 3 ? i - 2 : 1;
        } else {
            ++i;
        }
    }
    // Long text swallows short neighbours.
    for (size_t i = 0; i < segs.size();) {
        auto absorbable = [&](size_t k) {
            return segs[k].Type == 'T' || (segs[k].Type == 'B' && segs[k].Length() == 1);
        };
        // A text segment of 5 or more absorbs a text neighbour of any length, or a byte neighbour
        // of length 1.
        if (segs[i].Type == 'T' && segs[i].Length() >= 5) {
            if (i > 0 && absorbable(i - 1)) {
                Merge(segs, i - 1, i, 'T');
                // After the merge the segment sits at i - 1; stepping back to i - 2 rechecks the
                // segment before it.
                i = i >= 2 ? i - 2 : 0;
                continue;
            }
            if (i + 1 < segs.size() && absorbable(i + 1)) {
                Merge(segs, i, i + 1, 'T');
                i = i >= 1 ? i - 1 : 0;
                continue;
            }
        }
        ++i;
    }
    // Bytes swallow short text and each other.
    for (size_t i = 0; i < segs.size();) {
        auto absorbable = [&](size_t k) {
            // Byte segments absorb other byte segments and any text shorter than 5 next to them.
            return segs[k].Type == 'B' || (segs[k].Type == 'T' && segs[k].Length() < 5);
        };
        if (segs[i].Type == 'B') {
            if (i > 0 && absorbable(i - 1)) {
                Merge(segs, i - 1, i, 'B');
                i = i >= 2 ? i - 2 : 0;
                continue;
            }
            if (i + 1 < segs.size() && absorbable(i + 1)) {
                Merge(segs, i, i + 1, 'B');
                i = i >= 1 ? i - 1 : 0;
                continue;
            }
        }
        ++i;
    }
    // Numeric pays off even for 8 digits. "12345678" as text costs latch 28, 8 values and a 29
    // pad, which is 5 codewords; as numeric it costs 902 plus 3 codewords, because 112345678 <
    // 900^3.
    if (segs.size() == 1 && segs[0].Type == 'T' && segs[0].Length() >= 8 &&
        std::all_of(p, p + n, [](uint8_t b) { return IsDigit(b); }))
        segs[0].Type = 'N';
}

void CompactText(const uint8_t* p, int start, int end, TCodewordWriter& w) {
    // Each text segment starts in alpha: the first one with no latch, and later ones after their
    // 900.
    int mode = smAlpha;
    int half = -1;
    // Packs two sub-mode values into one codeword as first * 30 + second. For example "AB" gives 0
    // * 30 + 1 = 1.
    auto value = [&](int v) {
        if (half < 0) {
            half = v;
        } else {
            w.Put(half * 30 + v);
            half = -1;
        }
    };
    for (int i = start; i < end; ++i) {
        const uint8_t c = p[i];
        if (!IsTextByte(c)) {
            // A pending half is completed with 29 so that 913 and its byte take whole codewords.
            // In punct, 29 is also the latch back to alpha, so the tracked mode follows it.
            if (half >= 0) {
                value(29);
                if (mode == smPunct)
                    mode = smAlpha;
            }
            w.Put(kShiftByte);
            w.Put(c);
            continue;
        }
        // Looks two bytes ahead. The code latches to punct only if both following bytes are punct
        // too; otherwise it shifts punct for this one character.
        auto nextTwo = [&](int sub) { return i + 2 < end && InMode(sub, p[i + 1]) && InMode(sub, p[i + 2]); };
        auto shiftPunct = [&] {
            value(29);
            value(kText.Value[smPunct][c]);
        };
        // Punct can only return to alpha (29), so that latch comes first when c is missing from
        // punct.
        if (mode == smPunct && !InMode(smPunct, c)) {
            value(29);
            mode = smAlpha;
        }
        if (!InMode(mode, c)) {
            switch (mode) {
            case smAlpha:
                if (InMode(smLower, c)) {
                    value(27);
                    mode = smLower;
                } else if (InMode(smMixed, c)) {
                    value(28);
                    mode = smMixed;
                } else if (nextTwo(smPunct)) {
                    // Alpha has no direct latch to punct, so it goes through mixed: 28, then 25.
                    value(28);
                    value(25);
                    mode = smPunct;
                } else {
                    shiftPunct();
                    continue;
                }
                break;
            case smLower:
                if (InMode(smAlpha, c)) {
                    // Unless the next two bytes are also alpha, 27 here acts as a one-character
                    // shift to alpha and the mode stays lower. For example, "abCd" gives values 0,
                    // 1, 27, 2, 3.
                    if (!nextTwo(smAlpha)) {
                        value(27);
                        value(kText.Value[smAlpha][c]);
                        continue;
                    }
                    // Lower has no latch to alpha, so it goes through mixed: 28 twice.
                    value(28);
                    value(28);
                    mode = smAlpha;
                } else if (InMode(smMixed, c)) {
                    value(28);
                    mode = smMixed;
                } else if (nextTwo(smPunct)) {
                    value(28);
                    value(25);
                    mode = smPunct;
                } else {
                    shiftPunct();
                    continue;
                }
                break;
            default: // smMixed
                if (InMode(smAlpha, c)) {
                    value(28);
                    mode = smAlpha;
                } else if (InMode(smLower, c)) {
                    value(27);
                    mode = smLower;
                } else if (nextTwo(smPunct)) {
                    // From mixed, 25 latches punct directly.
                    value(25);
                    mode = smPunct;
                } else {
                    shiftPunct();
                    continue;
                }
                break;
            }
        }
        value(kText.Value[mode][c]);
    }
    // An odd final value is padded with 29 to fill the last codeword.
    if (half >= 0)
        value(29);
}

// Each group of up to 44 digits, with a leading 1, in base 900.
void CompactNumeric(const uint8_t* p, int start, int end, TCodewordWriter& w) {
    // Each group holds up to 44 digits. With the leading 1, len is up to 45.
    for (int g = start; g < end; g += 44) {
        const int len = std::min(44, end - g) + 1;
        // Base 10^9 limbs, most significant first.
        std::array<uint64_t, 5> limbs{};
        int count = 0;
        // The first limb takes len % 9 digits so that every later limb is a full 9. For example,
        // 14 digits give len 15, which makes limbs of 6 and 9 digits.
        int first = len % 9 == 0 ? 9 : len % 9;
        for (int k = 0; k < len;) {
            const int take = k == 0 ? first : 9;
            uint64_t v = 0;
            for (int m = 0; m < take; ++m, ++k)
                v = v * 10 + (k == 0 ? 1 : uint64_t(p[g + k - 1] - '0'));
            limbs[size_t(count++)] = v;
        }
        std::array<uint16_t, 16> digits{};
        int nd = 0;
        int lead = 0;
        // This is long division of the base-10^9 number by 900. The remainders are base-900
        // digits, least significant first. cur stays below 900 * 10^9, which fits in uint64_t.
        while (lead < count) {
            uint64_t rem = 0;
            for (int k = lead; k < count; ++k) {
                const uint64_t cur = rem * 1000000000ULL + limbs[size_t(k)];
                limbs[size_t(k)] = cur / 900;
                rem = cur % 900;
            }
            // The number 1 followed by 44 digits is below 2·10^44 < 900^15, so at most 15 entries
            // are used. For example, "123" gives 1123 = 1 * 900 + 223.
            digits[size_t(nd++)] = uint16_t(rem);
            while (lead < count && limbs[size_t(lead)] == 0)
                ++lead;
        }
        // Emits the base-900 digits most significant first.
        while (nd > 0)
            w.Put(digits[size_t(--nd)]);
    }
}

void CompactBytes(const uint8_t* p, int start, int end, TCodewordWriter& w) {
    int i = start;
    // Six bytes make a 48-bit number. Since 2^48 < 900^5, it fits in exactly five base-900
    // codewords.
    for (; i + 6 <= end; i += 6) {
        uint64_t v = 0;
        for (int k = 0; k < 6; ++k)
            v = (v << 8) | p[i + k];
        std::array<int, 5> cw{};
        for (int k = 4; k >= 0; --k) {
            cw[size_t(k)] = int(v % 900);
            v /= 900;
        }
        for (int c : cw)
            w.Put(c);
    }
    // A tail of fewer than 6 bytes takes one codeword per byte.
    for (; i < end; ++i)
        w.Put(p[i]);
}

} // namespace

int TPDF417Compactor::Compact(const uint8_t* p, int size, PDF417CompactionMode mode, uint16_t* codewords) {
    std::vector<TSegment> segs;
    switch (mode) {
    case PDF417CompactionMode::TextComp:
        segs.push_back({'T', 0, size});
        break;
    case PDF417CompactionMode::Binary:
        segs.push_back({'B', 0, size});
        break;
    case PDF417CompactionMode::Numeric:
        // Numeric compaction carries digits only; other text falls back to
        // the automatic choice rather than being garbled.
        if (std::all_of(p, p + size, [](uint8_t b) { return IsDigit(b); })) {
            segs.push_back({'N', 0, size});
            break;
        }
        [[fallthrough]];
    default:
        AutoSegments(p, size, segs);
        break;
    }

    TCodewordWriter w(codewords);
    for (size_t s = 0; s < segs.size(); ++s) {
        const TSegment& seg = segs[s];
        switch (seg.Type) {
        case 'T':
            if (s > 0)
                w.Put(kLatchText);
            CompactText(p, seg.Start, seg.End, w);
            break;
        case 'N':
            w.Put(kLatchNumeric);
            CompactNumeric(p, seg.Start, seg.End, w);
            break;
        default:
            // The length test must match CompactBytes' grouping: a multiple of 6 leaves no
            // single-byte tail.
            w.Put(seg.Length() % 6 == 0 ? kLatchByte6 : kLatchByte);
            CompactBytes(p, seg.Start, seg.End, w);
            break;
        }
    }
    // This count includes the descriptor slot, so it equals the index of the next free codeword.
    return w.Count();
}
