// Our linear encoder against libzint on the same varied inputs, in one run:
// symbols per second for both and the ratio (ours / zint), per symbology.
#include "symbols/Barcode.h"
#include "symbols/Encoding.h"

#include <QByteArray>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>
#include <zint.h>

namespace {

// Pairs our barcode type with libzint's for one symbology, so both encoders are timed on exactly
// the same inputs.
struct TCase {
    const char* Name;
    int Ours;
    int Zint;
    std::vector<QByteArray> Inputs;
};

QByteArray Digits(std::mt19937& random, int n) {
    QByteArray s(n, '0');
    for (char& c : s)
        c = char('0' + random() % 10);
    return s;
}

// Each character is drawn from set by the generator modulo its length, so set must not be empty.
QByteArray Alnum(std::mt19937& random, int n, const char* set) {
    const int size = int(std::strlen(set));
    QByteArray s(n, ' ');
    for (char& c : s)
        c = set[random() % unsigned(size)];
    return s;
}

// The warm-up call is not timed. The rate is rounds times count over elapsed seconds: for example,
// 3 rounds of 1000 inputs in 0.6 s give 5000 symbols per second.
template <class F> double PerSecond(F&& encodeAll, size_t count) {
    // Warm up, then repeat until at least half a second has passed.
    encodeAll();
    size_t rounds = 0;
    const auto start = std::chrono::steady_clock::now();
    double seconds = 0;
    do {
        encodeAll();
        ++rounds;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (seconds < 0.5);
    return double(rounds * count) / seconds;
}

} // namespace

int main() {
    // A fixed seed makes every run build the same inputs, so results from separate runs can be
    // compared.
    std::mt19937 random(4711);
    std::vector<TCase> cases = {
        {"Code 128 (auto)", bcCode128, BARCODE_CODE128, {}},
        {"EAN-13", bcCodeEAN13, BARCODE_EANX, {}},
        {"GS1-128", bcCodeEAN128, BARCODE_GS1_128, {}},
        {"Code 39", bcCode39, BARCODE_CODE39, {}},
        {"Interleaved 2 of 5", bcCode_2_5_interleaved, BARCODE_C25INTER, {}},
    };
    for (int i = 0; i < 1000; ++i) {
        // Code 128 inputs rotate by i % 3 among all digits, mixed letters and digits, and six
        // letters followed by six digits.
        cases[0].Inputs.push_back(i % 3 == 0 ? Digits(random, 12)
                                  : i % 3 == 1
                                      ? Alnum(random, 12, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij0123456789-")
                                      : Alnum(random, 6, "ABCDEFXYZ") + Digits(random, 6));
        cases[1].Inputs.push_back(Digits(random, 12));
        const QByteArray gtin = Digits(random, 13);
        // 01 is followed by the 13-digit GTIN plus its check digit (14 digits), then 10 and a
        // six-character lot: 2 + 14 + 2 + 6 = 24 characters.
        cases[2].Inputs.push_back("01" + gtin + TEncoding::Modulo10Digit(gtin) + "10" +
                                  Alnum(random, 6, "ABC123"));
        cases[3].Inputs.push_back(Alnum(random, 10, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. "));
        // An even count of digits suits Interleaved 2 of 5, which encodes digits in pairs.
        cases[4].Inputs.push_back(Digits(random, 14));
    }
    std::printf("%-20s %14s %14s %8s\n", "symbology", "ours/s", "zint/s", "ratio");
    for (const TCase& c : cases) {
        TBarcode barcode;
        barcode.FTyp = c.Ours;
        barcode.FCheckSum = true;
        // Both loops add their output sizes here, so the encoding has a result that is used.
        size_t sink = 0;
        const double ours = PerSecond(
            [&] {
                for (const QByteArray& input : c.Inputs) {
                    barcode.FText = input;
                    sink += size_t(barcode.MakeData().size());
                }
            },
            c.Inputs.size());
        zint_symbol* symbol = ZBarcode_Create();
        std::vector<QByteArray> zintInputs;
        for (const QByteArray& input : c.Inputs)
            zintInputs.push_back(c.Zint == BARCODE_GS1_128 ? "[" + input.left(2) + "]" + input.mid(2, 14) +
                                                                 "[" + input.mid(16, 2) + "]" + input.mid(18)
                                                           : input);
        const double zint = PerSecond(
            [&] {
                for (const QByteArray& input : zintInputs) {
                    // Clearing lets one zint_symbol be reused for every input. The symbology is
                    // set after clearing.
                    ZBarcode_Clear(symbol);
                    symbol->symbology = c.Zint;
                    ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(input.constData()),
                                    int(input.size()));
                    sink += size_t(symbol->width);
                }
            },
            zintInputs.size());
        ZBarcode_Delete(symbol);
        // A ratio above 1 means our encoder produced more symbols per second than libzint.
        std::printf("%-20s %14.0f %14.0f %8.2f\n", c.Name, ours, zint, ours / zint);
        if (sink == 0)
            std::printf("(nothing encoded)\n");
    }
    return 0;
}
