#pragma once

#include "symbols/ModuleMatrix.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

// Error-correction levels, numbered as label files store them.
enum TQRErrorLevels : uint8_t {
    ecL = 0,
    ecM = 1,
    ecQ = 2,
    ecH = 3,
};

// How the encoder reads the bytes it is given. Auto picks numeric when every
// byte is a digit, alphanumeric when every byte is in the 45-character set and
// byte mode otherwise; Kanji takes Shift JIS double-byte characters and puts
// any other bytes into byte-mode segments between them.
enum class TQRMode : uint8_t {
    Auto,
    Numeric,
    Alphanumeric,
    Byte,
    Kanji,
};

struct TQROptions {
    TQRErrorLevels ErrorLevel = ecL;
    TQRMode Mode = TQRMode::Auto;
    // Light modules added on every side of the symbol, 0 to 100.
    int QuietZone = 0;
    // -1 chooses the mask with the lowest penalty; 0 to 7 forces one.
    int Mask = -1;
};

// ISO/IEC 18004 (model 2) encoder: one segment per mode, the smallest version
// that holds the data at the level, and the mask with the lowest penalty.
class TQREncoder {
public:
    // Throws EBarcodeError when the data is empty or does not fit version 40.
    static TModuleMatrix Encode(const QByteArray& data, const TQROptions& options);

    // Data codewords of a version (1 to 40) at a level.
    static int DataCodewords(int version, TQRErrorLevels level);
    // Block structure: error-correction codewords per block, blocks of the
    // first group and their data codewords, blocks of the second group (one
    // data codeword more each).
    struct TBlocks {
        uint8_t EcPerBlock, Group1Blocks, Group1Data, Group2Blocks;
    };
    static TBlocks Blocks(int version, TQRErrorLevels level);
    // Row/column coordinates of the alignment pattern centres of a version.
    static std::vector<int> AlignmentCentres(int version);
    // The penalty of a finished symbol (no quiet zone), as the mask choice
    // scores it.
    static int Penalty(const TModuleMatrix& symbol);
};
