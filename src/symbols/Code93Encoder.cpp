/*
 * Turns text into Code 93. Each character maps to a value from 0 to 46, two check values C and K
 * are appended, and the start, data, check and stop widths go through TEncoding::WidthsToModules.
 * The extended type first spells each 7-bit character through the full ASCII table, with the shift
 * characters written as the internal letters, and drops bytes 128 and up. A character without a
 * value throws instead of being skipped.
 */
#include "symbols/Code93Encoder.h"

#include "symbols/BarcodeError.h"

#include <array>

namespace {

// Character values 0 to 46 in table order, six bar/space widths each (AIM USS
// Code 93).
constexpr char Code93Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%[]{}";

// Indexed by character value, so entry 47 and above do not exist; the values appended by
// CheckValue stay below 47 because of the % 47.
constexpr std::array<const char*, 47> Code93Widths = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211",
};

// The full ASCII spelling of character codes 0 to 127: "[" is ($), "]" (%),
// "{" (/) and "}" (+).
constexpr std::array<const char*, 128> FullAsciiTable = {
    "]U", "[A", "[B", "[C", "[D", "[E", "[F", "[G", "[H", "[I", "[J", "[K", "[L", "[M", "[N", "[O",
    "[P", "[Q", "[R", "[S", "[T", "[U", "[V", "[W", "[X", "[Y", "[Z", "]A", "]B", "]C", "]D", "]E",
    " ",  "{A", "{B", "{C", "{D", "{E", "{F", "{G", "{H", "{I", "{J", "{K", "{L", "-",  ".",  "{O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "{Z", "]F", "]G", "]H", "]I", "]J",
    "]V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "]K", "]L", "]M", "]N", "]O",
    "]W", "}A", "}B", "}C", "}D", "}E", "}F", "}G", "}H", "}I", "}J", "}K", "}L", "}M", "}N", "}O",
    "}P", "}Q", "}R", "}S", "}T", "}U", "}V", "}W", "}X", "}Y", "}Z", "]P", "]Q", "]R", "]S", "]T",
};

// The i + 1 < sizeof test leaves out the string literal's closing null, so exactly the 47 listed
// characters get values and every other byte stays -1.
constexpr std::array<int8_t, 256> MakeValueIndex() {
    std::array<int8_t, 256> index{};
    for (auto& value : index)
        value = -1;
    for (size_t i = 0; i + 1 < sizeof(Code93Chars); ++i)
        index[uchar(Code93Chars[i])] = int8_t(i);
    return index;
}

constexpr std::array<int8_t, 256> ValueOf = MakeValueIndex();

// A check character: values weighted 1, 2, ... from the right, the weight
// starting over after maxWeight.
int CheckValue(const QByteArray& values, int maxWeight) {
    int sum = 0;
    int weight = 1;
    for (qsizetype i = values.size() - 1; i >= 0; --i) {
        sum += values[i] * weight;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum % 47;
}

QByteArray Encode93(const QByteArray& text) {
    QByteArray values;
    values.reserve(text.size() + 2);
    for (char c : text) {
        const int value = ValueOf[uchar(c)];
        // The message carries the whole text; in the extended form it is the spelled text, whose
        // characters all have values.
        if (value < 0)
            throw EBarcodeError("TBarcode:Code93 bad Data <" + text.toStdString() + ">");
        values.append(char(value));
    }
    values.append(char(CheckValue(values, 20)));
    // K is computed after C is appended, so C counts with weight 1; continuing the example, 31 × 1
    // + 11 × 2 + 10 × 3 = 83, and 83 % 47 = 36.
    values.append(char(CheckValue(values, 15)));

    QByteArray widths;
    widths.reserve(6 + values.size() * 6 + 7);
    // Widths of the start character, which takes no part in either check value.
    widths.append("111141");
    for (char value : values)
        widths.append(Code93Widths[size_t(value)], 6);
    // The stop character ends with a termination bar.
    widths.append("1111411");
    return TEncoding::WidthsToModules(widths);
}

} // namespace

TEncodeResult TCode93Encoder::Encode(const TEncodeInput& input) {
    TEncodeResult result;
    result.Text = input.Text;
    if (input.Type == bcCode93Extended) {
        QByteArray replaced;
        replaced.reserve(input.Text.size() * 2);
        for (char c : input.Text)
            if (uchar(c) < 128)
                replaced.append(FullAsciiTable[uchar(c)]);
        result.Modules = Encode93(replaced);
        result.TextReal = replaced;
    } else {
        result.Modules = Encode93(input.Text);
        result.TextReal = input.Text;
    }
    return result;
}
