// Our 2D encoders against libzint, libqrencode and libdmtx on the same varied
// inputs, in one run: symbols per second for each and the ratio ours / peer.
// The peers are linked here only; none of them reaches the program.
#include "symbols/BarcodeError.h"
#include "symbols/DataMatrixEncoder.h"
#include "symbols/PDF417Encoder.h"
#include "symbols/QREncoder.h"

#include <QByteArray>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dmtx.h>
#include <functional>
#include <qrencode.h>
#include <random>
#include <vector>
#include <zint.h>

namespace {

// Digits, upper-case runs, lower-case prose with punctuation: each encoder
// meets every mode and encodation it has.
std::vector<QByteArray> Inputs(std::mt19937& random, int length) {
    // The set is chosen by i % 3, so the 600 inputs cycle through digits, upper-case and prose,
    // with 200 inputs from each set.
    static const char* const sets[] = {
        "0123456789",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $%*+-./:",
        "abcdefghijklmnopqrstuvwxyz ABCDEF 0123456789,.;-/()",
    };
    std::vector<QByteArray> inputs;
    for (int i = 0; i < 600; ++i) {
        const char* set = sets[i % 3];
        // strlen leaves out the terminating NUL, so random() % size picks only real characters;
        // for the digit set, size is 10 and the indexes run from 0 to 9.
        const auto size = unsigned(std::strlen(set));
        // The array starts as length spaces and every byte is then overwritten, so each input has
        // exactly length bytes.
        QByteArray s(length, ' ');
        for (char& c : s)
            c = set[random() % size];
        inputs.push_back(s);
    }
    return inputs;
}

// The first call warms up and is not timed. The do-while always times at least one round, even
// when a round takes longer than 0.5 s. For example, 3 rounds of 600 symbols in 0.6 s give 3000
// per second.
double PerSecond(const std::function<void()>& encodeAll, size_t count) {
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

// Every encode adds its width or rows here, and main reads the total at the end, so each result is
// used.
size_t Sink = 0;

// Our encoder's rate, or 0 when it does not produce symbols yet.
double Ours(const std::vector<QByteArray>& inputs,
            const std::function<TModuleMatrix(const QByteArray&)>& encode) {
    // Only the first input is tried here. An empty matrix or an EBarcodeError gives 0, which Row
    // prints as "not available". An error on a later input is not caught and leaves PerSecond.
    try {
        if (encode(inputs.front()).IsEmpty())
            return 0;
    } catch (const EBarcodeError&) {
        return 0;
    }
    return PerSecond(
        [&] {
            for (const QByteArray& input : inputs)
                Sink += size_t(encode(input).Width());
        },
        inputs.size());
}

// A single zint_symbol serves every input and is cleared before each encode, so each round times
// encoding only. The symbology and option_1 are set again after each clear.
double Zint(const std::vector<QByteArray>& inputs, int symbology, int option1) {
    zint_symbol* symbol = ZBarcode_Create();
    const double rate = PerSecond(
        [&] {
            for (const QByteArray& input : inputs) {
                ZBarcode_Clear(symbol);
                symbol->symbology = symbology;
                symbol->option_1 = option1;
                ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(input.constData()),
                                int(input.size()));
                Sink += size_t(symbol->width);
            }
        },
        inputs.size());
    ZBarcode_Delete(symbol);
    return rate;
}

// A rate of 0 or less prints a dash instead of a ratio, so nothing is divided by it; 50000 against
// 25000 prints 2.00.
void Row(const char* name, double ours, const char* peer, double theirs) {
    if (ours <= 0)
        std::printf("%-22s %14s %-12s %14.0f %8s\n", name, "not available", peer, theirs, "-");
    else
        std::printf("%-22s %14.0f %-12s %14.0f %8.2f\n", name, ours, peer, theirs, ours / theirs);
}

} // namespace

int main() {
    // With the fixed seed, every run gets the same inputs. The three Inputs calls draw from one
    // generator in turn, so the three lists differ, and reordering the calls changes them.
    std::mt19937 random(4711);
    const std::vector<QByteArray> qrInputs = Inputs(random, 40);
    const std::vector<QByteArray> dmInputs = Inputs(random, 40);
    const std::vector<QByteArray> pdfInputs = Inputs(random, 100);

    std::printf("%-22s %14s %-12s %14s %8s\n", "symbol", "ours/s", "peer", "peer/s", "ratio");

    TQROptions qrOptions;
    qrOptions.ErrorLevel = ecM;
    const double qr = Ours(qrInputs, [&](const QByteArray& d) { return TQREncoder::Encode(d, qrOptions); });
    Row("QR 40 bytes, level M", qr, "zint", Zint(qrInputs, BARCODE_QRCODE, 2));
    const double qrencode = PerSecond(
        [&] {
            for (const QByteArray& input : qrInputs) {
                // Version 0 lets libqrencode choose the size, and 1 keeps letters case-sensitive.
                // A null result counts as width 0.
                QRcode* code = QRcode_encodeString(input.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
                Sink += size_t(code ? code->width : 0);
                QRcode_free(code);
            }
        },
        qrInputs.size());
    Row("QR 40 bytes, level M", qr, "libqrencode", qrencode);

    const double dm = Ours(dmInputs, [](const QByteArray& d) { return TDataMatrixEncoder::Encode(d, {}); });
    Row("Data Matrix 40 bytes", dm, "zint", Zint(dmInputs, BARCODE_DATAMATRIX, 0));
    // libdmtx renders an image with every symbol; one pixel a module and no
    // margin keep that part small.
    const double dmtx = PerSecond(
        [&] {
            for (const QByteArray& input : dmInputs) {
                // Each input creates and destroys its own DmtxEncode, so the rate for libdmtx
                // includes that setup, while zint reuses one symbol.
                DmtxEncode* encode = dmtxEncodeCreate();
                dmtxEncodeSetProp(encode, DmtxPropScheme, DmtxSchemeAutoBest);
                dmtxEncodeSetProp(encode, DmtxPropModuleSize, 1);
                dmtxEncodeSetProp(encode, DmtxPropMarginSize, 0);
                // copy.data() detaches the copy from input, because the call takes a non-const
                // pointer. That deep copy is inside the timed loop.
                QByteArray copy = input;
                dmtxEncodeDataMatrix(encode, int(copy.size()), reinterpret_cast<unsigned char*>(copy.data()));
                Sink += size_t(encode->region.symbolRows);
                dmtxEncodeDestroy(&encode);
            }
        },
        dmInputs.size());
    Row("Data Matrix 40 bytes", dm, "libdmtx", dmtx);

    // For PDF417, zint is the only peer.
    const double pdf = Ours(pdfInputs, [](const QByteArray& d) { return TPDF417Encoder::Encode(d, {}); });
    Row("PDF417 100 bytes", pdf, "zint", Zint(pdfInputs, BARCODE_PDF417, 0));

    if (Sink == 0)
        std::printf("(nothing encoded)\n");
    return 0;
}
