/*
 * Encodes bytes as a Data Matrix symbol. Prepare turns a leading "&1;" into the FNC1 flag and
 * later ones into GS bytes. EncodeMessage then writes data codewords in one encodation, or, for
 * Auto, tries six and keeps the shortest. Encode picks the smallest listed size (or the one given)
 * whose data capacity covers Required. FinishCodewords then pads and appends interleaved
 * Reed-Solomon blocks, and Draw lays the codewords out through a per-size placement map, built
 * once under std::call_once, between finder and clock lines.
 */
#include "symbols/DataMatrixEncoder.h"

#include "symbols/BarcodeError.h"
#include "symbols/ReedSolomon.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

using TSize = TDataMatrixSize;

// Rows, columns, region rows and columns (finder and clock lines included),
// data codewords, data and error correction codewords per interleaved block.
constexpr std::array<TSize, TDataMatrixEncoder::SizeCount> Sizes{{
    {10, 10, 10, 10, 3, 3, 5},         {12, 12, 12, 12, 5, 5, 7},         {8, 18, 8, 18, 5, 5, 7},
    {14, 14, 14, 14, 8, 8, 10},        {8, 32, 8, 16, 10, 10, 11},        {16, 16, 16, 16, 12, 12, 12},
    {12, 26, 12, 26, 16, 16, 14},      {18, 18, 18, 18, 18, 18, 14},      {20, 20, 20, 20, 22, 22, 18},
    {12, 36, 12, 18, 22, 22, 18},      {22, 22, 22, 22, 30, 30, 20},      {16, 36, 16, 18, 32, 32, 24},
    {24, 24, 24, 24, 36, 36, 24},      {26, 26, 26, 26, 44, 44, 28},      {16, 48, 16, 24, 49, 49, 28},
    {32, 32, 16, 16, 62, 62, 36},      {36, 36, 18, 18, 86, 86, 42},      {40, 40, 20, 20, 114, 114, 48},
    {44, 44, 22, 22, 144, 144, 56},    {48, 48, 24, 24, 174, 174, 68},    {52, 52, 26, 26, 204, 102, 42},
    {64, 64, 16, 16, 280, 140, 56},    {72, 72, 18, 18, 368, 92, 36},     {80, 80, 20, 20, 456, 114, 48},
    {88, 88, 22, 22, 576, 144, 56},    {96, 96, 24, 24, 696, 174, 68},    {104, 104, 26, 26, 816, 136, 56},
    {120, 120, 20, 20, 1050, 175, 68}, {132, 132, 22, 22, 1304, 163, 62}, {144, 144, 24, 24, 1558, 156, 62},
}};

// The longest block's data codewords (120 x 120) and error correction (120 x 120 and 96 x 96).
constexpr int MaxBlockData = 175;
// Largest per-block error correction count in Sizes, which sizes the remainder buffer in
// FinishCodewords.
constexpr int MaxBlockEcc = 68;
// 144 x 144 holds 1558 data codewords plus 10 blocks of 62 error correction codewords, or 620.
constexpr int MaxTotalCodewords = 1558 + 620;

// The encodations stop once they pass the largest symbol by more than the
// few codewords that the final back-off of C40 and Text may give back.
constexpr int GiveUpLength = TDataMatrixEncoder::MaxDataCodewords + 16;

// Holds data codewords as an encodation writes them; the encoders test GaveUp between steps, so
// Length stops shortly after GiveUpLength.
struct TCodewordBuffer {
    std::array<uint8_t, 1600> Data;
    int Length = 0;
    // Where the last EDIFACT group shorter than three codewords begins: a
    // reader takes the last two codewords of a symbol as ASCII, so such a
    // group needs three codewords of room from its start.
    int EdifactShortGroup = -1;

    void Put(int value) { Data[size_t(Length++)] = uint8_t(value); }
    bool GaveUp() const { return Length > GiveUpLength; }
    // For example, a Length of 10 with a short EDIFACT group starting at 9 requires max(10, 9 + 3)
    // = 12 codewords.
    int Required() const { return std::max(Length, EdifactShortGroup < 0 ? 0 : EdifactShortGroup + 3); }
};

