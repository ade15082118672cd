#include "symbols/PostNetEncoder.h"

#include <array>

namespace {

// Five bars per digit, '1' full and '0' short, two of them full; each bar is
// followed by the space "1". Read from the left the bars weigh 0, 1, 2, 4, 7
// (digit 0 is the 7 + 4 pair), so the digit 1 is two full bars then three
// short ones.
// Tall (1) and short (0) bars of each digit, weighing 7, 4, 2, 1, 0 from the
// left; 0 is written 11000 since the weights sum to 11 for it.
constexpr std::array<const char*, 10> DigitBars = {
    "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100",
};

} // namespace

TEncodeResult TPostNetEncoder::Encode(const TEncodeInput& input) {
    TEncodeResult result;
    QByteArray& modules = result.Modules;
    modules.reserve(2 + input.Text.size() * 10 + 1);
    modules.append("51");
    for (char digit : input.Text) {
        const char* bars = DigitBars[size_t(digit - '0')];
        for (int k = 0; k < 5; ++k)
            modules.append(bars[k] == '1' ? "51" : "A1", 2);
    }
    modules.append('5');
    result.Text = input.Text;
    result.TextReal = input.Text;
    return result;
}
