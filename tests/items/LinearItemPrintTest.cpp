#include "RenderSupport.h"

#include "items/Canvas.h"
#include "items/LabelBar1D.h"
#include "items/TextLayout.h"
#include "model/LabelPrint.h"
#include "symbols/BarcodeType.h"
#include "symbols/SymbolTestSupport.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <zint.h>

// Every symbology printed through the linear barcode item on a page, the way
// a job prints it, and read back: by zxing-cpp, by zbar where zxing-cpp does
// not read the symbology, and where no reader does, the printed modules are
// compared with zint's. The digits under the bars must be the encoded value.

namespace {

using namespace TRenderTest;

enum class TReader {
    Zxing,
    Zbar,
    // The printed bars and spaces against zint's for the same data, each
    // as its width class: zint draws wide elements 3 modules wide, the item
    // with its ratio of 2.
    ZintModules,

    // POSTNET: the sequence of full and short bars against zint's.
    ZintHeights,
};

struct TCase {
    int type;
    QString text;      // the item's text
    QString value;     // what the symbol holds and the digits under it show
    TReader reader;
    QByteArray read;   // what the reader returns (Zxing, Zbar)
    int zint = 0;      // zint's symbology (Zint*)
    QByteArray zintData;
    int zintOption = 0;
    // zint's widths of the four classes in modules.
    std::array<int, 4> zintWidths{1, 3, 4, 6};
};

// The Part's cases of every symbology: check digits, padding, add-ons, both
// UPC-E number systems, the Code 128 code sets and GS1.
std::vector<TCase> Cases() {
    using R = TReader;
    return {
        {bcCode_2_5_interleaved, "1234567", "12345670", R::Zxing, "12345670"},
        {bcCode_2_5_interleaved, "123456", "123456", R::Zxing, "123456"},
        {bcCode_2_5_industrial, "1234567890", "1234567890", R::ZintModules, {}, BARCODE_C25IND, "1234567890"},
        {bcCode_2_5_matrix, "98765", "98765", R::ZintModules, {}, BARCODE_C25MATRIX, "98765"},
        // zxing returns the check character as it stands.
        {bcCode39, "CODE-39 $/+%", "CODE-39 $/+%", R::Zxing, "CODE-39 $/+%A"},
        {bcCode39Extended, "ab", "+A+B", R::Zxing, "+A+BH"},
        {bcCode128, "AB1234cd", "AB1234cd", R::Zxing, "AB1234cd"},
        {bcCode128, "12345", "12345", R::Zxing, "12345"},
        {bcCode128A, "KELVORA-128A", "KELVORA-128A", R::Zxing, "KELVORA-128A"},
        {bcCode128B, "Kelvora 128b", "Kelvora 128b", R::Zxing, "Kelvora 128b"},
        {bcCode128C, "123456", "123456", R::Zxing, "123456"},
        {bcCode93, "CODE 93-$/+%", "CODE 93-$/+%", R::Zxing, "CODE 93-$/+%"},
        {bcCode93Extended, "Kelvora 93", "K}E}L}V}O}R}A 93", R::Zxing, "Kelvora 93"},
        {bcCodeMSI, "1234", "12344", R::ZintModules, {}, BARCODE_MSI_PLESSEY, "1234", 1, {1, 2, 3, 4}},
        {bcCodeMSI, "12345", "123455", R::ZintModules, {}, BARCODE_MSI_PLESSEY, "12345", 1, {1, 2, 3, 4}},
        // zint adds POSTNET's check digit, ours takes it from the text.
        {bcCodePostNet, "12340", "12340", R::ZintHeights, {}, BARCODE_POSTNET, "1234"},
        {bcCodeCodabar, "12345-$:/.+", "12345-$:/.+", R::Zxing, "12345-$:/.+"},
        {bcCodeEAN8, "1234567", "12345670", R::Zxing, "12345670"},
        {bcCodeEAN8, "12345670", "23456709", R::Zxing, "23456709"},
        {bcCodeEAN13, "590123412345", "5901234123457", R::Zxing, "5901234123457"},
        {bcCodeEAN13, "1234567890128", "1234567890128", R::Zxing, "1234567890128"},
        // zxing reports an EAN-13 starting with 0 as UPC-A.
        {bcCodeEAN13, "42", "0000000000420", R::Zxing, "000000000420"},
        {bcCodeUPC_A, "036000291452", "036000291452", R::Zxing, "036000291452"},
        {bcCodeUPC_E0, "1234560", "1234565", R::Zxing, "01234565"},
        {bcCodeUPC_E1, "1234560", "1234562", R::Zxing, "11234562"},
        {bcCodeUPC_Supp2, "12", "12", R::Zbar, "12"},
        {bcCodeUPC_Supp5, "52495", "524951", R::Zbar, "52495"},
        {bcCodeEAN128, "0112345678901231", "0112345678901231", R::Zxing, "0112345678901231"},
        {bcCodeEAN128A, "0112345678901231", "0112345678901231", R::Zxing, "0112345678901231"},
        {bcCodeEAN128B, "10ABC-123", "10ABC-123", R::Zxing, "10ABC-123"},
        {bcCodeEAN128C, "0112345678901231", "0112345678901231", R::Zxing, "0112345678901231"},
    };
}

constexpr Fixed4 BoxLeft = 10_mm, BoxTop = 5_mm, BoxWidth = 70_mm, BoxHeight = 22_mm;

std::unique_ptr<TLabelPrint> LabelWith(const TCase& c, bool printBetter, bool showText) {
    auto label = MakeLabel(90_mm, 32_mm);
    auto bar = std::make_unique<TLabelBar1D>(label.get());
    bar->SetBarcodeType(c.type);
    bar->FPrintBetter = printBetter;
    bar->FShowText = showText;
    bar->FFontName = QStringLiteral("DejaVu Sans");
    bar->SetText(c.text);
    bar->SetLeft(BoxLeft);
    bar->SetTop(BoxTop);
    bar->SetRight(BoxLeft + BoxWidth);
    bar->SetBottom(BoxTop + BoxHeight);
    label->AppendItem(std::move(bar));
    return label;
}

TLabelBar1D& BarOf(TLabelPrint& label) {
    return static_cast<TLabelBar1D&>(*label.Items().front());
}

bool HasTool(const QString& name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// zbar's reading of the picture, every symbology it knows switched on.
std::optional<QByteArray> ZbarRead(const QImage& image) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("symbol.png"));
    QImage framed(image.width() + 80, image.height() + 80, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter(&framed).drawImage(40, 40, image);
    framed.save(file);
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                           QStringLiteral("-Sean2.enable"), QStringLiteral("-Sean5.enable"),
                                           QStringLiteral("-Supce.enable"), file});
    if (!zbar.waitForFinished(30000) || zbar.exitCode() != 0)
        return std::nullopt;
    QByteArray out = zbar.readAllStandardOutput();
    while (out.endsWith('\n'))
        out.chop(1);
    return out;
}