bool IsDigit(uint8_t b) {
    return b >= '0' && b <= '9';
}

// Bytes above 127 take the upper shift 235 and then b - 127, so 201 gives 235, 74; other bytes
// give b + 1, so 'A' (65) gives 66.
void PutAsciiByte(TCodewordBuffer& out, uint8_t b) {
    if (b > 127) {
        out.Put(235);
        out.Put(b - 127);
    } else {
        out.Put(b + 1);
    }
}

// Two adjacent digits share one codeword, 130 plus their value, so "12" gives 142. The function
// returns false once the buffer has passed GiveUpLength.
bool PutAscii(TCodewordBuffer& out, const uint8_t* bytes, int from, int to) {
    for (int i = from; i < to;) {
        if (out.GaveUp())
            return false;
        if (i + 1 < to && IsDigit(bytes[i]) && IsDigit(bytes[i + 1])) {
            out.Put(130 + (bytes[i] - '0') * 10 + (bytes[i + 1] - '0'));
            i += 2;
        } else {
            PutAsciiByte(out, bytes[i++]);
        }
    }
    return true;
}

// The C40 (or Text) values of one byte; returns their count (1 to 4).
int C40Values(uint8_t b, bool text, uint8_t* values) {
    int n = 0;
    if (b > 127) {
        values[n++] = 1;
        values[n++] = 30;
        b = uint8_t(b - 128);
    }
    const bool upper = b >= 'A' && b <= 'Z', lower = b >= 'a' && b <= 'z';
    if (b == ' ') {
        values[n++] = 3;
    } else if (IsDigit(b)) {
        values[n++] = uint8_t(b - '0' + 4);
    } else if (upper || lower) {
        const bool basic = upper != text;
        const uint8_t index = uint8_t(upper ? b - 'A' : b - 'a');
        if (basic) {
            values[n++] = uint8_t(index + 14);
        } else {
            values[n++] = 2;
            values[n++] = uint8_t(index + 1);
        }
    } else if (b < 32) {
        values[n++] = 0;
        values[n++] = b;
    } else if (b <= 47) {
        values[n++] = 1;
        values[n++] = uint8_t(b - 33);
    } else if (b <= 64) {
        values[n++] = 1;
        values[n++] = uint8_t(b - 58 + 15);
    } else if (b <= 95) {
        values[n++] = 1;
        values[n++] = uint8_t(b - 91 + 22);
    } else {
        values[n++] = 2;
        values[n++] = uint8_t(b == 96 ? 0 : b - 123 + 27);
    }
    return n;
}

void PutTriple(TCodewordBuffer& out, const uint8_t* v) {
    // Three values from 0 to 39 become 1600 × v0 + 40 × v1 + v2 + 1, sent high byte first; for
    // example, 14, 15, 16 gives 23017, which is sent as 89, 233.
    const int packed = 1600 * v[0] + 40 * v[1] + v[2] + 1;
    out.Put(packed >> 8);
    out.Put(packed & 0xFF);
}

// A run is always closed with unlatch 254, and the bytes after the last whole triple go to ASCII.
// For example, "AB" in C40 leaves 14, 15 unpacked and becomes 230, 254, 66, 67.
bool EncodeC40(TCodewordBuffer& out, const uint8_t* bytes, int n, bool text) {
    out.Put(text ? 239 : 230);
    uint8_t pending[6];
    int count = 0;
    // Only triples that end on a byte boundary are kept: a byte whose values
    // straddle the last packed triple goes to ASCII whole.
    int keptLength = out.Length, keptBytes = 0;
    for (int i = 0; i < n; ++i) {
        if (out.GaveUp())
            return false;
        count += C40Values(bytes[i], text, pending + count);
        int used = 0;
        for (; count - used >= 3; used += 3)
            PutTriple(out, pending + used);
        std::memmove(pending, pending + used, size_t(count - used));
        count -= used;
        if (count == 0) {
            keptLength = out.Length;
            keptBytes = i + 1;
        }
    }
    // Drops any triple that holds values of a byte that was not finished, so those bytes are
    // written again in ASCII from keptBytes.
    out.Length = keptLength;
    out.Put(254);
    return PutAscii(out, bytes, keptBytes, n);
}

