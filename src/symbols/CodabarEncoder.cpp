#include "symbols/CodabarEncoder.h"

#include "symbols/BarcodeError.h"

#include <array>

namespace {

struct TCodabarChar {
    char Char;
    // Seven elements bar first, '1' wide and '0' narrow.
    const char* Pattern;
};

constexpr std::array<TCodabarChar, 20> CodabarTable = {{
    {'1', "0000110"}, {'2', "0001001"}, {'3', "1100000"}, {'4', "0010010"}, {'5', "1000010"},
    {'6', "0100001"}, {'7', "0100100"}, {'8', "0110000"}, {'9', "1001000"}, {'0', "0000011"},
    {'-', "0001100"}, {'$', "0011000"}, {':', "1000101"}, {'/', "1010001"}, {'.', "1010100"},
    {'+', "0010101"}, {'A', "0011010"}, {'B', "0101001"}, {'C', "0001011"}, {'D', "0001110"},
}};

// Each character's eight module codes (its seven elements and the narrow gap
// after it), worked out once.
struct TModuleTable {
    std::array<std::array<char, 8>, CodabarTable.size()> Codes{};
    std::array<int8_t, 256> Index{};
};

constexpr TModuleTable MakeModuleTable() {
    TModuleTable table;
    for (auto& index : table.Index)
        index = -1;
    for (size_t i = 0; i < CodabarTable.size(); ++i) {
        for (size_t k = 0; k < 7; ++k) {
            const bool wide = CodabarTable[i].Pattern[k] == '1';
            table.Codes[i][k] = k % 2 == 0 ? (wide ? '6' : '5') : (wide ? '1' : '0');
        }
        table.Codes[i][7] = '0';
        table.Index[uchar(CodabarTable[i].Char)] = int8_t(i);
    }
    return table;
}

constexpr TModuleTable Modules = MakeModuleTable();

constexpr size_t StartA = 16;
constexpr size_t StopB = 17;

} // namespace

TEncodeResult TCodabarEncoder::Encode(const TEncodeInput& input) {
    TEncodeResult result;
    QByteArray& modules = result.Modules;
    modules.reserve((input.Text.size() + 2) * 8);
    modules.append(Modules.Codes[StartA].data(), 8);
    for (char c : input.Text) {
        // The label item only lets the 20 Codabar characters through; anything
        // else reaching here is refused rather than silently left out.
        const int index = Modules.Index[uchar(c)];
        if (index < 0)
            throw EBarcodeError("Invalid Barcode");
        modules.append(Modules.Codes[size_t(index)].data(), 8);
    }
    modules.append(Modules.Codes[StopB].data(), 7);
    result.Text = input.Text;
    result.TextReal = input.Text;
    return result;
}
