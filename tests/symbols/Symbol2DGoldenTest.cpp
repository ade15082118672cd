// The 2D encoders' module matrices over a sweep of inputs, folded into one
// hash per group of cases and compared with values recorded from an earlier,
// decoder-checked build: any change of a single module in any symbol of the
// sweep shows here, with the group it belongs to.

#include "symbols/BarcodeError.h"
#include "symbols/DataMatrixEncoder.h"
#include "symbols/PDF417Encoder.h"
#include "symbols/QREncoder.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Folds 64-bit values into one 64-bit hash a byte at a time, low byte first. Each byte is XORed in
// and the state is then multiplied by a fixed odd constant, so both the values and their order
// change the result.
class THash {
public:
    void Add(uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            FValue ^= (value >> (8 * i)) & 0xFF;
            FValue *= 0x100000001B3ull;
        }
    }
    uint64_t Value() const { return FValue; }

private:
    // A fixed start value, so two hashes fed the same sequence always agree.
    uint64_t FValue = 0xCBF29CE484222325ull;
};

// Adds a symbol, or the error it raised, to the group's hash.
void AddSymbol(THash& hash, const std::function<TModuleMatrix()>& encode) {
    try {
        const TModuleMatrix m = encode();
        // Width goes in the high 32 bits and height in the low, so equal module streams of
        // different shapes still hash differently.
        hash.Add(uint64_t(m.Width()) << 32 | uint64_t(m.Height()));
        uint64_t word = 0;
        int bits = 0;
        for (int y = 0; y < m.Height(); ++y)
            for (int x = 0; x < m.Width(); ++x) {
                // Modules go in row-major order, with the earliest module in the highest bit; each
                // full 64 bits are added and the word starts again.
                word = word << 1 | uint64_t(m.Get(x, y));
                if (++bits == 64) {
                    hash.Add(word);
                    word = 0;
                    bits = 0;
                }
            }
        // The last partial word is always added, and it is zero when the module count is a
        // multiple of 64.
        hash.Add(word);
    } catch (const EBarcodeError& e) {
        // A fixed marker, then each character of the message, so a new failure and a changed error
        // text both alter the hash. Other exception types are not caught and fail the test.
        hash.Add(0xE5505);
        for (const char c : std::string(e.what()))
            hash.Add(uint8_t(c));
    }
}

// Repeatable bytes drawn from an alphabet.
QByteArray Text(const QByteArray& alphabet, int length, uint32_t seed) {
    QByteArray out(length, '\0');
    for (int i = 0; i < length; ++i) {
        // A linear congruential step in 32-bit unsigned arithmetic, which wraps the same way on
        // every platform; the bits above the lowest eight choose the character.
        seed = seed * 1664525u + 1013904223u;
        out[i] = alphabet[int((seed >> 8) % uint32_t(alphabet.size()))];
    }
    return out;
}

// All 256 byte values in order, the alphabet for the byte and binary groups.
QByteArray AllBytes() {
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    return all;
}

// Shift JIS characters: Kanji pairs from both ranges, and when mixed, also
// ASCII, half-width katakana and double-byte codes outside the Kanji ranges,
// so Kanji and byte segments alternate.
QByteArray ShiftJis(int characters, uint32_t seed, bool mixed) {
    QByteArray out;
    for (int i = 0; i < characters; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t r = seed >> 8;
        // Unmixed text draws only cases 2 and 3, both two-byte codes. Mixed text draws 0 to 4, and
        // 3 and 4 both go to default, so that range comes up twice as often.
        switch (mixed ? r % 5 : 2 + r % 2) {
        case 0:
            // One upper-case ASCII letter.
            out += char('A' + r / 5 % 26);
            break;
        case 1:
            // One byte from 0xA6 to 0xD7.
            out += char(0xA6 + r / 5 % 50);
            break;
        case 2:
            // Lead byte 0xE0 to 0xEA, trail byte 0x40 to 0x7E; lead and trail take different
            // slices of r, so they vary separately.
            out += char(0xE0 + r / 5 % 11);
            out += char(0x40 + r / 60 % 0x3F);
            break;
        default:
            // Lead byte 0x81 to 0x9F, trail byte 0x80 to 0xFC.
            out += char(0x81 + r / 5 % 31);
            out += char(0x80 + r / 160 % 0x7D);
            break;
        }
    }
    return out;
}

