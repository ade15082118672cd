/*
 * Turns QR input bytes into segments, then into the bit stream of the data codewords. The
 * constructor picks or checks one mode; for Kanji it splits Shift JIS pairs into Kanji and byte
 * segments. CountsFit and Bits let a caller test a version, and Write then emits the mode
 * indicators, counts and data, the terminator, and 0xEC/0x11 pad bytes. Write only ORs bits in, so
 * codewords must start zeroed and hold capacity bytes.
 */
#include "symbols/QRDataEncoder.h"

#include "symbols/BarcodeError.h"

#include <algorithm>

namespace {

int CountBits(TQRMode mode, int version) {
    // The count field widens with the version: bands are versions 1-9, 10-26 and 27 up. For
    // example, numeric at version 30 uses 14 bits.
    const int band = version <= 9 ? 0 : (version <= 26 ? 1 : 2);
    switch (mode) {
    case TQRMode::Numeric:
        return 10 + 2 * band;
    case TQRMode::Alphanumeric:
        return 9 + 2 * band;
    case TQRMode::Kanji:
        return 8 + 2 * band;
    default:
        return band == 0 ? 8 : 16;
    }
}

int ModeIndicator(TQRMode mode) {
    switch (mode) {
    case TQRMode::Numeric:
        return 1;
    case TQRMode::Alphanumeric:
        return 2;
    case TQRMode::Kanji:
        return 8;
    default:
        return 4;
    }
}

// The alphanumeric value of a byte, or -1.
int AlphanumericValue(uint8_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    switch (c) {
    case ' ':
        return 36;
    case '$':
        return 37;
    case '%':
        return 38;
    case '*':
        return 39;
    case '+':
        return 40;
    case '-':
        return 41;
    case '.':
        return 42;
    case '/':
        return 43;
    case ':':
        return 44;
    default:
        return -1;
    }
}

bool IsShiftJisLead(uint8_t c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The 13-bit Kanji value of a Shift JIS pair, or -1 outside the two ranges.
int KanjiValue(uint8_t high, uint8_t low) {
    // For example, 0x935F gives sub = 0x121F, and 0x12 * 0xC0 + 0x1F = 3487.
    const int code = (high << 8) | low;
    int sub;
    if (code >= 0x8140 && code <= 0x9FFC)
        sub = code - 0x8140;
    else if (code >= 0xE040 && code <= 0xEBBF)
        sub = code - 0xC140;
    else
        return -1;
    if (low < 0x40 || low == 0x7F || low > 0xFC)
        return -1;
    return (sub >> 8) * 0xC0 + (sub & 0xFF);
}

class TBitWriter {
public:
    explicit TBitWriter(uint8_t* bytes) : FBytes(bytes) {}
    // Writes most significant bit first at bit position FLength. For example, Put(1, 4) on a fresh
    // buffer sets 0x10 in byte 0.
    void Put(int value, int bits) {
        for (int b = bits - 1; b >= 0; --b) {
            if ((value >> b) & 1)
                FBytes[FLength >> 3] |= uint8_t(0x80 >> (FLength & 7));
            ++FLength;
        }
    }
    int Length() const { return FLength; }

private:
    uint8_t* FBytes;
    int FLength = 0;
};

} // namespace

TQRDataEncoder::TQRDataEncoder(const QByteArray& data, TQRMode mode) : FData(data) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(FData.constData());
    const int size = int(FData.size());
    std::vector<TSegment>& segments = FSegments;
    if (mode == TQRMode::Auto) {
        bool digits = true, alphanumeric = true;
        for (int i = 0; i < size; ++i) {
            digits = digits && bytes[i] >= '0' && bytes[i] <= '9';
            alphanumeric = alphanumeric && AlphanumericValue(bytes[i]) >= 0;
        }
        // Empty data leaves digits true, so it is taken as numeric.
        mode = digits ? TQRMode::Numeric : (alphanumeric ? TQRMode::Alphanumeric : TQRMode::Byte);
    }
    if (mode != TQRMode::Kanji) {
        for (int i = 0; i < size; ++i)
            if ((mode == TQRMode::Numeric && (bytes[i] < '0' || bytes[i] > '9')) ||
                (mode == TQRMode::Alphanumeric && AlphanumericValue(bytes[i]) < 0))
                throw EBarcodeError("Invalid character for the QR Code mode");
        // In these modes one byte is one character, so Length and Count are both size.
        segments.push_back({mode, 0, size, size});
        return;
    }
    // Kanji pairs go into Kanji segments; whatever Shift JIS gave outside the
    // Kanji ranges (ASCII, half-width katakana, other double-byte codes) into
    // byte segments, so that no character is lost.
    for (int i = 0; i < size;) {
        int step = 1;
        TQRMode m = TQRMode::Byte;
        // A lead byte in last position has no partner and goes to a byte segment alone.
        if (IsShiftJisLead(bytes[i]) && i + 1 < size) {
            step = 2;
            if (KanjiValue(bytes[i], bytes[i + 1]) >= 0)
                m = TQRMode::Kanji;
        }
        // A Kanji segment counts characters (one per pair), while a byte segment counts bytes.
        const int chars = m == TQRMode::Kanji ? 1 : step;
        if (!segments.empty() && segments.back().Mode == m) {
            segments.back().Length += step;
            segments.back().Count += chars;
        } else {
            segments.push_back({m, i, step, chars});
        }
        i += step;
    }
}

