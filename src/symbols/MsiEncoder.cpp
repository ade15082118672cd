#include "symbols/MsiEncoder.h"

#include <array>

namespace {

// Each bit is one bar and one space: "51" (narrow bar, wide space) for 0,
// "60" (wide bar, narrow space) for 1; digits most significant bit first.
constexpr std::array<const char*, 10> DigitCodes = {
    "51515151", "51515160", "51516051", "51516060", "51605151",
    "51605160", "51606051", "51606060", "60515151", "60515160",
};

} // namespace

char TMsiEncoder::CheckDigit(const QByteArray& digits) {
    int sum = 0;
    bool doubled = true;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int digit = digits[i] - '0';
        if (doubled) {
            const int twice = digit * 2;
            sum += twice / 10 + twice % 10;
        } else {
            sum += digit;
        }
        doubled = !doubled;
    }
    return char('0' + (10 - sum % 10) % 10);
}

TEncodeResult TMsiEncoder::Encode(const TEncodeInput& input) {
    TEncodeResult result;
    result.Text = input.Text + CheckDigit(input.Text);
    result.TextReal = result.Text;
    QByteArray& modules = result.Modules;
    modules.reserve(2 + result.Text.size() * 8 + 3);
    modules.append("60");
    for (char digit : result.Text)
        modules.append(DigitCodes[size_t(digit - '0')], 8);
    modules.append("515");
    return result;
}