// Only CR, '*', '>', space, digits and A to Z have X12 values; every other byte gives -1 and goes
// to ASCII.
int X12Value(uint8_t b) {
    if (b == 13)
        return 0;
    if (b == '*')
        return 1;
    if (b == '>')
        return 2;
    if (b == ' ')
        return 3;
    if (IsDigit(b))
        return b - '0' + 4;
    if (b >= 'A' && b <= 'Z')
        return b - 'A' + 14;
    return -1;
}

// Only runs of six or more X12 bytes are latched (238). They are packed in whole triples and then
// unlatched with 254, while the up to two bytes left over and all shorter runs are written as
// ASCII bytes without digit pairing. For example, a run of 7 packs 6 bytes and sends 1 in ASCII.
bool EncodeX12(TCodewordBuffer& out, const uint8_t* bytes, int n) {
    for (int i = 0; i < n;) {
        if (out.GaveUp())
            return false;
        if (X12Value(bytes[i]) < 0) {
            PutAsciiByte(out, bytes[i++]);
            continue;
        }
        int end = i;
        while (end < n && X12Value(bytes[end]) >= 0)
            ++end;
        int packedEnd = i;
        if (end - i >= 6) {
            packedEnd = i + (end - i) / 3 * 3;
            out.Put(238);
            for (int k = i; k < packedEnd; k += 3) {
                if (out.GaveUp())
                    return false;
                const uint8_t v[3] = {uint8_t(X12Value(bytes[k])), uint8_t(X12Value(bytes[k + 1])),
                                      uint8_t(X12Value(bytes[k + 2]))};
                PutTriple(out, v);
            }
            out.Put(254);
        }
        for (int k = packedEnd; k < end; ++k)
            PutAsciiByte(out, bytes[k]);
        i = end;
    }
    return true;
}

bool IsEdifact(uint8_t b) {
    return b >= 32 && b <= 94;
}

// Each latched run (240) keeps the low six bits of each byte and packs four values into 24 bits,
// sent as three codewords. Bytes outside 32 to 94 end the run and go to ASCII.
bool EncodeEdifact(TCodewordBuffer& out, const uint8_t* bytes, int n) {
    for (int i = 0; i < n;) {
        if (out.GaveUp())
            return false;
        if (!IsEdifact(bytes[i])) {
            PutAsciiByte(out, bytes[i++]);
            continue;
        }
        out.Put(240);
        // Four 6-bit values to three codewords; the unlatch (31) closes the
        // run inside its last group, whose unused bits stay zero.
        bool closed = false;
        while (!closed) {
            if (out.GaveUp())
                return false;
            uint32_t bits = 0;
            int values = 0;
            while (values < 4 && i < n && IsEdifact(bytes[i]))
                bits |= uint32_t(bytes[i++] & 0x3F) << (18 - 6 * values++);
            // When fewer than four values remain, the unlatch takes the next slot. A run whose
            // length is a multiple of four therefore ends with a group that holds only the
            // unlatch.
            if (values < 4) {
                bits |= 31u << (18 - 6 * values++);
                closed = true;
            }
            // Whole bytes covering the values used: 1 value plus the unlatch is 12 bits, giving 2
            // codewords, 3 values give 3 codewords, and the unlatch alone gives 1.
            const int codewords = (values * 6 + 7) / 8;
            if (codewords < 3)
                out.EdifactShortGroup = out.Length;
            for (int k = 0; k < codewords; ++k)
                out.Put(int(bits >> (16 - 8 * k)) & 0xFF);
        }
    }
    return true;
}