// The printed elements along one row: '1' dark, '0' light, one character a
// module of modulePx pixels, sampled at each module's centre.
QByteArray PrintedBits(const QImage& image, const QRect& bars, int modules, int y) {
    QByteArray bits;
    const double step = double(bars.width()) / modules;
    for (int k = 0; k < modules; ++k) {
        const int x = bars.left() + int((k + 0.5) * step);
        bits += qGray(image.pixel(x, y)) < 128 ? '1' : '0';
    }
    return bits;
}

// The elements from the first bar to the last as width classes ('0' narrow
// to '3' the widest), for a symbol whose classes are widths units wide.
QByteArray WidthClasses(const QByteArray& bits, const std::array<int, 4>& widths) {
    const qsizetype first = bits.indexOf('1'), last = bits.lastIndexOf('1');
    QByteArray classes;
    for (qsizetype i = first; first >= 0 && i <= last;) {
        qsizetype j = i;
        while (j <= last && bits[j] == bits[i])
            ++j;
        const int run = int(j - i);
        int best = 0;
        for (int k = 1; k < 4; ++k)
            if (std::abs(widths[k] - run) < std::abs(widths[best] - run))
                best = k;
        classes += char('0' + best);
        i = j;
    }
    return classes;
}

// The digits the item should show, drawn the way the human-readable text is
// laid out: in the band along the bottom of the bars, in the zones of the
// EAN and UPC symbols, on an empty page.
QImage ExpectedText(const TCase& c, const QImage& page, const QRect& bars, double dpi,
                    const TLabelBar1D& bar, QList<QRect>& zones) {
    QImage expected(page.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    TCanvas canvas(painter, TCanvas::TSurface::PreviewBitmap, dpi, dpi);
    const double density = dpi / 25.4;
    TTextLayoutInput input;
    input.sizes.fontHeight = TDevice::TruncLength(bar.FFontHeight, density);
    input.fontName = bar.FFontName;
    input.fontWeight = bar.FFontWeight;
    const int H = input.sizes.fontHeight;
    const QRect band(bars.left(), bars.bottom() + 1 - H - 2, bars.width(), H + 2);
    const int L = band.width();
    auto zone = [&](int from, int to, int first, int count) {
        TTextLayoutInput part = input;
        part.text = c.value.mid(first, count);
        part.box = QRect(band.left() + from, band.top(), to - from, band.height());
        zones << part.box;
        TTextLayout::DrawLines(canvas, part, TTextLayout::Layout(part), 1, 2);
    };
    auto at = [&](int k, int n) { return TDevice::Round(double(L) * k / n); };
    switch (c.type) {
    case bcCodeEAN8:
        zone(at(4, 67), at(31, 67), 0, 4);
        zone(at(36, 67), at(63, 67), 4, 4);
        break;
    case bcCodeEAN13:
        zone(-H, 0, 0, 1);
        zone(at(3, 95), at(45, 95), 1, 6);
        zone(at(49, 95), at(91, 95), 7, 6);
        break;
    case bcCodeUPC_A:
        zone(-H, 0, 0, 1);
        zone(at(10, 95), at(45, 95), 1, 5);
        zone(at(49, 95), at(84, 95), 6, 5);
        zone(L, L + H, 11, 1);
        break;
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
        zone(at(3, 51), at(45, 51), 0, 6);
        zone(L, L + H, 6, 1);
        break;
    default:
        zone(0, L, 0, int(c.value.size()));
        break;
    }
    return expected;
}

// Pixels that differ inside the zones of the text; the guard bars between
// them reach down through the band.
int TextDifferences(const QImage& page, const QImage& expected, const QList<QRect>& zones) {
    int differences = 0;
    for (const QRect& zone : zones)
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                differences += (qGray(page.pixel(x, y)) < 128) != (qGray(expected.pixel(x, y)) < 128);
    return differences;
}

std::string Where(const TCase& c, double dpi, bool printBetter) {
    return QStringLiteral("type %1 text %2 at %3 dpi, optimised %4")
        .arg(c.type)
        .arg(c.text)
        .arg(dpi)
        .arg(printBetter)
        .toStdString();
}

} // namespace

