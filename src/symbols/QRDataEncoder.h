#pragma once

#include "symbols/QREncoder.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

// The data bit stream of a QR Code symbol: the bytes cut into segments of one
// mode each, every segment written as its mode indicator, character count and
// characters, then the terminator and the pad codewords.
class TQRDataEncoder {
public:
    // Throws EBarcodeError when a byte has no value in the chosen mode.
    TQRDataEncoder(const QByteArray& data, TQRMode mode);

    // Whether every segment's character count fits its field in the version.
    bool CountsFit(int version) const;
    // The bits the segments take in a version, before terminator and padding.
    int Bits(int version) const;
    // Writes capacity data codewords for the version into the zeroed codewords.
    void Write(int version, int capacity, uint8_t* codewords) const;

private:
    struct TSegment {
        TQRMode Mode;
        int Begin, Length; // in bytes of the data
        int Count;         // characters
    };

    const QByteArray FData;
    std::vector<TSegment> FSegments;
};
