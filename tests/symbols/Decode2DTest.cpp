// The 2D symbols read back by independent decoders: zbar for QR Code,
// libdmtx's reader for Data Matrix, and zxing-cpp for every symbology at every
// quarter turn drawn through the frame.
#include "platform/CodePage.h"
#include "symbols/Barcode2DView.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

namespace {

// Gives the label used in failure messages. Any type other than QR and Data Matrix is called
// PDF417.
const char* Name(TBarcode2DType type) {
    switch (type) {
    case bcCodeQR:
        return "QR Code";
    case bcCodeDataMatrix:
        return "Data Matrix";
    default:
        return "PDF417";
    }
}

// Draws the view's symbol through the frame at a quarter turn, on white with
// a quiet zone of margin pixels.
QImage Render(TBarcode2DBase& symbol, int rotation, int margin, double scale = 1.0) {
    // Text is turned off so that only the symbol appears in the image.
    symbol.SetShowText(false);
    symbol.SetRotation(rotation);
    int w = int(symbol.GetWidth() * scale), h = int(symbol.GetHeight() * scale);
    // A quarter turn swaps the drawn width and height. A 40 x 20 symbol at 90 degrees needs a 20 x
    // 40 canvas plus margins.
    if (rotation == 90 || rotation == 270)
        std::swap(w, h);
    QImage image(w + 2 * margin, h + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Drawing starts inside the margin, so the white border forms the quiet zone.
    symbol.Draw2DBarcode(painter, margin, margin, scale, scale);
    painter.end();
    return image;
}

std::optional<QByteArray> ZxingRead(const QImage& source) {
    const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::DataMatrix |
                     ZXing::BarcodeFormat::PDF417);
    // These hints let zxing find symbols that are turned, scaled and surrounded by a margin.
    hints.setTryRotate(true);
    hints.setTryHarder(true);
    hints.setIsPure(false);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(result.bytes().data()), qsizetype(result.bytes().size()));
}