// The randomised value depends on the codeword's position counted from 1; for example, value 5 at
// position 1 becomes 5 + 149 + 1 = 155, and & 0xFF wraps anything above 255.
void PutRandomised255(TCodewordBuffer& out, int value) {
    const int position = out.Length + 1;
    out.Put((value + (149 * position) % 255 + 1) & 0xFF);
}

bool EncodeBase256(TCodewordBuffer& out, const uint8_t* bytes, int n) {
    // A length of zero would mean "up to the end of the symbol": no bytes, no latch.
    if (n == 0)
        return true;
    // Checks up front for the latch, up to two length codewords and every byte, because the loop
    // below does not test GaveUp.
    if (out.Length + n + 3 > GiveUpLength)
        return false;
    out.Put(231);
    // Lengths under 250 take one codeword; longer ones take two, so 300 gives 250, 50.
    if (n < 250) {
        PutRandomised255(out, n);
    } else {
        PutRandomised255(out, n / 250 + 249);
        PutRandomised255(out, n % 250);
    }
    for (int i = 0; i < n; ++i)
        PutRandomised255(out, bytes[i]);
    return true;
}

// The message after GS1 preparation: the FNC1 flag and the data bytes.
struct TMessage {
    bool Fnc1 = false;
    QByteArray Bytes;
};

// Only a leading "&1;" sets the flag, which EncodeWith turns into codeword 232 ahead of the data;
// every later "&1;" becomes the GS byte 0x1D.
TMessage Prepare(const QByteArray& data) {
    static constexpr char Token[] = "&1;";
    TMessage message;
    message.Bytes = data;
    if (message.Bytes.startsWith(Token)) {
        message.Fnc1 = true;
        message.Bytes.remove(0, 3);
    }
    if (message.Bytes.contains(Token))
        message.Bytes.replace(Token, "\x1d");
    return message;
}

// The buffer is reset first so that one buffer can be reused for each candidate. The result fails
// when the encodation gave up or when it exceeds MaxDataCodewords.
bool EncodeWith(TCodewordBuffer& out, const TMessage& message, DatamatrixEncoding encoding) {
    out.Length = 0;
    out.EdifactShortGroup = -1;
    if (message.Fnc1)
        out.Put(232);
    const auto* bytes = reinterpret_cast<const uint8_t*>(message.Bytes.constData());
    const int n = int(message.Bytes.size());
    bool finished = false;
    switch (encoding) {
    case DatamatrixEncoding::C40:
        finished = EncodeC40(out, bytes, n, false);
        break;
    case DatamatrixEncoding::Txt:
        finished = EncodeC40(out, bytes, n, true);
        break;
    case DatamatrixEncoding::Base256:
        finished = EncodeBase256(out, bytes, n);
        break;
    case DatamatrixEncoding::X12:
        finished = EncodeX12(out, bytes, n);
        break;
    case DatamatrixEncoding::Edifact:
        finished = EncodeEdifact(out, bytes, n);
        break;
    default:
        finished = PutAscii(out, bytes, 0, n);
        break;
    }
    return finished && out.Length <= TDataMatrixEncoder::MaxDataCodewords;
}

