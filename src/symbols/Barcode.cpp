/*
 * Encodes a text with the encoder of its symbology into a string of module codes, then measures
 * and paints that string. Each module code's place in its run of four ('0'-'3' spaces, '5'-'8'
 * full bars, 'A'-'D' short bars) picks one of four width classes. MakeModules turns the module
 * size and ratio into the widths of those classes. MakeData calls MakeModules first, so the widths
 * always match the settings of the encoding. UprightImage then lays the string out at one pixel
 * per width unit, and Turned rotates the result by FAngle.
 */
#include "symbols/Barcode.h"

#include "symbols/BarcodeError.h"
#include "symbols/CodabarEncoder.h"
#include "symbols/Code128Encoder.h"
#include "symbols/Code39Encoder.h"
#include "symbols/Code93Encoder.h"
#include "symbols/EanUpcEncoder.h"
#include "symbols/MsiEncoder.h"
#include "symbols/PostNetEncoder.h"
#include "symbols/TwoOfFiveEncoder.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Comparing as unsigned keeps bytes from 0x80 up, which are characters of the 8-bit code page,
// while spaces and control bytes are cut.
bool IsTrimmed(char c) {
    return uchar(c) <= ' ';
}

QByteArray TrimSpacesAndControls(const QByteArray& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && IsTrimmed(text[b]))
        ++b;
    while (e > b && IsTrimmed(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

// Code set C texts may carry the Code 128 control tokens between their digit
// pairs; they are not digits but they are allowed.
QByteArray WithoutCode128Tokens(QByteArray text) {
    // Tokens are removed in upper and lower case alike, so "12&a;34" checks as "1234"; only the
    // digit check uses the stripped text, and the encoder still gets the tokens.
    for (const char* token : {"&A;", "&B;", "&C;", "&S;", "&1;", "&2;", "&3;", "&4;"}) {
        text.replace(token, "");
        text.replace(QByteArray(token).toLower(), "");
    }
    return text;
}

int RoundHalfEvenInt(double x) {
    return int(std::nearbyint(x));
}

} // namespace

// Leaves modules, FTextReal and FHeight alone: MakeData and the drawing methods set them again.
void TBarcode::Assign(const TBarcode& source) {
    FAngle = source.FAngle;
    FColor = source.FColor;
    FColorBar = source.FColorBar;
    FCheckSum = source.FCheckSum;
    FCheckSumMethod = source.FCheckSumMethod;
    FHeight = source.FHeight;
    FLeft = source.FLeft;
    FTop = source.FTop;
    FModul = source.FModul;
    FRatio = source.FRatio;
    FText = source.FText;
    FTyp = source.FTyp;
}

// Most types have FRatio kept within 2 to 3 (2.25 to 3 for matrix 2 of 5), and the clamp writes
// back into FRatio; the listed types keep their ratio unchanged.
void TBarcode::MakeModules() {
    double low = 2.0, high = 3.0;
    bool clamp = true;
    switch (FTyp) {
    case bcCode_2_5_matrix:
        low = 2.25;
        break;
    case bcCode128:
    case bcCode128A:
    case bcCode128B:
    case bcCode128C:
    case bcCodeEAN128:
    case bcCodeEAN128A:
    case bcCodeEAN128B:
    case bcCodeEAN128C:
    case bcCode93:
    case bcCode93Extended:
    case bcCodeMSI:
    case bcCodePostNet:
        clamp = false;
        break;
    default:
        break;
    }
    if (clamp)
        FRatio = std::clamp(FRatio, low, high);
    // Example: FModul 2 with FRatio 2.5 gives widths 2, 5, 7 and 10, since 5*3/2 truncates to 7;
    // FModul 1 with 2.5 gives 1, 2, 3 and 4, since 2.5 rounds to the even 2.
    modules[0] = int8_t(FModul);
    modules[1] = int8_t(RoundHalfEvenInt(FModul * FRatio));
    modules[2] = int8_t(modules[1] * 3 / 2);
    modules[3] = int8_t(modules[1] * 2);
}

namespace {
// The width class of each module code, -1 for characters that are none.
constexpr std::array<int8_t, 256> MakeClassTable() {
    // Every other byte stays -1, so ModuleWidth and MakeData reject it.
    std::array<int8_t, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 4; ++i) {
        table[size_t('0' + i)] = int8_t(i);
        table[size_t('5' + i)] = int8_t(i);
        table[size_t('A' + i)] = int8_t(i);
    }
    return table;
}
constexpr std::array<int8_t, 256> ClassOf = MakeClassTable();
} // namespace

// The class indexes modules, so the width follows the last MakeModules call.
int TBarcode::ModuleWidth(char code) const {
    const int cls = ClassOf[uchar(code)];
    if (cls < 0)
        throw EBarcodeError("TBarcode: internal Error");
    return modules[size_t(cls)];
}

