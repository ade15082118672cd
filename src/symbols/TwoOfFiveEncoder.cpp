#include "symbols/TwoOfFiveEncoder.h"

#include <array>
#include <cstring>

namespace {

// Five elements per digit, '1' wide and '0' narrow (ISO/IEC 16390): two of the
// five are wide, weighted 1, 2, 4, 7 and parity.
constexpr std::array<const char*, 10> DigitPatterns = {
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010",
};

const char* PatternOf(char digit) {
    return DigitPatterns[size_t(digit - '0')];
}

// The ten module codes of every digit pair, worked out once: bars from the
// first digit's pattern, spaces from the second's.
constexpr std::array<std::array<char, 10>, 100> MakePairCodes() {
    std::array<std::array<char, 10>, 100> codes{};
    for (size_t pair = 0; pair < 100; ++pair) {
        const char* bars = DigitPatterns[pair / 10];
        const char* spaces = DigitPatterns[pair % 10];
        for (size_t k = 0; k < 5; ++k) {
            codes[pair][2 * k] = bars[k] == '1' ? '6' : '5';
            codes[pair][2 * k + 1] = spaces[k] == '1' ? '1' : '0';
        }
    }
    return codes;
}

constexpr std::array<std::array<char, 10>, 100> PairCodes = MakePairCodes();

// Digits arrive checked as 0..9; a last unpaired digit has no partner to
// interleave with and is left out.
QByteArray Interleaved(const QByteArray& text) {
    const qsizetype pairs = text.size() / 2;
    QByteArray modules(4 + pairs * 10 + 3, Qt::Uninitialized);
    char* out = modules.data();
    std::memcpy(out, "5050", 4);
    out += 4;
    const char* digits = text.constData();
    for (qsizetype i = 0; i < pairs; ++i, digits += 2, out += 10)
        std::memcpy(out, PairCodes[size_t((digits[0] - '0') * 10 + (digits[1] - '0'))].data(), 10);
    std::memcpy(out, "605", 3);
    return modules;
}

// Only the bars carry information; every space is narrow.
QByteArray Industrial(const QByteArray& text) {
    QByteArray modules;
    modules.reserve(8 + text.size() * 10 + 8);
    modules.append("55055050");
    for (char digit : text) {
        const char* pattern = PatternOf(digit);
        for (int k = 0; k < 5; ++k)
            modules.append(pattern[k] == '1' ? "60" : "50", 2);
    }
    modules.append("55050550");
    return modules;
}

// Three bars and two spaces per digit, then a narrow gap to the next one.
QByteArray Matrix(const QByteArray& text) {
    QByteArray modules;
    modules.reserve(6 + text.size() * 6 + 5);
    modules.append("705050");
    for (char digit : text) {
        const char* pattern = PatternOf(digit);
        for (int k = 0; k < 5; ++k) {
            const bool wide = pattern[k] == '1';
            modules.append(k % 2 == 0 ? (wide ? '6' : '5') : (wide ? '1' : '0'));
        }
        modules.append('0');
    }
    modules.append("70505");
    return modules;
}

} // namespace

TEncodeResult TTwoOfFiveEncoder::Encode(const TEncodeInput& input) {
    TEncodeResult result;
    switch (input.Type) {
    case bcCode_2_5_interleaved: {
        // The check digit makes an odd count even; an even count takes none.
        QByteArray text = input.Text;
        if (input.CheckSum && text.size() % 2 == 1)
            text = TEncoding::DoCheckSumming(text, input.CheckSumMethod);
        result.Modules = Interleaved(text);
        result.Text = text;
        break;
    }
    case bcCode_2_5_industrial:
        result.Modules = Industrial(input.Text);
        result.Text = input.Text;
        break;
    default:
        result.Modules = Matrix(input.Text);
        result.Text = input.Text;
        break;
    }
    result.TextReal = result.Text;
    return result;
}