// Encodes the whole message in the chosen encodation, or in the shortest one
// for Auto (the earlier in the list on a tie).
void EncodeMessage(TCodewordBuffer& best, const QByteArray& data, DatamatrixEncoding encoding) {
    const TMessage message = Prepare(data);
    // A text that is only "&1;" passes this test, since the FNC1 codeword alone is data.
    if (!message.Fnc1 && message.Bytes.isEmpty())
        throw EBarcodeError("The text is empty.");
    if (encoding != DatamatrixEncoding::Auto) {
        if (!EncodeWith(best, message, encoding))
            throw EBarcodeError("The text is too big.");
        return;
    }
    static constexpr DatamatrixEncoding Order[] = {DatamatrixEncoding::Ascii, DatamatrixEncoding::Txt,
                                                   DatamatrixEncoding::C40,   DatamatrixEncoding::Base256,
                                                   DatamatrixEncoding::X12,   DatamatrixEncoding::Edifact};
    // The first candidate that succeeds is written directly into best; later ones go to trial and
    // are copied only when strictly shorter, so on a tie the earlier encodation in Order wins.
    bool found = false;
    TCodewordBuffer trial;
    for (DatamatrixEncoding candidate : Order) {
        TCodewordBuffer& target = found ? trial : best;
        if (!EncodeWith(target, message, candidate))
            continue;
        if (found && trial.Length < best.Length) {
            std::copy_n(trial.Data.begin(), trial.Length, best.Data.begin());
            best.Length = trial.Length;
            best.EdifactShortGroup = trial.EdifactShortGroup;
        }
        found = true;
    }
    if (!found)
        throw EBarcodeError("The text is too big.");
}

// Rounds up; for example, 52 x 52 gives 204 / 102 = 2 blocks, and 144 x 144 gives 10 blocks for
// 1558 / 156.
int BlockCountOf(const TSize& size) {
    return (size.DataCodewords + size.BlockDataCodewords - 1) / size.BlockDataCodewords;
}

// The placement of the codewords in the mapping matrix (the data modules
// without finder and clock lines): 0 unused (light), 1 fixed dark, otherwise
// codeword number (from 1) x 8 + bit (0 the most significant).
class TPlacement {
public:
    // Walks the matrix in diagonal sweeps, up and right and then down and left. Each free cell
    // reached gets the next codeword as an eight-module shape whose last bit lies on that cell.
    // When the walk starts a sweep at certain edge positions, and the size matches, one of four
    // corner shapes is placed first.
    TPlacement(int rows, int columns) : FRows(rows), FColumns(columns), FMap(size_t(rows * columns)) {
        int chr = 1, row = 4, col = 0;
        do {
            if (row == FRows && col == 0)
                Corner1(chr++);
            if (row == FRows - 2 && col == 0 && FColumns % 4 != 0)
                Corner2(chr++);
            if (row == FRows - 2 && col == 0 && FColumns % 8 == 4)
                Corner3(chr++);
            if (row == FRows + 4 && col == 2 && FColumns % 8 == 0)
                Corner4(chr++);
            do {
                // Cells already taken by a corner shape or an earlier codeword are passed over.
                if (row < FRows && col >= 0 && At(row, col) == 0)
                    Utah(row, col, chr++);
                row -= 2;
                col += 2;
            } while (row >= 0 && col < FColumns);
            row += 1;
            col += 3;
            do {
                if (row >= 0 && col < FColumns && At(row, col) == 0)
                    Utah(row, col, chr++);
                row += 2;
                col -= 2;
            } while (row < FRows && col >= 0);
            row += 3;
            col += 1;
        } while (row < FRows || col < FColumns);
        // Sizes whose mapping matrix leaves the lower right 2 x 2 free fill it with a fixed pattern.
        if (At(FRows - 1, FColumns - 1) == 0) {
            FMap[size_t(FRows * FColumns - 1)] = 1;
            FMap[size_t((FRows - 1) * FColumns - 2)] = 1;
        }
    }

    const std::vector<uint16_t>& Map() const { return FMap; }

private:
    uint16_t At(int row, int col) const { return FMap[size_t(row * FColumns + col)]; }

    // Cells that fall beyond the top or left edge wrap to the opposite edge, with a column or row
    // offset that depends on the matrix size.
    void Module(int row, int col, int chr, int bit) {
        if (row < 0) {
            row += FRows;
            col += 4 - ((FRows + 4) % 8);
        }
        if (col < 0) {
            col += FColumns;
            row += 4 - ((FColumns + 4) % 8);
        }
        FMap[size_t(row * FColumns + col)] = uint16_t(chr * 8 + bit);
    }

