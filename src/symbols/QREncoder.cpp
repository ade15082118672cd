/*
 * Turns bytes into a finished QR Code module matrix. Encode picks the smallest version whose data
 * capacity at the level holds the segmented bit stream, and has the data encoder write the data
 * codewords. It then computes Reed-Solomon error correction per block from the table below and
 * interleaves data before error correction. TQRGrid lays those codewords around the function
 * patterns, and TQRMasker applies the forced or lowest-penalty mask with its format bits before
 * the result is copied out with its quiet zone.
 */
#include "symbols/QREncoder.h"

#include "symbols/BarcodeError.h"
#include "symbols/QRDataEncoder.h"
#include "symbols/QRGrid.h"
#include "symbols/QRMasker.h"
#include "symbols/ReedSolomon.h"

#include <algorithm>
#include <array>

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

} // namespace

TQREncoder::TBlocks TQREncoder::Blocks(int version, TQRErrorLevels level) {
    // Row 0 holds version 1, so version must be 1 to 40 and level 0 to 3 to stay inside the table.
    return kBlocks[size_t(version - 1)][level];
}

int TQREncoder::DataCodewords(int version, TQRErrorLevels level) {
    const TBlocks& b = kBlocks[size_t(version - 1)][level];
    // Second-group blocks carry one data codeword more, so two blocks of 15 plus two of 16 give 2
    // * 15 + 2 * 16 = 62.
    return b.Group1Blocks * b.Group1Data + b.Group2Blocks * (b.Group1Data + 1);
}

std::vector<int> TQREncoder::AlignmentCentres(int version) {
    // Seven slots suffice: the count is version / 7 + 2, which is 7 at version 40.
    int centres[7];
    return std::vector<int>(centres, centres + TQRGrid::AlignmentCentres(version, centres));
}

int TQREncoder::Penalty(const TModuleMatrix& symbol) {
    const int n = symbol.Width();
    // Cell r * n + c gets the module at column c, row r, the flat layout the masker scores.
    std::vector<uint8_t> m(size_t(n * n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            m[size_t(r * n + c)] = symbol.Get(c, r);
    return TQRMasker::Penalty(m.data(), n);
}

TModuleMatrix TQREncoder::Encode(const QByteArray& data, const TQROptions& options) {
    if (data.isEmpty())
        throw EBarcodeError("QR Code: no data to encode");
    const TQRDataEncoder message(data, options.Mode);
    // Keeps any stored level value within the four table columns.
    const TQRErrorLevels level = TQRErrorLevels(options.ErrorLevel & 3);

    // Versions are tried upward and the first that fits wins; CountsFit is checked besides the bit
    // total because it depends on the version too.
    int version = 0;
    for (int v = 1; v <= 40 && version == 0; ++v)
        if (message.CountsFit(v) && message.Bits(v) <= DataCodewords(v, level) * 8)
            version = v;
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
    message.Write(version, capacity, codewords);

    // Every block has the same number of error correction codewords, so one code serves all.
    const TQRReedSolomon& code = TQRReedSolomon::OfDegree(blocks.EcPerBlock);
    int out = 0;
    const int longest = blocks.Group1Data + (blocks.Group2Blocks ? 1 : 0);
    // Blocks sit back to back in codewords, the first group's before the second's, and each
    // block's error correction fills its own slot in ec.
    for (int b = 0, offset = 0; b < blockCount; ++b) {
        const int size = blocks.Group1Data + (b >= blocks.Group1Blocks ? 1 : 0);
        code.Encode(codewords + offset, size, ec + b * blocks.EcPerBlock);
        offset += size;
    }
    // Round i takes codeword i of each block in turn; with blocks of 3, 3, 4 and 4 the last round
    // takes only from the two longer ones, 14 codewords in all.
    for (int i = 0; i < longest; ++i)
        for (int b = 0, offset = 0; b < blockCount; ++b) {
            const int size = blocks.Group1Data + (b >= blocks.Group1Blocks ? 1 : 0);
            if (i < size)
                interleaved[out++] = codewords[offset + i];
            offset += size;
        }
    // Error correction follows all data, interleaved alike; all blocks' parts are equally long, so
    // none is skipped.
    for (int i = 0; i < blocks.EcPerBlock; ++i)
        for (int b = 0; b < blockCount; ++b)
            interleaved[out++] = ec[b * blocks.EcPerBlock + i];

    // Side grows by 4 modules per version: version 1 is 21.
    const int n = 17 + 4 * version;
    // First half is the flagged grid; the second half receives the masked 0/1 symbol.
    std::vector<uint8_t> cells(size_t(2 * n * n));
    uint8_t* symbol = cells.data() + n * n;
    TQRGrid grid(version, cells.data());
    grid.Place(interleaved, total);
    TQRMasker::Mask(cells.data(), n, level, options.Mask, symbol);

    // Only dark modules are written, shifted right and down by the quiet zone; the larger size
    // supplies the margin on the other sides.
    const int quiet = std::clamp(options.QuietZone, 0, 100);
    TModuleMatrix result(n + 2 * quiet, n + 2 * quiet);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (symbol[r * n + c])
                result.Set(c + quiet, r + quiet, true);
    return result;
}
