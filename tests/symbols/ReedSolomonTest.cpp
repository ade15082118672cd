#include "symbols/ReedSolomon.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace {

using TQRField = TGaloisField<256, 0x11D>;
using TDataMatrixField = TGaloisField<256, 0x12D>;
using TPDF417Field = TGaloisField<929, 0, 3>;

template <class TField> void ExpectPrimitive() {
    // The powers of the primitive element run through every non-zero
    // element once before they return to 1.
    std::set<int> seen;
    for (int i = 0; i < TField::Size - 1; ++i) {
        const int a = TField::Power(i);
        ASSERT_NE(a, 0);
        ASSERT_LT(a, TField::Size);
        EXPECT_EQ(TField::Log(typename TField::TElement(a)), i);
        seen.insert(a);
    }
    EXPECT_EQ(int(seen.size()), TField::Size - 1);
    EXPECT_EQ(TField::Power(TField::Size - 1), 1);
}

TEST(GaloisField, PrimitiveElementsGenerateTheFields) {
    ExpectPrimitive<TQRField>();
    ExpectPrimitive<TDataMatrixField>();
    ExpectPrimitive<TPDF417Field>();
    // x^8 reduced by each symbology's polynomial.
    EXPECT_EQ(TQRField::Power(8), 0x1D);
    EXPECT_EQ(TDataMatrixField::Power(8), 0x2D);
    EXPECT_EQ(TPDF417Field::Power(7), 2187 % 929);
    EXPECT_EQ(TPDF417Field::Multiply(928, 928), 1);
    EXPECT_EQ(TPDF417Field::Subtract(3, 5), 927);
    EXPECT_EQ(TQRField::Subtract(3, 5), 6);
}

// The codeword polynomial, data then check symbols, vanishes at every root of
// the generator: what a reader's syndromes test.
template <class TCode, class TField> void ExpectRootsVanish(int degree, int firstRoot, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint16_t> word(size_t(40 + degree));
    for (int i = 0; i < 40; ++i)
        word[size_t(i)] = uint16_t(random() % TField::Size);
    TCode::OfDegree(degree).Encode(word.data(), 40, word.data() + 40);
    for (int r = 0; r < degree; ++r) {
        const auto root = TField::Power(firstRoot + r);
        typename TField::TElement value = 0;
        for (const uint16_t c : word)
            value = TField::Add(TField::Multiply(value, root), c);
        EXPECT_EQ(value, 0) << "degree " << degree << ", root " << r;
    }
}

TEST(ReedSolomon, CheckSymbolsMakeEveryRootAZeroOfTheCodeword) {
    for (const int degree : {1, 7, 30})
        ExpectRootsVanish<TQRReedSolomon, TQRField>(degree, 0, uint32_t(degree));
    for (const int degree : {5, 28, 68})
        ExpectRootsVanish<TDataMatrixReedSolomon, TDataMatrixField>(degree, 1, uint32_t(degree));
    for (const int degree : {2, 64, 512})
        ExpectRootsVanish<TPDF417ReedSolomon, TPDF417Field>(degree, 1, uint32_t(degree));
}

TEST(ReedSolomon, QRCodeVersion1MExample) {
    // "01234567" at version 1-M: the data codewords and the ten error
    // correction codewords of the worked example of ISO/IEC 18004.
    const std::array<uint8_t, 16> data = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                          0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    std::array<uint8_t, 10> check{};
    TQRReedSolomon::OfDegree(10).Encode(data.data(), 16, check.data());
    EXPECT_EQ(check, (std::array<uint8_t, 10>{165, 36, 212, 193, 237, 54, 199, 135, 44, 85}));
    // The generator of seven check codewords as the standard lists it, by
    // the exponents of its coefficients from x^6 down to x^0.
    const auto g = TQRReedSolomon::OfDegree(7).Coefficients();
    const int exponents[7] = {87, 229, 146, 149, 238, 102, 21};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(TQRField::Log(g[size_t(6 - i)]), exponents[i]) << "x^" << 6 - i;
}

TEST(ReedSolomon, DataMatrix10x10Example) {
    // "123456": the digit pairs 12, 34, 56 as ASCII codewords, then the five
    // check codewords of ISO/IEC 16022's worked example.
    const std::array<uint8_t, 3> data = {142, 164, 186};
    std::array<uint8_t, 5> check{};
    TDataMatrixReedSolomon::OfDegree(5).Encode(data.data(), 3, check.data());
    EXPECT_EQ(check, (std::array<uint8_t, 5>{114, 25, 5, 88, 102}));
    const auto g = TDataMatrixReedSolomon::OfDegree(5).Coefficients();
    EXPECT_EQ(std::vector<uint16_t>(g.begin(), g.end()), (std::vector<uint16_t>{228, 48, 15, 111, 62}));
}

TEST(ReedSolomon, PDF417Level1Example) {
    // "PDF417" in text compaction (P D F, latch to mixed, 4 1 7, pad) after
    // the length descriptor 5, protected at level 1 as in ISO/IEC 15438's
    // worked example.
    const std::array<uint16_t, 5> data = {5, 453, 178, 121, 239};
    std::array<uint16_t, 4> check{};
    TPDF417ReedSolomon::OfDegree(4).Encode(data.data(), 5, check.data());
    EXPECT_EQ(check, (std::array<uint16_t, 4>{452, 327, 657, 619}));
    const auto level0 = TPDF417ReedSolomon::OfDegree(2).Coefficients();
    EXPECT_EQ(std::vector<uint16_t>(level0.begin(), level0.end()), (std::vector<uint16_t>{27, 917}));
    const auto level1 = TPDF417ReedSolomon::OfDegree(4).Coefficients();
    EXPECT_EQ(std::vector<uint16_t>(level1.begin(), level1.end()),
              (std::vector<uint16_t>{522, 568, 723, 809}));
}

} // namespace
