/*
 * Tests the PDF417 encoder at every level: its pattern and coefficient tables against CSV files in
 * the shared table directory, the codewords chosen by compaction, the column, row and level
 * layout, the module matrix read back row by row, and full round trips through zxing. Patterns()
 * builds a static map from bar patterns to codewords once, on first use, and ReadBack and the
 * matrix tests share it. Decode draws a TModuleMatrix to an image and returns zxing's raw bytes,
 * so each comparison with the input is exact to the byte. The last tests cover TBarcodePDF417 and
 * TPDF417Properties: defaults, code-page conversion, keeping the last image on error, and Assign.
 */
#include "symbols/BarcodeError.h"
#include "symbols/BarcodePDF417.h"
#include "symbols/PDF417Encoder.h"
#include "symbols/PDF417Properties.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <vector>

namespace {

using Ec = PDF417ErrorCorrection;
using Mode = PDF417CompactionMode;

QStringList TableLines(const char* name) {
    // The directory comes from the KELVORA_SHARED_TABLES macro. A file that cannot be opened
    // yields an empty list, which the size assertions of the table test then report.
    QFile file(QStringLiteral(KELVORA_SHARED_TABLES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // After trimming, only lines whose first character is a digit are kept, so blank lines,
        // '#' comments and text headers all drop out.
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')) && trimmed[0].isDigit())
            lines << trimmed;
    }
    return lines;
}

// The 17 modules that a row of bar/space widths (bar first) makes.
uint32_t WidthsToBits(const QString& widths) {
    uint32_t bits = 0;
    bool bar = true;
    for (QChar w : widths) {
        for (int k = 0; k < w.digitValue(); ++k)
            bits = (bits << 1) | (bar ? 1u : 0u);
        bar = !bar;
    }
    return bits;
}

// Codeword patterns of the standard's table, for reading matrices back.
struct TPatternTable {
    // One map per cluster, keyed by the module bits of a pattern and giving its codeword. The
    // first CSV field divided by 3 selects the cluster, as Pattern is called with the same index
    // in the table test.
    std::map<uint32_t, int> Codeword[3];
    TPatternTable() {
        for (const QString& line : TableLines("pdf417_codewords.csv")) {
            const QStringList f = line.split(QLatin1Char(','));
            Codeword[f[0].toInt() / 3][WidthsToBits(f[2])] = f[1].toInt();
        }
    }
};

// A function-local static, so the CSV is parsed once and shared by every later call.
const TPatternTable& Patterns() {
    static const TPatternTable table;
    return table;
}

// Reads count modules left to right, most significant first, the same order WidthsToBits uses, so
// the two can be compared directly; count must not exceed 32.
uint32_t ModulesAt(const TModuleMatrix& m, int x, int y, int count) {
    uint32_t bits = 0;
    for (int k = 0; k < count; ++k)
        bits = (bits << 1) | (m.Get(x + k, y) ? 1u : 0u);
    return bits;
}

struct TReadBack {
    std::vector<int> Codewords;      // data columns, row by row
    std::vector<int> LeftIndicators; // one per row
    std::vector<int> RightIndicators;
};

// Reads every row of the matrix back through the standard's table; -1 for a
// pattern the table does not hold in the row's cluster.
TReadBack ReadBack(const TModuleMatrix& m) {
    TReadBack out;
    // The fixed parts take 69 modules: start 17, left indicator 17, right indicator 17 and stop
    // 18. A width of 86 therefore gives one data column.
    const int columns = (m.Width() - 69) / 17;
    auto codeword = [&](int x, int y) {
        // Row y uses cluster y % 3, for both the indicators and the data columns.
        const auto& map = Patterns().Codeword[y % 3];
        const auto it = map.find(ModulesAt(m, x, y, 17));
        return it == map.end() ? -1 : it->second;
    };
    for (int y = 0; y < m.Height(); ++y) {
        out.LeftIndicators.push_back(codeword(17, y));
        for (int c = 0; c < columns; ++c)
            out.Codewords.push_back(codeword(34 + 17 * c, y));
        out.RightIndicators.push_back(codeword(34 + 17 * columns, y));
    }
    return out;
}

// Draws the matrix as the symbol does (a row four modules tall) with a quiet
// zone of four modules, and reads it with zxing.
std::optional<QByteArray> Decode(const TModuleMatrix& m, std::string* ecLevel = nullptr) {
    // Three pixels per module, rows 12 pixels (four modules) tall, and 12 pixels of white margin
    // on every side.
    constexpr int px = 3, rowPx = 12, quiet = 4 * px;
    QImage image(m.Width() * px + 2 * quiet, m.Height() * rowPx + 2 * quiet, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x)
            if (m.Get(x, y))
                for (int dy = 0; dy < rowPx; ++dy)
                    std::fill_n(image.scanLine(quiet + y * rowPx + dy) + quiet + x * px, px, uchar(0));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    // The image is drawn upright, so zxing is not asked to try rotations.
    hints.setTryRotate(false);
    const auto result =
        ZXing::ReadBarcode(ZXing::ImageView(image.constBits(), image.width(), image.height(),
                                            ZXing::ImageFormat::Lum, int(image.bytesPerLine())),
                           hints);
    if (!result.isValid())
        return std::nullopt;
    if (ecLevel != nullptr)
        *ecLevel = result.ecLevel();
    // Returns the decoded bytes rather than text, so any character-set handling in zxing does not
    // affect the comparison with the input.
    return QByteArray(reinterpret_cast<const char*>(result.bytes().data()), qsizetype(result.bytes().size()));
}

// With its defaults, Opt() gives automatic compaction, automatic error correction and zero columns
// and rows, the "automatic" layout case.
TPDF417Options Opt(Mode mode = Mode::AutoCompaction, Ec ec = Ec::AutoCorr, int columns = 0, int rows = 0) {
    TPDF417Options o;
    o.CompactionMode = mode;
    o.ErrorCorrection = ec;
    o.Columns = columns;
    o.Rows = rows;
    return o;
}

// Returns an empty string when Encode does not throw.
std::string ErrorOf(const QByteArray& data, const TPDF417Options& options = {}) {
    try {
        TPDF417Encoder::Encode(data, options);
    } catch (const EBarcodeError& e) {
        return e.what();
    }
    return {};
}

// The data codewords the encoder chose, length descriptor and padding left out.
std::vector<int> DataCodewords(const QByteArray& data, const TPDF417Options& options = {}) {
    // Zero-filled so that slots the encoder does not write compare as 0.
    std::array<uint16_t, TPDF417Encoder::MaxCodewords> cw{};
    TPDF417Encoder::Codewords(data, options, cw.data());
    // cw[0] is the length descriptor: it counts itself, the data and any padding, as the layout
    // test checks. So cw[1] up to cw[cw[0]] holds the data and padding.
    std::vector<int> out(cw.begin() + 1, cw.begin() + cw[0]);
    // Removes the trailing 900 codewords that pad the data to the symbol size.
    while (!out.empty() && out.back() == 900)
        out.pop_back();
    return out;
}

} // namespace

TEST(PDF417Tables, PatternsAndCoefficientsMatchTheStandard) {
    const QStringList patterns = TableLines("pdf417_codewords.csv");
    // 929 codewords in each of three clusters.
    ASSERT_EQ(patterns.size(), 3 * 929);
    for (const QString& line : patterns) {
        const QStringList f = line.split(QLatin1Char(','));
        ASSERT_EQ(TPDF417Encoder::Pattern(f[0].toInt() / 3, f[1].toInt()), WidthsToBits(f[2]))
            << line.toStdString();
    }
    const QStringList coefficients = TableLines("pdf417_ec_coefficients.csv");
    // One coefficient row for each error correction level 0 to 8.
    ASSERT_EQ(coefficients.size(), 9);
    for (const QString& line : coefficients) {
        const QStringList f = line.split(QLatin1Char(','));
        const QStringList values = f[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The third field holds the space-separated coefficients of the level given in the first
        // field.
        const auto span = TPDF417Encoder::Coefficients(f[0].toInt());
        ASSERT_EQ(int(span.size()), values.size());
        for (int i = 0; i < values.size(); ++i)
            ASSERT_EQ(span[size_t(i)], values[i].toInt()) << "level " << f[0].toStdString() << " a" << i;
    }
}

TEST(PDF417Compaction, ChoosesSegmentsAndCodewords) {
    struct TCase {
        const char* Name;
        QByteArray Data;
        Mode Compaction;
        std::vector<int> Codewords;
    };
    const std::vector<TCase> cases = {
        // Eight digits alone go numeric: 112345678 in base 900.
        {"digits", "12345678", Mode::AutoCompaction, {902, 138, 628, 478}},
        {"seven digits", "1234567", Mode::AutoCompaction, {28 * 30 + 1, 2 * 30 + 3, 4 * 30 + 5, 6 * 30 + 7}},
        // Alpha, latch to mixed, odd count padded.
        {"text", "PDF417", Mode::AutoCompaction, {453, 178, 121, 239}},
        // Lower then a single capital by shift, then back.
        {"shift alpha", "abCd", Mode::AutoCompaction, {27 * 30 + 0, 1 * 30 + 27, 2 * 30 + 3}},
        // Punctuation: shifted alone, latched when the next two follow.
        {"shift punct", "A!B", Mode::AutoCompaction, {0 * 30 + 29, 10 * 30 + 1}},
        {"latch punct",
         "A!!!B",
         Mode::AutoCompaction,
         {0 * 30 + 28, 25 * 30 + 10, 10 * 30 + 10, 29 * 30 + 1}},
        // A lone byte between text is shifted, the pending half padded first.
        {"shift byte",
         QByteArray("A\xC8"
                    "BC"),
         Mode::AutoCompaction,
         {29, 913, 200, 32}},
        {"twelve digits",
         "A123456789012B",
         Mode::AutoCompaction,
         {0 * 30 + 28, 1 * 30 + 2, 3 * 30 + 4, 5 * 30 + 6, 7 * 30 + 8, 9 * 30 + 0, 1 * 30 + 2, 28 * 30 + 1}},
        {"thirteen digits",
         "A1234567890123B",
         Mode::AutoCompaction,
         {29, 902, 17, 110, 836, 811, 223, 900, 59}},
        // Six bytes make five codewords; the rest one each.
        {"binary 6", "\x01\x02\x03\x04\x05\x06", Mode::Binary, {924, 1, 620, 89, 74, 846}},
        {"binary 7", "ABCDEFG", Mode::Binary, {901, 109, 326, 368, 127, 330, 'G'}},
        {"forced text", "123", Mode::TextComp, {28 * 30 + 1, 2 * 30 + 3}},
        {"forced numeric", "123", Mode::Numeric, {902, 1, 223}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DataCodewords(c.Data, Opt(c.Compaction)), c.Codewords) << c.Name;
}

TEST(PDF417Compaction, ErrorsForEmptyAndOversizedData) {
    // Each pair brackets a limit: 1850 capitals, 2710 digits and 1108 binary bytes still encode in
    // the decode test, while one more of each fails here.
    EXPECT_EQ(ErrorOf(QByteArray()), "Text cannot be null.");
    EXPECT_EQ(ErrorOf(QByteArray(5421, 'A')), "The text is too big.");
    // Within the byte limit but beyond the codewords of the largest symbol.
    EXPECT_EQ(ErrorOf(QByteArray(1851, 'A')), "The text is too big.");
    EXPECT_EQ(ErrorOf(QByteArray(2711, '7')), "The text is too big.");
    EXPECT_EQ(ErrorOf(QByteArray(1109, '\x80'), Opt(Mode::Binary)), "The text is too big.");
    EXPECT_EQ(ErrorOf(QByteArray(1200, 'a'), Opt(Mode::Binary)), "The text is too big.");
}

TEST(PDF417Layout, SizeAndLevelRules) {
    struct TCase {
        const char* Name;
        QByteArray Data;
        TPDF417Options Options;
        int Columns, Rows, Level;
    };
    // 18 capitals: nine codewords and the length descriptor.
    const QByteArray ten(18, 'Q');
    // With 18 capitals, "automatic" gives 10 data codewords plus 2 << 2 = 8 for correction: 18 = 2
    // x 9. Requests for 30 x 90 or 20 x 90 are recomputed to 29 x 32 and 16 x 58, both 928
    // codewords.
    const std::vector<TCase> cases = {
        {"automatic", ten, Opt(), 2, 9, 2},
        {"columns alone are recomputed", ten, Opt(Mode::AutoCompaction, Ec::AutoCorr, 5, 0), 2, 9, 2},
        {"rows alone are recomputed", ten, Opt(Mode::AutoCompaction, Ec::AutoCorr, 0, 40), 2, 9, 2},
        {"too many codewords", ten, Opt(Mode::AutoCompaction, Ec::AutoCorr, 30, 90), 29, 32, 8},
        {"too many, few columns", ten, Opt(Mode::AutoCompaction, Ec::AutoCorr, 20, 90), 16, 58, 8},
        // The level grows into the room that a fixed size leaves.
        {"fixed size raises the level", ten, Opt(Mode::AutoCompaction, Ec::Level0, 10, 10), 10, 10, 5},
        {"fixed size too small", ten, Opt(Mode::AutoCompaction, Ec::AutoCorr, 1, 3), 6, 3, 2},
        {"level 8 grows the symbol", ten, Opt(Mode::AutoCompaction, Ec::Level8), 14, 38, 8},
        {"level capped by the largest symbol", QByteArray(1400, 'A'), Opt(Mode::AutoCompaction, Ec::Level8),
         18, 47, 6},
    };
    for (const TCase& c : cases) {
        std::array<uint16_t, TPDF417Encoder::MaxCodewords> cw{};
        const auto layout = TPDF417Encoder::Codewords(c.Data, c.Options, cw.data());
        EXPECT_EQ(layout.Columns, c.Columns) << c.Name;
        EXPECT_EQ(layout.Rows, c.Rows) << c.Name;
        EXPECT_EQ(layout.Level, c.Level) << c.Name;
        // The invariant: data codewords, padding included, plus 2^(level+1) correction codewords
        // fill every cell.
        EXPECT_EQ(layout.DataCodewords + (2 << layout.Level), layout.Columns * layout.Rows) << c.Name;
        EXPECT_EQ(cw[0], layout.DataCodewords) << c.Name;
    }
}

TEST(PDF417Matrix, RowsCarryCodewordsIndicatorsAndPatterns) {
    const QByteArray data("Kelvora PDF417 rows");
    const TPDF417Options options = Opt(Mode::AutoCompaction, Ec::Level1, 3, 7);
    std::array<uint16_t, TPDF417Encoder::MaxCodewords> cw{};
    const auto layout = TPDF417Encoder::Codewords(data, options, cw.data());
    const TModuleMatrix m = TPDF417Encoder::Encode(data, options);
    ASSERT_EQ(m.Width(), 17 * layout.Columns + 69);
    ASSERT_EQ(m.Height(), layout.Rows);
    const TReadBack back = ReadBack(m);
    // The data columns read back in row order must give exactly the data and correction codewords
    // the encoder produced.
    EXPECT_EQ(back.Codewords, std::vector<int>(cw.begin(), cw.begin() + layout.Columns * layout.Rows));
    for (int r = 0; r < m.Height(); ++r) {
        // Every row starts with the 17-module start pattern and ends with the 18-module stop
        // pattern.
        EXPECT_EQ(ModulesAt(m, 0, r, 17), 0b11111111010101000u) << r;
        EXPECT_EQ(ModulesAt(m, m.Width() - 18, r, 18), 0b111111101000101001u) << r;
        // The indicators carry (rows - 1) / 3, the level and (rows - 1) % 3, and columns - 1,
        // rotated by cluster, over a base of 30 per group of three rows. With 7 rows, 3 columns
        // and level 1: row 0 has 2 and 2, row 1 has 3 and 2, row 2 has 2 and 3, and row 3 starts
        // again from 30.
        const int base = 30 * (r / 3), rows = layout.Rows, cols = layout.Columns, level = layout.Level;
        const int expected[3][2] = {{base + (rows - 1) / 3, base + cols - 1},
                                    {base + level * 3 + (rows - 1) % 3, base + (rows - 1) / 3},
                                    {base + cols - 1, base + level * 3 + (rows - 1) % 3}};
        EXPECT_EQ(back.LeftIndicators[size_t(r)], expected[r % 3][0]) << r;
        EXPECT_EQ(back.RightIndicators[size_t(r)], expected[r % 3][1]) << r;
    }
}

TEST(PDF417Decode, ReadsBackWithEveryModeLevelAndSize) {
    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.append(char(b));
    QByteArray digits;
    for (int i = 0; i < 150; ++i)
        digits.append(char('0' + (i * 7) % 10));
    struct TCase {
        const char* Name;
        QByteArray Data;
        TPDF417Options Options;
    };
    std::vector<TCase> cases = {
        {"digits", "12345678", Opt()},
        {"long numeric run", "Order " + digits + " end", Opt()},
        {"alphanumerics", "Kelvora Label Designer 2024 Model X7b", Opt()},
        {"punctuation", "Hi, <a@b.c> [x] {y} ~z~ \"q\" 'r' ;_|\\ (100%) $5 #1 ^=*+-/\r\n\tend!", Opt()},
        {"lone bytes in text",
         QByteArray("A\xC8"
                    "BC Caf\x82 na\xA4ve \x81"),
         Opt()},
        {"all bytes", allBytes, Opt()},
        {"text mode", "Text compaction: 1234567890123 and \xE9t\xE9", Opt(Mode::TextComp)},
        {"numeric mode", digits, Opt(Mode::Numeric)},
        {"numeric mode, not digits", "12AB34", Opt(Mode::Numeric)},
        {"binary mode", "Binary compaction of ASCII!", Opt(Mode::Binary)},
        {"binary mode, six", "ABCDEF", Opt(Mode::Binary)},
        {"fixed 3 x 10", "Fixed columns and rows", Opt(Mode::AutoCompaction, Ec::AutoCorr, 3, 10)},
        {"fixed 12 x 3", "Fixed columns and rows", Opt(Mode::AutoCompaction, Ec::AutoCorr, 12, 3)},
        {"fixed 1 x 90", "One column", Opt(Mode::AutoCompaction, Ec::AutoCorr, 1, 90)},
        {"fixed 30 x 90", "Largest", Opt(Mode::AutoCompaction, Ec::AutoCorr, 30, 90)},
        {"text at capacity", QByteArray(1850, 'K'), Opt()},
        {"text under capacity", QByteArray(1849, 'K'), Opt()},
        {"numeric at capacity", QByteArray(2710, '9'), Opt()},
        {"numeric under capacity", QByteArray(2709, '9'), Opt()},
        {"bytes at capacity", QByteArray(1108, '\xF0'), Opt(Mode::Binary)},
        {"bytes under capacity", QByteArray(1107, '\xF0'), Opt(Mode::Binary)},
    };
    // Ec(level + 1) selects the explicit level, so int(ErrorCorrection) - 1 recovers it below.
    for (int level = 0; level <= 8; ++level)
        cases.push_back({"level", "Error correction level " + QByteArray::number(level),
                         Opt(Mode::AutoCompaction, Ec(level + 1))});
    for (const TCase& c : cases) {
        std::string ecLevel;
        EXPECT_EQ(Decode(TPDF417Encoder::Encode(c.Data, c.Options), &ecLevel), c.Data) << c.Name;
        if (c.Options.ErrorCorrection != Ec::AutoCorr) {
            // At least the requested level, since the encoder may raise it to fill a fixed size.
            EXPECT_GE(std::stoi(ecLevel), int(c.Options.ErrorCorrection) - 1) << c.Name;
        }
    }
}

TEST(PDF417Decode, SeededRandomTexts) {
    std::mt19937 rng(417);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Pieces 0 to 4 give capitals, lowercase, digits, punctuation and whitespace; kinds 5 and 6
    // pick raw bytes 0 to 255, so about two chunks in seven are binary.
    const char* const pieces[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789",
                                  " ,.:;!?@#$%&*()[]{}<>\"'/\\|_-+=^~`", "\r\n\t "};
    for (int n = 0; n < 300; ++n) {
        QByteArray data;
        const int chunks = pick(1, 12);
        for (int k = 0; k < chunks; ++k) {
            const int kind = pick(0, 6);
            // Digit chunks run up to 40 characters, long enough to cross the 13-digit numeric
            // threshold.
            const int len = kind == 2 ? pick(1, 40) : pick(1, 12);
            for (int i = 0; i < len; ++i) {
                if (kind >= 5) {
                    data.append(char(pick(0, 255)));
                } else {
                    const char* set = pieces[kind];
                    data.append(set[pick(0, int(strlen(set)) - 1)]);
                }
            }
        }
        TPDF417Options options = Opt(Mode(pick(0, 3)), Ec(pick(0, 6)));
        // About one case in four fixes the columns (1 to 30) and rows (3 to 90), including sizes
        // the layout must recompute.
        if (pick(0, 3) == 0) {
            options.Columns = pick(1, 30);
            options.Rows = pick(3, 90);
        }
        options.AspectRatio = pick(0, 1) == 0 ? 0.5 : pick(1, 40) / 10.0;
        EXPECT_EQ(Decode(TPDF417Encoder::Encode(data, options)), data)
            << "case " << n << ": " << data.toHex().toStdString();
    }
}

TEST(PDF417Symbol, DefaultsEncodeConvertAndKeepErrors) {
    TBarcodePDF417 symbol;
    EXPECT_EQ(symbol.FPixelWidth, 2);
    EXPECT_EQ(symbol.FPixelHeight, 8);
    EXPECT_EQ(symbol.FCodePage, 437);
    // "12345678": one column, 13 rows.
    EXPECT_EQ(symbol.FWidth, 86);
    EXPECT_EQ(symbol.FHeight, 13);
    EXPECT_TRUE(symbol.FErrorText.isEmpty());
    EXPECT_TRUE(symbol.CanEncode());

    symbol.SetText(QStringLiteral("Größe 5€ ½"));
    TModuleMatrix m(symbol.FWidth, symbol.FHeight);
    for (int r = 0; r < symbol.FHeight; ++r)
        for (int c = 0; c < symbol.FWidth; ++c)
            m.Set(c, r, symbol.IsDark(r, c));
    // Code page 437 holds ö, ß and ½ but not €.
    EXPECT_EQ(Decode(m), QByteArray("Gr\x94\xE1"
                                    "e 5? \xAB"));

    const QByteArray image = symbol.FImage;
    symbol.SetText(QString());
    // An empty text sets the error and disables encoding, but FImage keeps the last good symbol.
    EXPECT_EQ(symbol.FErrorText, QStringLiteral("Text cannot be null."));
    EXPECT_FALSE(symbol.CanEncode());
    EXPECT_EQ(symbol.FImage, image);
    symbol.SetText(QString(1851, QLatin1Char('A')));
    EXPECT_EQ(symbol.FErrorText, QStringLiteral("The text is too big."));
    EXPECT_EQ(symbol.FImage, image);
    symbol.SetText(QStringLiteral("fits"));
    EXPECT_TRUE(symbol.FErrorText.isEmpty());
    // A text that fits clears the error and replaces the image.
    EXPECT_NE(symbol.FImage, image);
}

TEST(PDF417Symbol, PropertiesForwardAndAssignCopiesOptions) {
    TBarcodePDF417 symbol;
    TPDF417Properties props(&symbol);
    props.SetColumns(4);
    props.SetRows(10);
    // Setting columns and rows through the properties object updates the symbol's size at once: 17
    // x 4 + 69 = 137 modules.
    EXPECT_EQ(symbol.FWidth, 17 * 4 + 69);
    EXPECT_EQ(symbol.FHeight, 10);
    props.SetErrorCorrection(Ec::Level1);
    props.SetCompactionMode(Mode::Binary);
    props.SetAspectRatio(2.0);
    props.SetCodePage(1252);
    props.SetPixelWidth(3);
    props.SetPixelHeight(9);
    EXPECT_EQ(props.GetColumns(), 4);
    EXPECT_EQ(props.GetRows(), 10);
    EXPECT_EQ(props.GetErrorCorrection(), Ec::Level1);
    EXPECT_EQ(props.GetCompactionMode(), Mode::Binary);
    EXPECT_EQ(props.GetAspectRatio(), 2.0);
    EXPECT_EQ(props.GetCodePage(), 1252);
    EXPECT_EQ(symbol.FPixelWidth, 3);
    EXPECT_EQ(props.GetPixelHeight(), 9);

    symbol.SetText(QStringLiteral("Assigned €"));
    TBarcodePDF417 copy;
    copy.Assign(symbol);
    EXPECT_EQ(copy.FColumns, 4);
    EXPECT_EQ(copy.FRows, 10);
    EXPECT_EQ(copy.FCodePage, 1252);
    EXPECT_EQ(copy.FCompactionMode, Mode::Binary);
    EXPECT_EQ(copy.FErrorCorrection, Ec::Level1);
    EXPECT_EQ(copy.FAspectRatio, 2.0);
    EXPECT_EQ(copy.FImage, symbol.FImage);
    // Code page 1252 maps "€" to 0x80.
    EXPECT_EQ(copy.Bytes(), QByteArray("Assigned \x80"));
}

// The default text, module for module: numeric compaction of 12345678, level 2,
// one column of 13 rows. A change of segmentation, level, size, indicators or
// patterns shows here.
TEST(PDF417Matrix, DefaultTextModuleForModule) {
    // One string per row, 86 modules each, '1' for dark.
    const char* const golden[] = {
        "11111111010101000111101010011110001111101010011111011101010111000000111111101000101001",
        "11111111010101000111110101000110001011111101001100011111101010011100111111101000101001",
        "11111111010101000110101011111000001100101000011111011010100011111000111111101000101001",
        "11111111010101000111110101111110101110000100101110011010111101111100111111101000101001",
        "11111111010101000110101110000100001110001011100011011101011100011000111111101000101001",
        "11111111010101000111110101110000101110110100011111011110101111000010111111101000101001",
        "11111111010101000110100111001111001100110110110000010100111011100000111111101000101001",
        "11111111010101000111101001010000001101011100010000010101111110011100111111101000101001",
        "11111111010101000101001101111100001001101110111110010100110001111100111111101000101001",
        "11111111010101000101000111011100001000100001100011010100011000110000111111101000101001",
        "11111111010101000110100111000100001110101111000111011101001110011000111111101000101001",
        "11111111010101000110100010011111001101111110110001010100011011111000111111101000101001",
        "11111111010101000101000001010000001111001010111100010100001100001100111111101000101001",
    };
    const TModuleMatrix m = TPDF417Encoder::Encode("12345678", TPDF417Options());
    ASSERT_EQ(m.Height(), 13);
    ASSERT_EQ(m.Width(), 86);
    for (int y = 0; y < m.Height(); ++y) {
        std::string row;
        for (int x = 0; x < m.Width(); ++x)
            row += m.Get(x, y) ? '1' : '0';
        EXPECT_EQ(row, golden[y]) << "row " << y;
    }
    const std::vector<int> codewords = ReadBack(m).Codewords;
    // The length descriptor 5 (itself plus four data codewords), then the numeric latch and the
    // three base-900 digits of 112345678.
    EXPECT_EQ(std::vector<int>(codewords.begin(), codewords.begin() + 5),
              (std::vector<int>{5, 902, 138, 628, 478}));
    EXPECT_EQ(Decode(m), QByteArray("12345678"));
}
