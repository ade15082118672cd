#pragma once

#include "symbols/BarcodeType.h"

#include <QByteArray>

// What every symbology's encoding works on and gives back. The text is 8-bit
// (the system code page); the module string holds one character per element:
// "0".."3" spaces, "5".."8" full bars, "A".."D" short bars of the four width
// classes.
struct TEncodeInput {
    TBarcodeType Type = bcCodeEAN13;
    QByteArray Text;
    bool CheckSum = false;
    TCheckSumMethod CheckSumMethod = TCheckSumMethod::csmModulo10;
};

struct TEncodeResult {
    QByteArray Modules;
    // The human-readable text.
    QByteArray TextReal;
    // The text as the encoding left it (padded, check digits appended).
    QByteArray Text;
};

// The helpers the encodings share.
class TEncoding {
public:
    // The GS1 modulo 10 check digit of a digit string ('0'..'9'): weights 3, 1,
    // 3, ... from the rightmost digit.
    static char Modulo10Digit(const QByteArray& digits);
    // Appends the check digit for csmModulo10; csmNone returns the text unchanged.
    static QByteArray DoCheckSumming(const QByteArray& text, TCheckSumMethod method);
    // Prefixes "0"s up to n characters; longer texts stay as they are.
    static QByteArray SetLen(const QByteArray& text, int n);
    // Bar/space widths ("1".."4", bar first) to module codes: bars become
    // width + 4, spaces width - 1.
    static QByteArray WidthsToModules(const QByteArray& widths);
};