bool TQRDataEncoder::CountsFit(int version) const {
    // Each count must fit its count field. For example, a 256-byte segment needs the 16-bit field
    // of version 10 or higher.
    return std::all_of(FSegments.begin(), FSegments.end(),
                       [&](const TSegment& s) { return s.Count < (1 << CountBits(s.Mode, version)); });
}

int TQRDataEncoder::Bits(int version) const {
    int bits = 0;
    for (const TSegment& s : FSegments) {
        bits += 4 + CountBits(s.Mode, version);
        switch (s.Mode) {
        case TQRMode::Numeric:
            // Ten bits per three digits, plus 4 bits for one leftover digit or 7 for two. For
            // example, 8 digits take 20 + 7 = 27 bits.
            bits += 10 * (s.Count / 3) + (s.Count % 3 == 1 ? 4 : (s.Count % 3 == 2 ? 7 : 0));
            break;
        case TQRMode::Alphanumeric:
            bits += 11 * (s.Count / 2) + 6 * (s.Count % 2);
            break;
        case TQRMode::Kanji:
            bits += 13 * s.Count;
            break;
        default:
            bits += 8 * s.Count;
            break;
        }
    }
    return bits;
}

void TQRDataEncoder::Write(int version, int capacity, uint8_t* codewords) const {
    const auto* bytes = reinterpret_cast<const uint8_t*>(FData.constData());
    TBitWriter writer(codewords);
    for (const TSegment& s : FSegments) {
        writer.Put(ModeIndicator(s.Mode), 4);
        writer.Put(s.Count, CountBits(s.Mode, version));
        const uint8_t* p = bytes + s.Begin;
        switch (s.Mode) {
        case TQRMode::Numeric:
            for (int i = 0; i < s.Count; i += 3) {
                const int left = std::min(3, s.Count - i);
                int value = 0;
                for (int k = 0; k < left; ++k)
                    value = value * 10 + (p[i + k] - '0');
                writer.Put(value, left == 3 ? 10 : (left == 2 ? 7 : 4));
            }
            break;
        case TQRMode::Alphanumeric:
            for (int i = 0; i + 1 < s.Count; i += 2)
                writer.Put(AlphanumericValue(p[i]) * 45 + AlphanumericValue(p[i + 1]), 11);
            if (s.Count % 2)
                writer.Put(AlphanumericValue(p[s.Count - 1]), 6);
            break;
        case TQRMode::Kanji:
            // Steps through the bytes two at a time; every pair in a Kanji segment passed
            // KanjiValue in the constructor.
            for (int i = 0; i < s.Length; i += 2)
                writer.Put(KanjiValue(p[i], p[i + 1]), 13);
            break;
        default:
            for (int i = 0; i < s.Length; ++i)
                writer.Put(p[i], 8);
            break;
        }
    }
    // The terminator is up to 4 zero bits, and fewer when capacity leaves less room. Zeros only
    // advance the length.
    writer.Put(0, std::min(4, capacity * 8 - writer.Length()));
    // Zero bits up to the next byte boundary.
    writer.Put(0, (8 - writer.Length() % 8) % 8);
    // Fills the remaining codewords alternately with 0xEC and 0x11, starting with 0xEC.
    for (int i = writer.Length() / 8, pad = 0; i < capacity; ++i, pad ^= 1)
        codewords[i] = pad ? 0x11 : 0xEC;
}
