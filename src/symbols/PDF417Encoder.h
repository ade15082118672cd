#pragma once

#include "symbols/ModuleMatrix.h"

#include <QByteArray>
#include <cstdint>
#include <span>

// Error-correction level; the label file keeps the number.
enum class PDF417ErrorCorrection : uint8_t {
    AutoCorr = 0,
    Level0,
    Level1,
    Level2,
    Level3,
    Level4,
    Level5,
    Level6,
    Level7,
    Level8,
};

// How the bytes become codewords; the label file keeps the number.
enum class PDF417CompactionMode : uint8_t {
    AutoCompaction = 0,
    TextComp,
    Numeric,
    Binary,
};

struct TPDF417Options {
    PDF417ErrorCorrection ErrorCorrection = PDF417ErrorCorrection::AutoCorr;
    int Columns = 0; // data columns, 0 = automatic
    int Rows = 0;    // 0 = automatic
    double AspectRatio = 0.5;
    PDF417CompactionMode CompactionMode = PDF417CompactionMode::AutoCompaction;
    // The code page the symbol converts its text with; the encoder sees bytes.
    int CodePage = 437;
    // The module's drawn size: the automatic size aims at the aspect ratio of
    // the drawn symbol, not of the matrix.
    int ModuleWidth = 2;
    int ModuleHeight = 8;
};

// PDF417: the bytes cut into text, numeric and byte segments, compacted,
// protected by Reed-Solomon codewords modulo 929 and laid out in rows of
// start pattern, row indicators, data columns and stop pattern. The matrix has
// one row per symbol row; the module height makes a row several modules tall
// when drawn.
class TPDF417Encoder {
public:
    static constexpr int MaxBytes = 5420;
    static constexpr int MaxCodewords = 928;

    // Throws EBarcodeError "Text cannot be null." for no bytes and "The text is
    // too big." for more than the symbol holds.
    static TModuleMatrix Encode(const QByteArray& data, const TPDF417Options& options);

    // The symbol's codewords row by row, row indicators left out, with the
    // chosen columns, rows and error-correction level.
    struct TLayout {
        int Columns = 0;
        int Rows = 0;
        int Level = 0;
        int DataCodewords = 0; // length descriptor, data and padding
    };
    static TLayout Codewords(const QByteArray& data, const TPDF417Options& options, uint16_t* codewords);

    // The 17 modules of a codeword in cluster 0, 1 or 2 (the standard's 0, 3
    // and 6), most significant bit first, 1 = bar.
    static uint32_t Pattern(int cluster, int codeword);
    // The generator polynomial's coefficients a0 .. a(k-1) of a level.
    static std::span<const uint16_t> Coefficients(int level);
};
