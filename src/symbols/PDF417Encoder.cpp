/*
 * Turns bytes into a PDF417 matrix. Codewords compacts the data, picks an error-correction level
 * and a columns × rows grid, pads, writes the length descriptor and appends the Reed-Solomon
 * codewords; Encode hands the result to TPDF417Rows::Draw. The level is decided twice: first to
 * size the grid, then as the largest level that fits the grid's spare room.
 */
#include "symbols/PDF417Encoder.h"

#include "symbols/BarcodeError.h"
#include "symbols/PDF417Compactor.h"
#include "symbols/PDF417Rows.h"
#include "symbols/ReedSolomon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const char* const kNullText = "Text cannot be null.";
const char* const kTooBig = TPDF417Compactor::TooBig;
constexpr int kPad = 900;

} // namespace

uint32_t TPDF417Encoder::Pattern(int cluster, int codeword) {
    return TPDF417Rows::Pattern(cluster, codeword);
}

std::span<const uint16_t> TPDF417Encoder::Coefficients(int level) {
    // Level L has 2 << L error codewords: 2 at level 0 and 512 at level 8.
    return TPDF417ReedSolomon::OfDegree(2 << level).Coefficients();
}

TPDF417Encoder::TLayout TPDF417Encoder::Codewords(const QByteArray& data, const TPDF417Options& options,
                                                  uint16_t* codewords) {
    const int size = int(data.size());
    if (size == 0)
        throw EBarcodeError(kNullText);
    if (size > MaxBytes)
        throw EBarcodeError(kTooBig);
    const auto* p = reinterpret_cast<const uint8_t*>(data.constData());

    const int n = TPDF417Compactor::Compact(p, size, options.CompactionMode, codewords);

    int level = 0;
    if (options.ErrorCorrection == PDF417ErrorCorrection::AutoCorr)
        level = n <= 40 ? 2 : n <= 160 ? 3 : n <= 320 ? 4 : 5;
    else
        level = std::clamp(int(options.ErrorCorrection) - 1, 0, 8);
    // Lowers the level until data plus error codewords fit 928. For example, n = 600 keeps level 5
    // (64), while n = 900 drops to level 3 (16).
    while (level > 0 && (2 << level) > MaxCodewords - n)
        --level;

    const int t = n + (2 << level);
    int columns = 0, rows = 0;
    auto largest = [&] {
        if (columns < 22) {
            // Both fallbacks hold exactly 928 codewords: 16 × 58 and 29 × 32.
            columns = 16;
            rows = 58;
        } else {
            columns = 29;
            rows = 32;
        }
    };
    if (options.Columns <= 0 || options.Rows <= 0) {
        const double a = std::clamp(options.AspectRatio, 0.001, 1000.0);
        const double y = options.ModuleWidth > 0 && options.ModuleHeight > 0
                             ? double(options.ModuleHeight) / options.ModuleWidth
                             : 3.0;
        const double b = 73 * a - 4;
        // For example, with t = 100, a = 0.5 and the default 2 × 8 module (y = 4): b = 32.5, and
        // (sqrt(1056.25 + 13600) - 32.5) / 17 ≈ 5.2, giving 5 columns and then rows = 99 / 5 + 1 =
        // 20.
        columns = int(std::trunc((std::sqrt(b * b + 68 * a * y * t) - b) / (34 * a) + 0.5));
        columns = std::clamp(columns, 1, 30);
        rows = std::max((t - 1) / columns + 1, 3);
        if (rows > 90) {
            rows = 90;
            columns = (t - 1) / 90 + 1;
        }
    } else {
        columns = std::clamp(options.Columns, 1, 30);
        rows = std::clamp(options.Rows, 3, 90);
        if (columns * rows > MaxCodewords)
            largest();
        // Widens a user-given grid that is too small. If 30 columns are still not enough, it adds
        // rows instead.
        if (columns * rows < t) {
            columns = (t - 1) / rows + 1;
            if (columns > 30) {
                columns = 30;
                rows = (t - 1) / 30 + 1;
            }
        }
    }
    if (columns * rows > MaxCodewords)
        largest();

    const int room = columns * rows - n;
    // Takes the largest level the spare room holds, which can be above the requested level. For
    // example, a grid of 120 with n = 50 leaves 70, which gives level 5 (64).
    level = 8;
    while (level > 0 && (2 << level) > room)
        --level;
    const int ecCount = 2 << level;
    const int dataCount = columns * rows - ecCount;
    // Fills the room between the data and the error codewords with 900.
    std::fill(codewords + n, codewords + dataCount, uint16_t(kPad));
    // The descriptor counts itself, the data and the padding.
    codewords[0] = uint16_t(dataCount);

    TPDF417ReedSolomon::OfDegree(ecCount).Encode(codewords, dataCount, codewords + dataCount);
    return {columns, rows, level, dataCount};
}

TModuleMatrix TPDF417Encoder::Encode(const QByteArray& data, const TPDF417Options& options) {
    std::array<uint16_t, MaxCodewords> codewords{};
    const TLayout layout = Codewords(data, options, codewords.data());
    return TPDF417Rows::Draw(codewords.data(), layout.Columns, layout.Rows, layout.Level);
}