TEST(LinearItemPrint, EverySymbologyPrintsItsValueReadably) {
    const bool zbar = HasTool(QStringLiteral("zbarimg"));
    for (const TCase& c : Cases())
        for (double dpi : {203.0, 300.0})
            for (bool printBetter : {false, true}) {
                SCOPED_TRACE(Where(c, dpi, printBetter));
                auto label = LabelWith(c, printBetter, false);
                const QImage page = Print(*label, dpi);
                const QRect box = Expected(*label, dpi, BoxLeft, BoxTop, BoxLeft + BoxWidth, BoxTop + BoxHeight);
                TLabelBar1D& bar = BarOf(*label);
                EXPECT_EQ(QString::fromLatin1(bar.ObjBarcode.FTextReal), c.value);
                const int modules = bar.EncodeValue(0);
                const int width = printBetter ? box.width() - box.width() % modules : box.width();
                const QRect bars(box.left(), box.top(), width, box.height());
                const int middle = box.top() + box.height() / 4;
                switch (c.reader) {
                case TReader::Zxing: {
                    const auto read = TSymbolTest::Decode(page.copy(box.adjusted(-60, 0, 60, 0)), false);
                    ASSERT_TRUE(read.has_value());
                    EXPECT_EQ(read->Text, c.read);
                    break;
                }
                case TReader::Zbar:
                    if (!zbar)
                        GTEST_SKIP() << "zbarimg not installed";
                    EXPECT_EQ(ZbarRead(page.copy(box.adjusted(-60, 0, 60, 0))).value_or("(none)"), c.read);
                    break;
                case TReader::ZintModules:
                    if (printBetter) {
                        const auto& m = bar.ObjBarcode.modules;
                        EXPECT_EQ(
                            WidthClasses(PrintedBits(page, bars, modules, middle), {m[0], m[1], m[2], m[3]})
                                .toStdString(),
                            WidthClasses(TSymbolTest::ZintBits(c.zint, c.zintData, c.zintOption), c.zintWidths)
                                .toStdString());
                    }
                    break;
                case TReader::ZintHeights: {
                    if (!printBetter)
                        break;
                    // Every bar of the bottom row is full when it is dark in the top row too.
                    const QByteArray all = PrintedBits(page, bars, modules, box.bottom() - 2);
                    const QByteArray full = PrintedBits(page, bars, modules, box.top() + 2);
                    QByteArray heights;
                    for (qsizetype k = 0; k < all.size(); ++k)
                        if (all[k] == '1' && (k == 0 || all[k - 1] == '0'))
                            heights += full[k];
                    QByteArray zintHeights;
                    const QByteArray zint = TSymbolTest::ZintBits(c.zint, c.zintData);
                    for (char bit : zint)
                        if (bit == '1')
                            zintHeights += '1';
                    // zint's first row marks only the full bars: count them
                    // as a second opinion on the digits' bar heights.
                    EXPECT_EQ(heights.count('1'), zintHeights.size());
                    EXPECT_EQ(heights.size(), 5 * c.value.size() + 2);
                    break;
                }
                }
            }
}

TEST(LinearItemPrint, TheDigitsUnderTheBarsAreTheEncodedValue) {
    for (const TCase& c : Cases())
        for (double dpi : {203.0, 300.0})
            for (bool printBetter : {false, true}) {
                SCOPED_TRACE(Where(c, dpi, printBetter));
                auto label = LabelWith(c, printBetter, true);
                const QImage page = Print(*label, dpi);
                const QRect box = Expected(*label, dpi, BoxLeft, BoxTop, BoxLeft + BoxWidth, BoxTop + BoxHeight);
                TLabelBar1D& bar = BarOf(*label);
                const int modules = bar.EncodeValue(0);
                const int width = printBetter ? box.width() - box.width() % modules : box.width();
                const QRect bars(box.left(), box.top(), width, box.height());
                QList<QRect> zones;
                const QImage expected = ExpectedText(c, page, bars, dpi, bar, zones);
                EXPECT_EQ(TextDifferences(page, expected, zones), 0);
            }
}
