/*
 * Lists the linear symbologies under the numbers label files store, their count, the two check sum
 * choices and the test for types whose text may hold only digits.
 */
#pragma once

#include <cstdint>

// The linear symbologies, numbered as label files store them.
enum TBarcodeType : uint8_t {
    bcCode_2_5_interleaved = 0,
    bcCode_2_5_industrial = 1,
    bcCode_2_5_matrix = 2,
    bcCode39 = 3,
    bcCode39Extended = 4,
    bcCode128 = 5,
    bcCode128A = 6,
    bcCode128B = 7,
    bcCode128C = 8,
    bcCode93 = 9,
    bcCode93Extended = 10,
    bcCodeMSI = 11,
    bcCodePostNet = 12,
    bcCodeCodabar = 13,
    bcCodeEAN8 = 14,
    bcCodeEAN13 = 15,
    bcCodeUPC_A = 16,
    bcCodeUPC_E0 = 17,
    bcCodeUPC_E1 = 18,
    bcCodeUPC_Supp2 = 19,
    bcCodeUPC_Supp5 = 20,
    bcCodeEAN128 = 21,
    bcCodeEAN128A = 22,
    bcCodeEAN128B = 23,
    bcCodeEAN128C = 24,
};

// One more than the highest value, bcCodeEAN128C = 24, since the values run from 0 to 24 without
// gaps.
constexpr int BarcodeTypeCount = 25;

enum class TCheckSumMethod { csmNone, csmModulo10 };

// Types whose text must consist of the digits 0 to 9.
constexpr bool IsNumericType(int type) {
    // The type arrives as an int, so a stored number can be tested before it is cast; any value
    // not listed, out-of-range numbers included, falls to default and counts as not numeric. Code
    // 128 C and EAN-128 C are numeric, while the automatic, A and B forms are not.
    switch (type) {
    case bcCode_2_5_interleaved:
    case bcCode_2_5_industrial:
    case bcCode_2_5_matrix:
    case bcCode128C:
    case bcCodeMSI:
    case bcCodePostNet:
    case bcCodeEAN8:
    case bcCodeEAN13:
    case bcCodeUPC_A:
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
    case bcCodeUPC_Supp2:
    case bcCodeUPC_Supp5:
    case bcCodeEAN128C:
        return true;
    default:
        return false;
    }
}