    void Utah(int row, int col, int chr) {
        Module(row - 2, col - 2, chr, 0);
        Module(row - 2, col - 1, chr, 1);
        Module(row - 1, col - 2, chr, 2);
        Module(row - 1, col - 1, chr, 3);
        Module(row - 1, col, chr, 4);
        Module(row, col - 2, chr, 5);
        Module(row, col - 1, chr, 6);
        Module(row, col, chr, 7);
    }

    void Corner(int chr, const int (&cells)[8][2]) {
        for (int bit = 0; bit < 8; ++bit) {
            const int row = cells[bit][0], col = cells[bit][1];
            Module(row < 0 ? FRows + row : row, col < 0 ? FColumns + col : col, chr, bit);
        }
    }

    // Cells counted from the far edge are given as negative numbers.
    void Corner1(int chr) {
        Corner(chr, {{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}});
    }
    void Corner2(int chr) {
        Corner(chr, {{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}});
    }
    void Corner3(int chr) {
        Corner(chr, {{-3, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}});
    }
    void Corner4(int chr) {
        Corner(chr, {{-1, 0}, {-1, -1}, {0, -3}, {0, -2}, {0, -1}, {1, -3}, {1, -2}, {1, -1}});
    }

    int FRows, FColumns;
    std::vector<uint16_t> FMap;
};

// Built once per size, on first use.
const std::vector<uint16_t>& PlacementMap(int sizeIndex) {
    // Each size has its own flag, so concurrent first calls for one size build its map once, and
    // the returned reference stays valid for the rest of the program.
    static std::array<std::once_flag, TDataMatrixEncoder::SizeCount> once;
    static std::array<std::vector<uint16_t>, TDataMatrixEncoder::SizeCount> maps;
    std::call_once(once[size_t(sizeIndex)], [sizeIndex] {
        const TSize& size = Sizes[size_t(sizeIndex)];
        // The mapping matrix leaves out two lines per region; for example, 32 x 32 with 16 x 16
        // regions gives 2 × 14 = 28 rows.
        const int rows = size.Rows / size.RegionRows * (size.RegionRows - 2);
        const int columns = size.Columns / size.RegionColumns * (size.RegionColumns - 2);
        maps[size_t(sizeIndex)] = TPlacement(rows, columns).Map();
    });
    return maps[size_t(sizeIndex)];
}

// Pads the data, adds the interleaved error correction blocks.
int FinishCodewords(const TSize& size, const TCodewordBuffer& data, uint8_t* codewords) {
    std::copy_n(data.Data.begin(), data.Length, codewords);
    for (int k = data.Length; k < size.DataCodewords; ++k) {
        int pad = 129;
        if (k > data.Length) {
            pad = 129 + (149 * (k + 1)) % 253 + 1;
            if (pad > 254)
                pad -= 254;
        }
        codewords[k] = uint8_t(pad);
    }
    const int blocks = BlockCountOf(size);
    const int ecc = size.BlockEccCodewords;
    const TDataMatrixReedSolomon& code = TDataMatrixReedSolomon::OfDegree(ecc);
    for (int b = 0; b < blocks; ++b) {
        // The blocks take every blocks-th data codeword.
        std::array<uint8_t, MaxBlockData> block;
        int count = 0;
        for (int k = b; k < size.DataCodewords; k += blocks)
            block[size_t(count++)] = codewords[k];
        std::array<uint8_t, MaxBlockEcc> remainder;
        code.Encode(block.data(), count, remainder.data());
        // The interleaving runs round the blocks without restarting after the
        // data, so when the blocks differ in length (144 x 144) the error
        // correction starts with the block after the last long one.
        const int first = size.DataCodewords + ((b - size.DataCodewords) % blocks + blocks) % blocks;
        // Block b's error correction codewords take every blocks-th place from first. In 144 x
        // 144, blocks 0 to 7 hold 156 data codewords and blocks 8 and 9 hold 155, so block 8
        // starts at 1558 and block 0 at 1560.
        for (int i = 0; i < ecc; ++i)
            codewords[first + i * blocks] = remainder[size_t(i)];
    }
    return size.DataCodewords + ecc * blocks;
}