// Runs a command-line reader on the image saved as PNG; its standard output.
std::optional<QByteArray> ToolRead(const QString& tool, QStringList arguments, const QImage& image) {
    // The directory and its PNG are deleted when dir goes out of scope, after the process has
    // finished.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("symbol.png"));
    if (!image.save(file))
        return std::nullopt;
    QProcess process;
    // The image path is always the reader's last argument.
    arguments << file;
    process.start(tool, arguments);
    // A reader that runs longer than a minute or crashes gives nullopt. Otherwise its standard
    // output is returned.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// The tool is looked up on PATH, so a test can skip instead of fail where the tool is not
// installed.
bool HasTool(const char* tool) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

// A view of the type holding the text; skips the test when the symbology's
// encoder does not produce a matrix yet.
#define MAKE_SYMBOL(view, type, text)                                                                        \
    TBarcode2DView view;                                                                                     \
    view.SetBarType(type);                                                                                   \
    view.SetText(text);                                                                                      \
    if (view.GetBarCode()->FWidth == 0)                                                                      \
        GTEST_SKIP() << Name(type) << " encoder not available";

struct TCorpusCase {
    const char* Label;
    QString Text;
};

// The texts drive numeric, alphanumeric, punctuation, long, accented and CJK content. The Data
// Matrix test drops the last entry.
std::vector<TCorpusCase> Corpus() {
    return {
        {"digits", QStringLiteral("01234567890123456789012345")},
        {"alphanumerics", QStringLiteral("HELLO WORLD $%*+-./: 42")},
        {"punctuation", QStringLiteral("a.b,c;d!e?f(g)h[i]{j}~k@l#m^n&o|p\\q\"r'")},
        {"mixed", QStringLiteral("Invoice 2024-17/B, qty 12 x EUR 3.50 = 42.00")},
        {"long", QString(QStringLiteral("LOT 4711 EXP 2031-12 ")).repeated(12)},
        {"bytes", QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                    "e aus K\xC3\xB6ln \xC2\xA9 \xC2\xB1")},
        {"chinese", QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87\xE6\xA0\x87\xE7\xAD\xBE 123")},
    };
}

// QR's automatic mode keeps Latin-1 texts one byte a character, others UTF-8.
QByteArray QRBytes(const QString& text) {
    // A single character above U+00FF makes the whole text UTF-8.
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return text.toUtf8();
    return text.toLatin1();
}

// zbar is compared against UTF-8 text, and zxing against the raw bytes QRBytes predicts.
TEST(Decode2DQR, CorpusReadsBackWithZbarAndZxing) {
    if (!HasTool("zbarimg"))
        GTEST_SKIP() << "zbarimg not installed";
    for (const TCorpusCase& c : Corpus()) {
        MAKE_SYMBOL(view, bcCodeQR, c.Text)
        const QImage image = Render(*view.GetBarCode(), 0, 16);
        const auto zbar =
            ToolRead(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q")}, image);
        ASSERT_TRUE(zbar.has_value()) << c.Label;
        // zbar hands the text back as UTF-8, whatever the symbol's bytes, and
        // ends it with a newline.
        EXPECT_EQ(zbar->chopped(zbar->endsWith('\n') ? 1 : 0), c.Text.toUtf8()) << c.Label;
        const auto zxing = ZxingRead(image);
        ASSERT_TRUE(zxing.has_value()) << c.Label;
        EXPECT_EQ(*zxing, QRBytes(c.Text)) << c.Label;
    }
}

// The expected bytes are the text in code page 1251, the Data Matrix symbol's default. Both
// dmtxread and zxing must return exactly these bytes.
TEST(Decode2DDataMatrix, CorpusReadsBackWithLibdmtx) {
    if (!HasTool("dmtxread"))
        GTEST_SKIP() << "dmtxread not installed";
    std::vector<TCorpusCase> corpus = Corpus();
    corpus.pop_back(); // the symbol's code page has no Chinese
    corpus.push_back({"cyrillic", QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 42")});
    // A text made only of capital letters, digits, spaces, '*' and '>'.
    corpus.push_back({"x12", QStringLiteral("ABC*>123 XYZ*>789 QRS*>456")});
    for (const TCorpusCase& c : corpus) {
        MAKE_SYMBOL(view, bcCodeDataMatrix, c.Text)
        const QByteArray expected = TCodePage::FromUnicode(c.Text, 1251);
        const QImage image = Render(*view.GetBarCode(), 0, 16);
        // -N1 makes dmtxread stop after the first symbol it finds.
        const auto dmtx = ToolRead(QStringLiteral("dmtxread"), {QStringLiteral("-N1")}, image);
        ASSERT_TRUE(dmtx.has_value()) << c.Label;
        EXPECT_EQ(*dmtx, expected) << c.Label;
        const auto zxing = ZxingRead(image);
        ASSERT_TRUE(zxing.has_value()) << c.Label;
        EXPECT_EQ(*zxing, expected) << c.Label;
    }
}

class Decode2DTurns : public ::testing::TestWithParam<TBarcode2DType> {};

// Each symbology is drawn at four quarter turns and three scales, twelve images in all, and each
// must read back the same bytes.
TEST_P(Decode2DTurns, EveryQuarterTurnAndScaleDecodes) {
    const TBarcode2DType type = GetParam();
    const QString text = QStringLiteral("Kelvora 2D 0123456789");
    MAKE_SYMBOL(view, type, text)
    const QByteArray expected = type == bcCodeDataMatrix ? TCodePage::FromUnicode(text, 1251)
                                : type == bcCodePDF417   ? TCodePage::FromUnicode(text, 437)
                                                         : QRBytes(text);
    for (const int rotation : {0, 90, 180, 270}) {
        for (const double scale : {0.5, 1.0, 2.0}) {
            const auto read = ZxingRead(Render(*view.GetBarCode(), rotation, 24, scale));
            ASSERT_TRUE(read.has_value()) << Name(type) << " at " << rotation << " scale " << scale;
            EXPECT_EQ(*read, expected) << Name(type) << " at " << rotation << " scale " << scale;
        }
    }
}

// Test names use the enum's integer value.
INSTANTIATE_TEST_SUITE_P(Decode2D, Decode2DTurns, ::testing::Values(bcCodeQR, bcCodeDataMatrix, bcCodePDF417),
                         [](const auto& info) { return std::to_string(int(info.param)); });

} // namespace
