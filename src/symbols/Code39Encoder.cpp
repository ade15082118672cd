/*
 * Turns text into Code 39 module codes. A compile-time table gives each character its ten module
 * codes, and Encode39 copies them between '*' start and stop characters, skipping characters Code
 * 39 lacks and optionally appending a modulo 43 check character. For the extended type, Encode
 * first spells every 7-bit character through the full ASCII table and drops bytes 128 and up; that
 * spelled text is what TextReal reports.
 */
#include "symbols/Code39Encoder.h"

#include <array>
#include <cstring>

namespace {

struct TCode39Char {
    char Char;
    // Nine elements bar first, '1' wide and '0' narrow (ISO/IEC 16388).
    const char* Pattern;
    // Check value from 0 to 42; the values of the encoded characters are summed modulo 43.
    int Value;
};

constexpr std::array<TCode39Char, 44> Code39Table = {{
    {'0', "000110100", 0},  {'1', "100100001", 1},  {'2', "001100001", 2},  {'3', "101100000", 3},
    {'4', "000110001", 4},  {'5', "100110000", 5},  {'6', "001110000", 6},  {'7', "000100101", 7},
    {'8', "100100100", 8},  {'9', "001100100", 9},  {'A', "100001001", 10}, {'B', "001001001", 11},
    {'C', "101001000", 12}, {'D', "000011001", 13}, {'E', "100011000", 14}, {'F', "001011000", 15},
    {'G', "000001101", 16}, {'H', "100001100", 17}, {'I', "001001100", 18}, {'J', "000011100", 19},
    {'K', "100000011", 20}, {'L', "001000011", 21}, {'M', "101000010", 22}, {'N', "000010011", 23},
    {'O', "100010010", 24}, {'P', "001010010", 25}, {'Q', "000000111", 26}, {'R', "100000110", 27},
    {'S', "001000110", 28}, {'T', "000010110", 29}, {'U', "110000001", 30}, {'V', "011000001", 31},
    {'W', "111000000", 32}, {'X', "010010001", 33}, {'Y', "110010000", 34}, {'Z', "011010000", 35},
    {'-', "010000101", 36}, {'.', "110000100", 37}, {' ', "011000100", 38}, {'*', "010010100", 0},
    {'$', "010101000", 39}, {'/', "010100010", 40}, {'+', "010001010", 41}, {'%', "000101010", 42},
}};

// Position of '*' in Code39Table, used for both the start and the stop character.
constexpr int StarIndex = 39;

// The full ASCII spelling of character codes 0 to 127.
constexpr std::array<const char*, 128> FullAsciiTable = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

// Each character's ten module codes (its nine elements and the narrow gap
// after it), worked out once so that encoding is a copy per character.
struct TModuleTable {
    std::array<std::array<char, 10>, Code39Table.size()> Codes{};
    // Table index per character code, -1 for characters Code 39 lacks.
    std::array<int8_t, 256> Index{};
    // The first entry of each check value; "*" shares 0 with the digit 0.
    std::array<int8_t, 43> OfValue{};
};

// Even element positions are bars and odd ones spaces, so a wide element becomes '6' or '1' and a
// narrow one '5' or '0'; for example, '0' with "000110100" becomes "5051606050" once its gap is
// added.
constexpr TModuleTable MakeModuleTable() {
    TModuleTable table;
    // Bytes with no table entry keep -1, and Encode39 skips them.
    for (auto& index : table.Index)
        index = -1;
    for (auto& index : table.OfValue)
        index = -1;
    for (size_t i = 0; i < Code39Table.size(); ++i) {
        const TCode39Char& entry = Code39Table[i];
        for (size_t k = 0; k < 9; ++k) {
            const bool wide = entry.Pattern[k] == '1';
            table.Codes[i][k] = k % 2 == 0 ? (wide ? '6' : '5') : (wide ? '1' : '0');
        }
        table.Codes[i][9] = '0';
        table.Index[uchar(entry.Char)] = int8_t(i);
        // Only the first entry for a value is kept, so value 0 maps to the digit '0' at index 0
        // and not to '*' at index 39.
        if (table.OfValue[size_t(entry.Value)] < 0)
            table.OfValue[size_t(entry.Value)] = int8_t(i);
    }
    return table;
}

constexpr TModuleTable Modules = MakeModuleTable();

char* PutChar(char* out, size_t index) {
    std::memcpy(out, Modules.Codes[index].data(), 10);
    return out + 10;
}

QByteArray Encode39(const QByteArray& text, bool checkSum) {
    // Sized for every character being encodable; skipped ones only shorten it.
    QByteArray modules((text.size() + 3) * 10, Qt::Uninitialized);
    char* out = PutChar(modules.data(), StarIndex);
    // Only encoded characters are summed, so a skipped character has no effect on the check
    // character.
    int sum = 0;
    for (char c : text) {
        const int index = Modules.Index[uchar(c)];
        if (index < 0)
            continue;
        out = PutChar(out, size_t(index));
        sum += Code39Table[size_t(index)].Value;
    }
    // For example, "AB" sums 10 + 11 = 21, and 21 % 43 selects 'L'.
    if (checkSum)
        out = PutChar(out, size_t(Modules.OfValue[size_t(sum % 43)]));
    // The closing "*" needs no gap after it.
    out = PutChar(out, StarIndex) - 1;
    // The buffer is cut to what was written; an empty text still gives start and stop, 19 codes
    // without a check character.
    modules.truncate(out - modules.constData());
    return modules;
}

} // namespace

TEncodeResult TCode39Encoder::Encode(const TEncodeInput& input) {
    TEncodeResult result;
    result.Text = input.Text;
    if (input.Type == bcCode39Extended) {
        QByteArray replaced;
        replaced.reserve(input.Text.size() * 2);
        // Bytes 128 and up have no spelling and are dropped; for example, 'a' becomes "+A", which
        // Encode39 encodes as '+' and 'A'.
        for (char c : input.Text)
            if (uchar(c) < 128)
                replaced.append(FullAsciiTable[uchar(c)]);
        result.Modules = Encode39(replaced, input.CheckSum);
        result.TextReal = replaced;
    } else {
        // Characters that Encode39 skips still appear in TextReal, which is the input text
        // unchanged.
        result.Modules = Encode39(input.Text, input.CheckSum);
        result.TextReal = input.Text;
    }
    return result;
}