void ExpectHash(const char* group, const THash& hash, uint64_t expected) {
    char actual[32];
    // The actual hash in hex goes next to the group name, so a failure shows the new value.
    std::snprintf(actual, sizeof actual, "0x%016llx", static_cast<unsigned long long>(hash.Value()));
    EXPECT_EQ(hash.Value(), expected) << group << " now hashes to " << actual;
}

// Characters per version at a level, a little under the version's capacity,
// so the sweep visits every version from 1 to 40.
int QRLength(TQRMode mode, int version, TQRErrorLevels level) {
    // Bits left after a 4-bit mode indicator and a further 14 bits up to version 9, or 16 from
    // version 10 on. These become characters: 10 bits per 3 digits, 11 per 2 alphanumerics, 13 per
    // Kanji, 8 per byte, less one. E.g. 1-M has 16 data codewords: 128 - 18 = 110 bits, and 110 *
    // 3 / 10 - 1 = 32 digits.
    const int bits = TQREncoder::DataCodewords(version, level) * 8 - 4 - (version <= 9 ? 14 : 16);
    switch (mode) {
    case TQRMode::Numeric:
        return bits * 3 / 10 - 1;
    case TQRMode::Alphanumeric:
        return bits * 2 / 11 - 1;
    case TQRMode::Kanji:
        return bits / 13 - 1;
    default:
        return bits / 8 - 1;
    }
}

struct TQRGroup {
    const char* Name;
    TQRMode Mode;
    QByteArray Alphabet;  // empty: Shift JIS
    uint64_t Expected[4]; // per level L, M, Q, H
};

TEST(Symbol2DGolden, QRCodeEveryVersionLevelAndMode) {
    const TQRGroup groups[] = {
        {"numeric",
         TQRMode::Numeric,
         "0123456789",
         {0xcac370975be8480eull, 0x745c99f16caf9a8eull, 0xde6d42c729e0a0b3ull, 0x3028cd29d2f19cd1ull}},
        {"alphanumeric",
         TQRMode::Alphanumeric,
         "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:",
         {0x8e744426b17892c3ull, 0x7d9f64e734548bb9ull, 0x69cd1ced6778637dull, 0x29cb99617cac212dull}},
        {"byte",
         TQRMode::Byte,
         AllBytes(),
         {0x53818468ae135b85ull, 0xaf246b8116f6cc65ull, 0xdec691c5146edfa2ull, 0x879ec50b85427643ull}},
        {"kanji",
         TQRMode::Kanji,
         {},
         {0x58a2fe6d23816278ull, 0xb0edc9948639b40cull, 0x2c8986cd6820c58eull, 0xe39873288b16dcd9ull}},
        {"auto",
         TQRMode::Auto,
         "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:abc",
         {0x46af0e91e7b598cbull, 0xb966256f73ba84baull, 0x788b8a65e1e7fee2ull, 0x6ece5301e951a3cdull}},
    };
    for (const TQRGroup& g : groups)
        for (int level = ecL; level <= ecH; ++level) {
            THash hash;
            for (int version = 1; version <= 40; ++version) {
                // At least one character, in case the formula gives 0 or less.
                const int length = std::max(1, QRLength(g.Mode, version, TQRErrorLevels(level)));
                // Seeded by version, so each version gets its own text and a rerun repeats it.
                const QByteArray data = g.Alphabet.isEmpty() ? ShiftJis(length, uint32_t(version), false)
                                                             : Text(g.Alphabet, length, uint32_t(version));
                AddSymbol(hash, [&] {
                    // The fourth field is the mask, as in the forced-mask test, here -1 rather
                    // than 0 to 7; the third field cycles 0, 1, 2 with the version.
                    return TQREncoder::Encode(data, {TQRErrorLevels(level), g.Mode, version % 3, -1});
                });
            }
            // The level appears as a digit from 0 to 3 in the failure label.
            ExpectHash((std::string("QR ") + g.Name + " level " + char('0' + level)).c_str(), hash,
                       g.Expected[level]);
        }
}