// In each region the left column and bottom row are solid dark, the top row is dark on even
// columns and the right column dark on odd rows, and the cells inside come from the placement map.
TModuleMatrix Draw(int sizeIndex, const uint8_t* codewords) {
    const TSize& size = Sizes[size_t(sizeIndex)];
    const std::vector<uint16_t>& map = PlacementMap(sizeIndex);
    const int innerRows = size.RegionRows - 2, innerColumns = size.RegionColumns - 2;
    const int mapColumns = size.Columns / size.RegionColumns * innerColumns;
    TModuleMatrix matrix(size.Columns, size.Rows);
    for (int y = 0; y < size.Rows; ++y) {
        const int ry = y % size.RegionRows;
        const int mapRow = y / size.RegionRows * innerRows + ry - 1;
        for (int x = 0; x < size.Columns; ++x) {
            const int rx = x % size.RegionColumns;
            bool dark;
            if (rx == 0 || ry == size.RegionRows - 1)
                dark = true;
            else if (ry == 0)
                dark = rx % 2 == 0;
            else if (rx == size.RegionColumns - 1)
                dark = ry % 2 == 1;
            else {
                const int entry =
                    map[size_t(mapRow * mapColumns + x / size.RegionColumns * innerColumns + rx - 1)];
                // An entry of 8 or more names codeword entry / 8 - 1 and bit entry % 8 from the
                // top; for example, entry 19 tests mask 0x10 of the second codeword.
                dark = entry == 1 || (entry >= 8 && (codewords[entry / 8 - 1] & (0x80 >> (entry % 8))) != 0);
            }
            if (dark)
                matrix.Set(x, y, true);
        }
    }
    return matrix;
}

} // namespace

// Sizes holds data capacities in non-decreasing order, so the automatic search takes the first
// size that fits, including rectangles. Explicit sizes index the table from 1, and out-of-range
// values are clamped to the first or last size.
TModuleMatrix TDataMatrixEncoder::Encode(const QByteArray& data, const TDataMatrixOptions& options) {
    TCodewordBuffer encoded;
    EncodeMessage(encoded, data, options.Encoding);
    const int required = encoded.Required();
    int sizeIndex = 0;
    if (options.SymbolSize == DatamatrixSymbolSize::AutoSize) {
        while (sizeIndex < SizeCount && Sizes[size_t(sizeIndex)].DataCodewords < required)
            ++sizeIndex;
        if (sizeIndex == SizeCount)
            throw EBarcodeError("The text is too big.");
    } else {
        sizeIndex = std::clamp(int(options.SymbolSize) - 1, 0, SizeCount - 1);
        if (Sizes[size_t(sizeIndex)].DataCodewords < required)
            throw EBarcodeError("The text is too big.");
    }
    std::array<uint8_t, MaxTotalCodewords> codewords;
    FinishCodewords(Sizes[size_t(sizeIndex)], encoded, codewords.data());
    return Draw(sizeIndex, codewords.data());
}

// Returns the data codewords before padding and error correction, with the same errors as Encode
// except for the size check.
QByteArray TDataMatrixEncoder::Codewords(const QByteArray& data, DatamatrixEncoding encoding) {
    TCodewordBuffer encoded;
    EncodeMessage(encoded, data, encoding);
    return QByteArray(reinterpret_cast<const char*>(encoded.Data.data()), encoded.Length);
}

// Clamps the same way as Encode, so every value gives an entry in Sizes.
const TDataMatrixSize& TDataMatrixEncoder::SizeInfo(DatamatrixSymbolSize size) {
    return Sizes[size_t(std::clamp(int(size) - 1, 0, SizeCount - 1))];
}

int TDataMatrixEncoder::BlockCount(DatamatrixSymbolSize size) {
    return BlockCountOf(SizeInfo(size));
}