QByteArray TBarcode::MakeData() {
    MakeModules();
    // Numeric types are trimmed in FText itself, so the trimmed text is what gets encoded.
    if (IsNumericType(FTyp)) {
        FText = TrimSpacesAndControls(FText);
        const QByteArray digits =
            FTyp == bcCode128C || FTyp == bcCodeEAN128C ? WithoutCode128Tokens(FText) : FText;
        for (char c : digits)
            if (c < '0' || c > '9')
                throw EBarcodeError("Barcode must be numeric");
    }
    if (FTyp < 0 || FTyp >= BarcodeTypeCount)
        throw EBarcodeError("TBarcode: wrong BarcodeType");

    const TEncodeInput input{TBarcodeType(FTyp), FText, FCheckSum, FCheckSumMethod};
    TEncodeResult result;
    switch (FTyp) {
    case bcCode_2_5_interleaved:
    case bcCode_2_5_industrial:
    case bcCode_2_5_matrix:
        result = TTwoOfFiveEncoder::Encode(input);
        break;
    case bcCode39:
    case bcCode39Extended:
        result = TCode39Encoder::Encode(input);
        break;
    case bcCode93:
    case bcCode93Extended:
        result = TCode93Encoder::Encode(input);
        break;
    case bcCodeMSI:
        result = TMsiEncoder::Encode(input);
        break;
    case bcCodePostNet:
        result = TPostNetEncoder::Encode(input);
        break;
    case bcCodeCodabar:
        result = TCodabarEncoder::Encode(input);
        break;
    case bcCodeEAN8:
    case bcCodeEAN13:
    case bcCodeUPC_A:
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
    case bcCodeUPC_Supp2:
    case bcCodeUPC_Supp5:
        result = TEanUpcEncoder::Encode(input);
        break;
    default:
        // Every type not listed above, the Code 128 and EAN 128 variants among them, goes to the
        // Code 128 encoder.
        result = TCode128Encoder::Encode(input);
        break;
    }
    // FText takes the encoder's text, with its padding and check digits, so a second MakeData
    // encodes that text again.
    FText = std::move(result.Text);
    FTextReal = std::move(result.TextReal);
    // Checked here so that a code no width class covers fails before any measuring or drawing.
    for (char code : result.Modules)
        if (ClassOf[uchar(code)] < 0)
            throw EBarcodeError("TBarcode: internal Error");
    return result.Modules;
}

int TBarcode::GetWidth() {
    return WidthOf(MakeData());
}

int TBarcode::WidthOf(const QByteArray& data) const {
    int width = 0;
    for (char code : data)
        width += ModuleWidth(code);
    return width;
}


// showText is not used; stretching the picture over rect maps each width unit to rect.width()/w
// device pixels when upright.
void TBarcode::DrawBarcode(QPainter& canvas, const QRect& rect, bool) {
    const QImage work = BarcodeImage(rect);
    if (!work.isNull())
        canvas.drawImage(rect, work);
}

QImage TBarcode::BarcodeImage(const QRect& rect) {
    return BarcodeImage(MakeData(), rect);
}

QImage TBarcode::BarcodeImage(const QByteArray& data, const QRect& rect) {
    return Turned(UprightImage(data, rect));
}

namespace {
// Any angle is rounded to whole degrees and brought into 0..359: -90 gives 270, 450 gives 90.
int QuarterAngle(double angle) {
    return (int(std::lround(angle)) % 360 + 360) % 360;
}
} // namespace

QImage TBarcode::UprightImage(const QByteArray& data, const QRect& rect) {
    const int w = WidthOf(data);
    // FLeft and FTop are zeroed on every call, also when nothing is drawn.
    FLeft = FTop = 0;
    if (w <= 0 || rect.width() <= 0 || rect.height() <= 0)
        return QImage();
    const int angle = QuarterAngle(FAngle);
    const bool upright = angle == 0 || angle == 180;
    // The side along the symbol sets the scale, and FHeight is the other side in width units: 100
    // units in a 400 by 200 box give scale 4 and FHeight 50.
    const double scale = double(upright ? rect.width() : rect.height()) / w;
    FHeight = std::max(1, RoundHalfEvenInt((upright ? rect.height() : rect.width()) / scale));
    // Across the symbol the picture has the device's pixels, so a short bar
    // and anything a caller cuts from the bars' feet ends on a device pixel.
    const int across = std::clamp(upright ? rect.height() : rect.width(), 1, MaxRows);

    // Two kinds of row: above the short bars' tops only the full bars, below
    // them every bar. Each is drawn once and copied down.
    QImage work(w, across, QImage::Format_RGB32);
    // The lowest two fifths hold the short bars: across 100 gives shortTop 60, so rows 60 to 99
    // show every bar.
    const int shortTop = across - across * 2 / 5;
    const QRgb space = FColor.rgb(), bar = FColorBar.rgb();
    auto* tall = reinterpret_cast<QRgb*>(work.scanLine(0));
    auto* all = reinterpret_cast<QRgb*>(work.scanLine(across - 1));
    std::fill(tall, tall + w, space);
    std::fill(all, all + w, space);
    int x = 0;
    for (char code : data) {
        const int width = ModuleWidth(code);
        // Codes from '5' up are bars; only '5' to '8' reach into the upper rows, while 'A' to 'D'
        // stay in the lower ones.
        if (code >= '5') {
            std::fill(all + x, all + x + width, bar);
            if (code < 'A')
                std::fill(tall + x, tall + x + width, bar);
        }
        x += width;
    }
    const size_t bytes = size_t(w) * sizeof(QRgb);
    // Rows 0 and across-1 are already drawn, so only the rows between them are copied.
    for (int y = 1; y < across - 1; ++y)
        std::memcpy(work.scanLine(y), y < shortTop ? tall : all, bytes);
    // With two rows across*2/5 is 0, so the lower row takes the full bars only and short bars
    // vanish; with one row, tall and all are the same line and keep every bar.
    if (shortTop >= across && across > 1)
        std::memcpy(all, tall, bytes);
    return work;
}

QImage TBarcode::Turned(const QImage& upright) const {
    // Counter-clockwise: at 90 degrees the symbol starts at the bottom and
    // reads upwards, at 270 it starts at the top.
    const int angle = QuarterAngle(FAngle);
    if (angle == 0 || upright.isNull())
        return upright;
    return upright.transformed(QTransform().rotate(-angle));
}