TEST(Symbol2DGolden, QRCodeForcedMasksAndOverflow) {
    THash hash;
    for (const int length : {8, 300, 1200})
        for (int mask = 0; mask < 8; ++mask)
            AddSymbol(hash, [&] {
                // Three lengths at Q, each with all eight masks forced.
                return TQREncoder::Encode(Text("HELLO WORLD 0123", length, 7), {ecQ, TQRMode::Auto, 4, mask});
            });
    // 7090 digits is one past the 7089 of version 40-L, so this adds the overflow error.
    AddSymbol(hash, [] { return TQREncoder::Encode(QByteArray(7090, '1'), {ecL, TQRMode::Numeric, 0, -1}); });
    // 3000 bytes exceed the 1273 bytes of version 40-H.
    AddSymbol(hash, [] { return TQREncoder::Encode(QByteArray(3000, 'x'), {ecH, TQRMode::Byte, 0, -1}); });
    // Letters under forced Numeric add another error path.
    AddSymbol(hash, [] { return TQREncoder::Encode("abc", {ecM, TQRMode::Numeric, 0, -1}); });
    for (int level = ecL; level <= ecH; ++level)
        for (const int length : {1, 10, 100, 700})
            AddSymbol(hash, [&] {
                // Mixed Shift JIS under forced Kanji at each level, from 1 to 700 characters.
                return TQREncoder::Encode(ShiftJis(length, uint32_t(length), true),
                                          {TQRErrorLevels(level), TQRMode::Kanji, 0, -1});
            });
    ExpectHash("QR masks and overflow", hash, 0xd06e564558dbf251ull);
}

struct TDataMatrixGroup {
    const char* Name;
    DatamatrixEncoding Encoding;
    QByteArray Alphabet;
    // Approximate characters per ten data codewords for the group's alphabet. The length is
    // capacity * this / 10 - 2, at least 1; e.g. 3 data codewords at 14 give 4 - 2 = 2.
    int CharactersPerTenCodewords;
    uint64_t Expected;
};

TEST(Symbol2DGolden, DataMatrixEveryEncodationAndSize) {
    const TDataMatrixGroup groups[] = {
        {"auto", DatamatrixEncoding::Auto, "0123456789ABCDEFabcdef -./", 13, 0x2df86a9aebeeef6aull},
        {"ascii", DatamatrixEncoding::Ascii, "0123456789012345678ABCabc", 14, 0x7eaa326005d23a7cull},
        {"c40", DatamatrixEncoding::C40, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ", 14, 0x1cdc07f221fd8224ull},
        {"text", DatamatrixEncoding::Txt, "abcdefghijklmnopqrstuvwxyz0123456789 ", 14, 0x58d54f5dd35d3509ull},
        {"base256", DatamatrixEncoding::Base256, AllBytes(), 9, 0x699c8f57d7d64fa7ull},
        {"x12", DatamatrixEncoding::X12, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 *>\r", 14,
         0x60e0356e41224d8aull},
        {"edifact", DatamatrixEncoding::Edifact,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^", 12, 0x1bc3b723d2e9d19full},
    };
    for (const TDataMatrixGroup& g : groups) {
        THash hash;
        // Every size index from 1 to SizeCount, cast to the size enum.
        for (int size = 1; size <= TDataMatrixEncoder::SizeCount; ++size) {
            const int capacity = TDataMatrixEncoder::SizeInfo(DatamatrixSymbolSize(size)).DataCodewords;
            const int length = std::max(1, capacity * g.CharactersPerTenCodewords / 10 - 2);
            const QByteArray data = Text(g.Alphabet, length, uint32_t(size));
            // Automatic size with the full text.
            AddSymbol(hash, [&] {
                return TDataMatrixEncoder::Encode(data, {DatamatrixSymbolSize::AutoSize, g.Encoding});
            });
            // The size forced, with half the text plus one character; a size that cannot hold it
            // adds its error instead.
            AddSymbol(hash, [&] {
                return TDataMatrixEncoder::Encode(data.left(length / 2 + 1),
                                                  {DatamatrixSymbolSize(size), g.Encoding});
            });
        }
        ExpectHash((std::string("Data Matrix ") + g.Name).c_str(), hash, g.Expected);
    }
}

TEST(Symbol2DGolden, DataMatrixGs1AndOverflow) {
    THash hash;
    AddSymbol(hash, [] { return TDataMatrixEncoder::Encode("&1;0109501101020917&1;10ABC123", {}); });
    // Two lengths one apart, so whichever of them fits or fails is recorded.
    AddSymbol(hash, [] { return TDataMatrixEncoder::Encode(QByteArray(3117, '7'), {}); });
    AddSymbol(hash, [] { return TDataMatrixEncoder::Encode(QByteArray(3116, '7'), {}); });
    AddSymbol(hash, [] {
        // 40 letters with the size forced to Size10x10.
        return TDataMatrixEncoder::Encode(QByteArray(40, 'A'),
                                          {DatamatrixSymbolSize::Size10x10, DatamatrixEncoding::Auto});
    });
    ExpectHash("Data Matrix GS1 and overflow", hash, 0xec6b80a3db6ac659ull);
}

struct TPDF417Group {
    const char* Name;
    PDF417CompactionMode Mode;
    QByteArray Alphabet;
    uint64_t Expected;
};

TEST(Symbol2DGolden, PDF417EveryLevelAndCompaction) {
    const TPDF417Group groups[] = {
        {"auto", PDF417CompactionMode::AutoCompaction,
         "0123456789012345678901234567890123ABCdef ;<>@[\\]_`~!,:-.$/\"|*()?{}'&#+%=^\r\n\t\xC8\x01\xFF",
         0x5e0c721d814d71feull},
        {"text", PDF417CompactionMode::TextComp, "ABCdef012 ;<>@!,:-.$/&#+%=^\r\n\t\x80",
         0x2940e3c8c2a0d872ull},
        {"numeric", PDF417CompactionMode::Numeric, "0123456789", 0xa3c1894bd620c92full},
        {"binary", PDF417CompactionMode::Binary, AllBytes(), 0x0d1fb89d877120e2ull},
    };
    for (const TPDF417Group& g : groups) {
        THash hash;
        // Levels 0 to 9 cast to PDF417ErrorCorrection, each with ten lengths; the seed is length
        // plus level, so every pair gets its own text.
        for (int level = 0; level <= 9; ++level)
            for (const int length : {1, 5, 13, 44, 45, 97, 300, 800, 1500, 2700}) {
                const QByteArray data = Text(g.Alphabet, length, uint32_t(length + level));
                TPDF417Options options;
                options.ErrorCorrection = PDF417ErrorCorrection(level);
                options.CompactionMode = g.Mode;
                AddSymbol(hash, [&] { return TPDF417Encoder::Encode(data, options); });
            }
        ExpectHash((std::string("PDF417 ") + g.Name).c_str(), hash, g.Expected);
    }
}

TEST(Symbol2DGolden, PDF417ColumnsRowsAndShape) {
    struct TShape {
        int Columns, Rows;
        double Aspect;
        int ModuleWidth, ModuleHeight;
    };
    // Each shape sets columns, rows, aspect ratio and module width and height. Every shape is
    // encoded at three lengths, with automatic correction and with level 8.
    const TShape shapes[] = {{0, 0, 0.5, 2, 8},  {0, 0, 2.0, 1, 1},  {5, 0, 0.5, 2, 8},
                             {0, 20, 0.5, 2, 8}, {4, 10, 0.5, 2, 8}, {30, 90, 0.5, 2, 8},
                             {1, 3, 0.5, 2, 8},  {30, 3, 0.1, 3, 3}, {0, 0, 10.0, 0, 0}};
    THash hash;
    for (const TShape& s : shapes)
        for (const int length : {8, 120, 900})
            for (const PDF417ErrorCorrection level :
                 {PDF417ErrorCorrection::AutoCorr, PDF417ErrorCorrection::Level8}) {
                TPDF417Options options;
                options.ErrorCorrection = level;
                options.Columns = s.Columns;
                options.Rows = s.Rows;
                options.AspectRatio = s.Aspect;
                options.ModuleWidth = s.ModuleWidth;
                options.ModuleHeight = s.ModuleHeight;
                AddSymbol(hash, [&] {
                    return TPDF417Encoder::Encode(Text("Lot 4711/ab-CD 12345678", length, 3), options);
                });
            }
    // Empty data with default options, then 5421 letters; each adds whatever symbol or error it
    // produces.
    AddSymbol(hash, [] { return TPDF417Encoder::Encode({}, {}); });
    AddSymbol(hash, [] { return TPDF417Encoder::Encode(QByteArray(5421, 'a'), {}); });
    ExpectHash("PDF417 shapes and errors", hash, 0xcd81f26cb3784ab2ull);
}

} // namespace
