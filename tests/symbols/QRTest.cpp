/*
 * Checks the QR encoder end to end. Symbols come from the TBarcodeQR component or from
 * TQREncoder::Encode, are drawn and read back with zxing-cpp, and are compared module for module
 * with zint and with pinned text pictures. The tests also check the block tables, mode choice, how
 * setters handle errors, mask choice and penalty scoring, against standard values or a plain
 * reference count. Read, SymbolMatrix and Rows are the shared helpers: SymbolMatrix turns the
 * component's state into a TModuleMatrix, Read decodes one, and Rows prints one as '#' and '.' so
 * that mismatches show as pictures.
 */
#include "symbols/QRProperties.h"

#include "platform/CodePage.h"
#include "symbols/BarcodeError.h"
#include "symbols/QREncoder.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QStringList>
#include <ZXing/ReadBarcode.h>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <zint.h>

namespace {

// The decoded payload bytes and the error correction level letter that zxing-cpp reports, compared
// with kLevelNames.
struct TRead {
    QByteArray Bytes;
    std::string EcLevel;
};

// Reads a symbol with zxing-cpp, drawn at 3 pixels per module with a
// 4-module quiet zone around whatever the matrix already holds.
std::optional<TRead> Read(const TModuleMatrix& m) {
    constexpr int px = 3, quiet = 4;
    // Image size is the matrix plus 4 light modules on each side, times 3 pixels; e.g. a 21-module
    // symbol gives (21 + 8) * 3 = 87 pixels square.
    QImage image((m.Width() + 2 * quiet) * px, (m.Height() + 2 * quiet) * px, QImage::Format_Grayscale8);
    // Starts all white, so the quiet zone and light modules need no drawing; only dark modules are
    // painted below, as 3 by 3 black squares.
    image.fill(255);
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x)
            if (m.Get(x, y))
                for (int dy = 0; dy < px; ++dy)
                    std::fill_n(image.scanLine((y + quiet) * px + dy) + (x + quiet) * px, px, uchar(0));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // No extra search effort, so a symbol passes only if it reads on the decoder's normal path.
    hints.setTryHarder(false);
    // The view takes the image's own row stride, because Qt pads scan lines to 4 bytes and 87
    // pixels is not a multiple of 4.
    const auto result =
        ZXing::ReadBarcode(ZXing::ImageView(image.constBits(), image.width(), image.height(),
                                            ZXing::ImageFormat::Lum, int(image.bytesPerLine())),
                           hints);
    // Any decode failure becomes nullopt, so callers ASSERT on the result before they dereference
    // it.
    if (!result.isValid())
        return std::nullopt;
    const auto& bytes = result.bytes();
    // Raw bytes rather than zxing's text, so tests compare the exact byte stream the encoding
    // produced, including a BOM or Shift JIS codes.
    return TRead{QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
                 result.ecLevel()};
}

// Copies the component's current symbol into a matrix. IsDark takes row then column while Set
// takes x then y, which is why the arguments are swapped. FWidth and FHeight include any quiet
// zone set on the component.
TModuleMatrix SymbolMatrix(const TBarcodeQR& qr) {
    TModuleMatrix m(qr.FWidth, qr.FHeight);
    for (int r = 0; r < qr.FHeight; ++r)
        for (int c = 0; c < qr.FWidth; ++c)
            m.Set(c, r, qr.IsDark(r, c));
    return m;
}

// One '#' or '.' per module and a newline per row; comparing these strings makes a failing gtest
// print both symbols as pictures.
QByteArray Rows(const TModuleMatrix& m) {
    QByteArray s;
    for (int y = 0; y < m.Height(); ++y) {
        for (int x = 0; x < m.Width(); ++x)
            s += m.Get(x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

// Indexed by the level value, so ecL to ecH must run from 0 to 3 in this order to match the
// letters zxing reports.
const char* const kLevelNames[] = {"L", "M", "Q", "H"};

} // namespace

// Texts through the symbol, each encoding option and level, read back by a
// real decoder; the bytes must be those the encoding option says.
TEST(QRDecode, EncodingsAndLevelsReadBack) {
    // The Shift JIS case expects the bytes of the same code page 932 conversion.
    const QByteArray sjis = TCodePage::FromUnicode(u"漢字テスト、日本語", 932);
    struct TCase {
        QString Text;
        TQRCodeEncoding Encoding;
        // Expected decoded bytes: where the encoding option filters characters, only what
        // survives. E.g. qrNumeric keeps the digits of "A1B2" as "12", qrISO88591 drops €, which
        // Latin-1 lacks, and qrUTF8BOM puts the three-byte BOM in front.
        QByteArray Expected;
    } cases[] = {
        {"01234567", qrAuto, "01234567"},
        {"HELLO WORLD $%*+-./:", qrAuto, "HELLO WORLD $%*+-./:"},
        {"Hello, World! (a=b?) [x] {y} ~#@&", qrAuto, "Hello, World! (a=b?) [x] {y} ~#@&"},
        {QString::fromLatin1("Gr\xFC\xDF"
                             "e \xE9t\xE9"),
         qrAuto,
         "Gr\xFC\xDF"
         "e \xE9t\xE9"},
        {u"条形码标签设计"_qs, qrAuto, QString(u"条形码标签设计"_qs).toUtf8()},
        {"A1B2", qrNumeric, "12"},
        {"Hello World 42", qrAlphanumeric, "H W 42"},
        {u"Grüße €"_qs, qrISO88591,
         "Gr\xFC\xDF"
         "e "},
        {u"Grüße €"_qs, qrUTF8NoBOM, QString(u"Grüße €"_qs).toUtf8()},
        {u"中文"_qs, qrUTF8BOM, "\xEF\xBB\xBF" + QString(u"中文"_qs).toUtf8()},
        {u"漢字テスト、日本語"_qs, qrShift_JIS, sjis},
        {u"品番 A-12 漢字"_qs, qrShift_JIS, TCodePage::FromUnicode(u"品番 A-12 漢字", 932)},
    };
    // Every case at each of the four levels. The level changes capacity and mask choice, so each
    // pair is a separate symbol.
    for (const auto& c : cases)
        for (int level = ecL; level <= ecH; ++level) {
            TBarcodeQR qr;
            qr.SetEncoding(c.Encoding);
            qr.SetErrorLevels(TQRErrorLevels(level));
            qr.SetText(c.Text);
            // ASSERT rather than EXPECT, because reading a symbol that failed to encode would only
            // add a misleading second failure.
            ASSERT_TRUE(qr.CanEncode()) << c.Text.toStdString();
            const auto read = Read(SymbolMatrix(qr));
            ASSERT_TRUE(read) << c.Text.toStdString() << " level " << level;
            EXPECT_EQ(read->Bytes, c.Expected) << c.Text.toStdString();
            // The format information must carry the requested level; a symbol that came out at
            // another level fails here.
            EXPECT_EQ(read->EcLevel, kLevelNames[level]);
        }
}

// The standard's capacities: the longest text of a mode fills a version
// exactly, one more character needs a larger one (or does not fit at all).
TEST(QRDecode, CapacityLimits) {
    struct TCase {
        int Version;
        TQRErrorLevels Level;
        char Mode; // n numeric, a alphanumeric, b byte, k Kanji
        // The longest text of that mode that fits the version and level. One more character must
        // move to version + 1, or throw at version 40.
        int Capacity;
    } cases[] = {
        {1, ecL, 'n', 41},    {1, ecM, 'a', 20},    {1, ecQ, 'b', 11},    {1, ecH, 'n', 17},
        {1, ecH, 'k', 4},     {2, ecL, 'b', 32},    {10, ecM, 'b', 213},  {40, ecL, 'n', 7089},
        {40, ecL, 'a', 4296}, {40, ecL, 'b', 2953}, {40, ecH, 'b', 1273}, {40, ecL, 'k', 1817},
    };
    for (const auto& c : cases) {
        TQROptions options;
        options.ErrorLevel = c.Level;
        // Builds the same text for a given length on every call, so text(c.Capacity) can be
        // rebuilt to compare with what was read.
        auto text = [&](int length) {
            QByteArray s;
            // Kanji uses one two-byte Shift JIS pair per character, the pair the mode test maps
            // from 漢. Numeric cycles the digits, alphanumeric cycles 15 symbols of that set, and
            // byte mode uses lower case, which the alphanumeric set lacks.
            for (int i = 0; i < length; ++i)
                if (c.Mode == 'k')
                    s += "\x8A\xBF";
                else
                    s += c.Mode == 'n'   ? char('0' + i % 10)
                         : c.Mode == 'a' ? "ABC123 $%*+-./:"[i % 15]
                                         : char('a' + i % 26);
            return s;
        };
        // Kanji must be requested explicitly. The other three rely on Auto choosing the mode from
        // the characters, and the width check below proves which mode it chose.
        options.Mode = c.Mode == 'k' ? TQRMode::Kanji : TQRMode::Auto;
        const TModuleMatrix full = TQREncoder::Encode(text(c.Capacity), options);
        // Side length is 17 + 4 * version: version 1 is 21 modules, version 40 is 177.
        EXPECT_EQ(full.Width(), 17 + 4 * c.Version) << c.Version << c.Mode;
        const auto read = Read(full);
        ASSERT_TRUE(read) << c.Version << c.Mode;
        EXPECT_EQ(read->Bytes, text(c.Capacity));
        if (c.Version == 40) {
            // No larger version exists, so one character over the version 40 capacity must raise
            // EBarcodeError.
            EXPECT_THROW(TQREncoder::Encode(text(c.Capacity + 1), options), EBarcodeError);
        } else {
            const TModuleMatrix more = TQREncoder::Encode(text(c.Capacity + 1), options);
            // One over capacity needs the next version; e.g. 42 digits at 1-L need version 2,
            // width 25.
            EXPECT_EQ(more.Width(), 17 + 4 * (c.Version + 1));
            ASSERT_TRUE(Read(more));
        }
    }
}

// Random texts of every length class at every level, each read back.
TEST(QRDecode, SeededRandomTexts) {
    // A fixed seed, so every run draws the same 1200 texts and any failure repeats.
    QRandomGenerator random(20240611);
    const QString alphabet =
        QStringLiteral("0123456789ABCDEFXYZ $%*+-./:abcxyz!\"#&'(),;<=>?@[]^_{|}~äöüßé中文字€");
    for (int level = ecL; level <= ecH; ++level)
        for (int i = 0; i < 300; ++i) {
            // Every tenth text is 1 to 400 characters long and the others are 1 to 60, so larger
            // versions occur too.
            const int length = 1 + int(random.bounded(i % 10 == 0 ? 400 : 60));
            // Narrow alphabets now and then, so numeric and alphanumeric symbols occur.
            const int span = i % 3 == 0 ? 10 : (i % 3 == 1 ? 28 : int(alphabet.size()));
            QString text;
            for (int k = 0; k < length; ++k)
                text += alphabet[int(random.bounded(span))];
            TQRMode mode;
            // The component's own conversion from text to bytes under qrAuto. Only the bytes are
            // used here; the reported mode is ignored.
            const QByteArray bytes = TBarcodeQR::DataBytes(text, qrAuto, &mode);
            TQROptions options;
            options.ErrorLevel = TQRErrorLevels(level);
            // Encoded directly at the given level, so the encoder must choose its own mode and
            // version for these bytes.
            const auto read = Read(TQREncoder::Encode(bytes, options));
            ASSERT_TRUE(read) << text.toStdString() << " level " << level;
            // ASSERT, so the first mismatch ends the test instead of repeating across 1200 texts.
            ASSERT_EQ(read->Bytes, bytes) << text.toStdString();
        }
}

// Function patterns, format and version information, block interleaving and
// placement against a second encoder, with the mask forced on both sides and
// level H so that neither may raise the level.
TEST(QRMatrix, MatchesSecondEncoderForEveryMask) {
    // Digit texts of increasing length, from 5 up to 1200 characters, so symbols with one block
    // and with many blocks are compared.
    const QByteArray texts[] = {"12345", "314159265358979323846264338327950288419716939937510582097494459",
                                QByteArray(300, '7'), QByteArray(1200, '3')};
    for (const QByteArray& text : texts)
        for (int mask = 0; mask < 8; ++mask) {
            TQROptions options;
            options.ErrorLevel = ecH;
            options.Mask = mask;
            const TModuleMatrix ours = TQREncoder::Encode(text, options);

            zint_symbol* symbol = ZBarcode_Create();
            symbol->symbology = BARCODE_QRCODE;
            // zint's option_1 selects the level, and 4 is H, matching options.ErrorLevel = ecH.
            symbol->option_1 = 4;
            // zint takes a forced mask as mask + 1 in the second byte of option_3.
            symbol->option_3 = (mask + 1) << 8;
            // Anything below ZINT_ERROR counts as success, so zint warnings do not fail the test.
            ASSERT_LT(ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.constData()),
                                      int(text.size())),
                      ZINT_ERROR);
            TModuleMatrix theirs(symbol->width, symbol->rows);
            for (int y = 0; y < symbol->rows; ++y)
                for (int x = 0; x < symbol->width; ++x)
                    theirs.Set(x, y, (symbol->encoded_data[y][x >> 3] >> (x & 7)) & 1);
            ZBarcode_Delete(symbol);
            // Compared as pictures, so a mismatch prints both symbols along with the text length
            // and the mask.
            ASSERT_EQ(Rows(ours).toStdString(), Rows(theirs).toStdString())
                << text.size() << " mask " << mask;
        }
}

// Two small symbols module for module, so that a change of mode choice,
// padding, mask choice or placement shows.
TEST(QRMatrix, PinnedSmallSymbols) {
    struct TCase {
        QString Text;
        TQRErrorLevels Level;
        const char* Golden;
    } cases[] = {
        {"01234567", ecL,
         "#######.##..#.#######\n"
         "#.....#..#..#.#.....#\n"
         "#.###.#.#.#.#.#.###.#\n"
         "#.###.#.#..#..#.###.#\n"
         "#.###.#.###...#.###.#\n"
         "#.....#.......#.....#\n"
         "#######.#.#.#.#######\n"
         ".........##..........\n"
         "####..#.#.#..#..###.#\n"
         "####...##...#..#.##..\n"
         "....######..#####..#.\n"
         "##..#..##.#.##...#.#.\n"
         "#..#..##..##.#..#....\n"
         "........##...#.#....#\n"
         "#######..##..##.#.##.\n"
         "#.....#....####...#.#\n"
         "#.###.#..#.#..#.....#\n"
         "#.###.#.#....#..#.##.\n"
         "#.###.#.#..#.#..#.#..\n"
         "#.....#.##.##.#.##.##\n"
         "#######.##.##..#...#.\n"},
        {"hello world", ecQ,
         "#######..#.#..#######\n"
         "#.....#.##.#..#.....#\n"
         "#.###.#..####.#.###.#\n"
         "#.###.#.#..#..#.###.#\n"
         "#.###.#.#####.#.###.#\n"
         "#.....#.......#.....#\n"
         "#######.#.#.#.#######\n"
         "........#...#........\n"
         ".#.####.##...##.##.#.\n"
         "....#....#.###...##..\n"
         "#######..#.#.#....###\n"
         ".......#.##..#.#..#..\n"
         ".###.##.##.##...##.#.\n"
         "........##...#####.#.\n"
         "#######...##.##.#.#..\n"
         "#.....#.####.##.####.\n"
         "#.###.#.#.#.#..#.#...\n"
         "#.###.#.#######......\n"
         "#.###.#..#.##########\n"
         "#.....#.##..#.#######\n"
         "#######...#####......\n"},
    };
    for (const auto& c : cases) {
        // Built through the component with its default encoding and no quiet zone, so the pictures
        // pin the automatic mode choice, padding and mask choice as well as placement. Both
        // symbols are 21 by 21, version 1.
        TBarcodeQR qr;
        qr.SetErrorLevels(c.Level);
        qr.SetText(c.Text);
        EXPECT_EQ(Rows(SymbolMatrix(qr)).toStdString(), c.Golden) << c.Text.toStdString();
    }
}

// The block structure and capacities against the standard's table, and the
// alignment centres against values of the standard's table.
TEST(QRTables, BlocksAndAlignmentCentres) {
    // KELVORA_SHARED_TABLES comes from the build; the file holds one row per version and level.
    QFile file(QStringLiteral(KELVORA_SHARED_TABLES "/qr_versions.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    while (!file.atEnd()) {
        // Splits each line on commas. Columns used: 0 version, 2 total codewords, 3 level letter,
        // 4 data codewords, 5 check codewords per block, 6 and 7 group 1 blocks and their data
        // codewords, 8 group 2 blocks.
        const QStringList f = QString::fromLatin1(file.readLine()).trimmed().split(',');
        // Skips lines without exactly 10 fields, comment lines and the header, so only data rows
        // are counted.
        if (f.size() != 10 || f[0].startsWith('#') || f[0] == "version")
            continue;
        const int version = f[0].toInt();
        // The letter's position in "LMQH" gives the level value 0 to 3; a letter outside it gives
        // -1.
        const auto level = TQRErrorLevels(QStringLiteral("LMQH").indexOf(f[3]));
        const auto b = TQREncoder::Blocks(version, level);
        EXPECT_EQ(TQREncoder::DataCodewords(version, level), f[4].toInt()) << version << level;
        EXPECT_EQ(b.EcPerBlock, f[5].toInt()) << version << level;
        EXPECT_EQ(b.Group1Blocks, f[6].toInt());
        EXPECT_EQ(b.Group1Data, f[7].toInt());
        EXPECT_EQ(b.Group2Blocks, f[8].toInt());
        // Every block carries the same number of check codewords, so total = blocks * checks per
        // block + data; e.g. version 1-M gives 1 * 10 + 16 = 26.
        EXPECT_EQ((b.Group1Blocks + b.Group2Blocks) * b.EcPerBlock + f[4].toInt(), f[2].toInt());
        ++rows;
    }
    // 40 versions times 4 levels, so a missing or duplicated row changes the count.
    EXPECT_EQ(rows, 160);
    // Centres are row and column positions. Version 1 has none, and every listed row starts at 6.
    const std::pair<int, std::vector<int>> centres[] = {
        {1, {}},
        {2, {6, 18}},
        {6, {6, 34}},
        {7, {6, 22, 38}},
        {14, {6, 26, 46, 66}},
        {21, {6, 28, 50, 72, 94}},
        {32, {6, 34, 60, 86, 112, 138}},
        {36, {6, 24, 50, 76, 102, 128, 154}},
        {40, {6, 30, 58, 86, 114, 142, 170}},
    };
    for (const auto& [version, expected] : centres)
        EXPECT_EQ(TQREncoder::AlignmentCentres(version), expected) << version;
}

// DataBytes returns the bytes an encoding option produces and reports a mode: Auto under qrAuto,
// Numeric or Alphanumeric for those filters, Byte for ISO 8859-1 and the BOM option, and Kanji for
// Shift JIS.
TEST(QRMode, AutomaticChoiceAndFilters) {
    struct TCase {
        QString Text;
        TQRCodeEncoding Encoding;
        QByteArray Bytes;
        TQRMode Mode;
    } cases[] = {
        {"01234567", qrAuto, "01234567", TQRMode::Auto},
        {"hello world", qrAuto, "hello world", TQRMode::Auto},
        {u"é中"_qs, qrAuto, QString(u"é中"_qs).toUtf8(), TQRMode::Auto},
        {u"é"_qs, qrAuto, "\xE9", TQRMode::Auto},
        {"A1B2", qrNumeric, "12", TQRMode::Numeric},
        {"ab-C:", qrAlphanumeric, "-C:", TQRMode::Alphanumeric},
        {u"a€b"_qs, qrISO88591, "ab", TQRMode::Byte},
        {"", qrUTF8BOM, "\xEF\xBB\xBF", TQRMode::Byte},
        {u"漢"_qs, qrShift_JIS, "\x8A\xBF", TQRMode::Kanji},
    };
    // Under qrAuto, a text that fits Latin-1 keeps single bytes ("é" becomes 0xE9), while any
    // character outside Latin-1 switches the whole text to UTF-8 ("é中").
    for (const auto& c : cases) {
        TQRMode mode;
        EXPECT_EQ(TBarcodeQR::DataBytes(c.Text, c.Encoding, &mode), c.Bytes) << c.Text.toStdString();
        EXPECT_EQ(mode, c.Mode) << c.Text.toStdString();
    }
    // The mode shows in the version: 41 digits fit version 1-L only in numeric
    // mode, 25 letters only in alphanumeric mode, and lower case needs bytes.
    TQROptions options;
    EXPECT_EQ(TQREncoder::Encode(QByteArray(41, '9'), options).Width(), 21);
    EXPECT_EQ(TQREncoder::Encode(QByteArray(25, 'Z'), options).Width(), 21);
    // 18 lower-case letters exceed the 17 bytes that 1-L holds, so the symbol grows to version 2,
    // width 25.
    EXPECT_EQ(TQREncoder::Encode(QByteArray(18, 'z'), options).Width(), 25);
    options.Mode = TQRMode::Numeric;
    // Forcing Numeric on bytes that contain a letter throws instead of falling back to another
    // mode.
    EXPECT_THROW(TQREncoder::Encode("12a", options), EBarcodeError);
}

TEST(QRSymbol, QuietZoneModuleSizeAndProperties) {
    TBarcodeQR qr;
    EXPECT_EQ(qr.FPixelWidth, 4);
    EXPECT_EQ(qr.FPixelHeight, 4);
    EXPECT_EQ(qr.FWidth, 21); // the default text, without quiet zone
    TQRProperties properties(&qr);
    // The quiet zone becomes part of the component's matrix: 21 + 2 * 4 = 29 modules per side.
    properties.SetQuietZone(4);
    EXPECT_EQ(properties.GetQuietZone(), 4);
    ASSERT_EQ(qr.FWidth, 29);
    ASSERT_EQ(qr.FHeight, 29);
    // The outer four modules on every side must all be light.
    for (int i = 0; i < 29; ++i)
        for (int k = 0; k < 4; ++k) {
            EXPECT_FALSE(qr.IsDark(k, i) || qr.IsDark(28 - k, i) || qr.IsDark(i, k) || qr.IsDark(i, 28 - k));
        }
    // The first module inside the zone, at row 4, column 4, is the top-left finder's dark corner,
    // so the symbol is shifted in, not shrunk.
    EXPECT_TRUE(qr.IsDark(4, 4)); // the finder's corner
    // 101 and -1 are both refused, and the zone and size stay as they were.
    qr.SetQuietZone(101);
    qr.SetQuietZone(-1);
    EXPECT_EQ(qr.GetQuietZone(), 4);
    EXPECT_EQ(qr.FWidth, 29);

    // The pixel size sets both pixel width and pixel height.
    properties.SetPixelSize(6);
    EXPECT_EQ(qr.FPixelWidth, 6);
    EXPECT_EQ(qr.FPixelHeight, 6);
    EXPECT_EQ(properties.GetPixelSize(), 6);
    properties.SetErrorLevels(ecH);
    properties.SetEncoding(qrUTF8BOM);
    EXPECT_EQ(qr.FErrorLevels, ecH);
    EXPECT_EQ(properties.GetEncoding(), qrUTF8BOM);
    // The symbol still reads with its own quiet zone plus Read's, and it reports level H after the
    // setter.
    ASSERT_TRUE(Read(SymbolMatrix(qr)));
    EXPECT_EQ(Read(SymbolMatrix(qr))->EcLevel, "H");

    TBarcodeQR copy;
    // Assign carries over the encoding, the quiet zone and the rendered image, which is compared
    // byte for byte.
    copy.Assign(qr);
    EXPECT_EQ(copy.FEncoding, qrUTF8BOM);
    EXPECT_EQ(copy.GetQuietZone(), 4);
    EXPECT_EQ(copy.FImage, qr.FImage);
}

// A text that cannot be encoded never throws out of a setter: the previous
// image stays, the error text tells why, and the next good text clears it.
TEST(QRSymbol, FailuresBecomeErrorText) {
    TBarcodeQR qr;
    qr.SetText("first");
    // Keeps the image of a good text, so the test can show that a failing text leaves it in place.
    const QByteArray image = qr.FImage;
    ASSERT_TRUE(qr.CanEncode());

    // 3000 bytes exceed even the largest symbol at L (2953 bytes, as below), so the setter records
    // the error instead of throwing.
    EXPECT_NO_THROW(qr.SetText(QString(3000, 'x')));
    EXPECT_FALSE(qr.CanEncode());
    EXPECT_EQ(qr.FErrorText, "QR Code: text too long for the error correction level");
    EXPECT_EQ(qr.FImage, image);

    qr.SetText("second");
    EXPECT_TRUE(qr.CanEncode());
    EXPECT_TRUE(qr.FErrorText.isEmpty());

    qr.SetText("");
    EXPECT_FALSE(qr.CanEncode());
    EXPECT_EQ(qr.FErrorText, "QR Code: no data to encode");
    qr.SetText("abc");
    qr.SetEncoding(qrNumeric); // nothing left after the filter
    EXPECT_FALSE(qr.CanEncode());

    // 2953 bytes fit at L but not at M; the level setter reports it too.
    qr.SetEncoding(qrAuto);
    qr.SetText(QString(2953, 'x'));
    EXPECT_TRUE(qr.CanEncode());
    qr.SetErrorLevels(ecM);
    EXPECT_FALSE(qr.CanEncode());
    // The failed level change keeps the version 40 image, so the width stays 177.
    EXPECT_EQ(qr.FWidth, 177);
}

// The mask choice keeps the lowest penalty, the lower number on a tie.
TEST(QRMask, LowestPenaltyWinsLowerOnTie) {
    // A digit text, an alphanumeric text and 90 bytes, each first encoded with the mask the
    // encoder picks.
    for (const QByteArray& text : {QByteArray("01234567"), QByteArray("HELLO WORLD"), QByteArray(90, 'q')}) {
        TQROptions options;
        const TModuleMatrix chosen = TQREncoder::Encode(text, options);
        int best = -1, bestScore = 0;
        for (int mask = 0; mask < 8; ++mask) {
            options.Mask = mask;
            // Each mask's penalty is scored on the full matrix Encode returns with that mask
            // forced.
            const int score = TQREncoder::Penalty(TQREncoder::Encode(text, options));
            // Strict less-than keeps the earlier mask on a tie, so best is the lowest numbered of
            // equal penalties.
            if (best < 0 || score < bestScore) {
                best = mask;
                bestScore = score;
            }
        }
        options.Mask = best;
        // An equal matrix means the encoder's choice agrees with this scan.
        EXPECT_EQ(chosen, TQREncoder::Encode(text, options)) << text.toStdString();
    }
}

// The four rules counted the plain way, one module at a time, against the
// encoder's scoring on random symbols of every size up to version 13.
TEST(QRMask, PenaltyMatchesTheRulesCountedModuleByModule) {
    // Counts each rule directly: runs and finder-like windows along every row and column, then 2
    // by 2 blocks, then the dark share.
    auto reference = [](const TModuleMatrix& m) {
        const int n = m.Width();
        // Reads position i along a line: down column x = line when column is true, otherwise along
        // row y = line.
        auto at = [&](int line, int i, bool column) { return column ? m.Get(line, i) : m.Get(i, line); };
        int score = 0;
        for (int line = 0; line < n; ++line)
            for (const bool column : {false, true}) {
                for (int i = 0; i < n;) {
                    int j = i;
                    while (j < n && at(line, j, column) == at(line, i, column))
                        ++j;
                    // A run of five or more modules of one colour scores its length minus 2: a run
                    // of 5 gives 3, a run of 8 gives 6.
                    if (j - i >= 5)
                        score += j - i - 2;
                    i = j;
                }
                // Each window of dark, light, three dark, light, dark scores 40 once if four light
                // modules lie before or after it inside the matrix; positions past the edge do not
                // count as light.
                for (int i = 0; i + 7 <= n; ++i) {
                    static const bool finder[7] = {true, false, true, true, true, false, true};
                    bool found = true;
                    for (int k = 0; k < 7; ++k)
                        found = found && at(line, i + k, column) == finder[k];
                    if (!found)
                        continue;
                    auto light = [&](int from) {
                        if (from < 0 || from + 4 > n)
                            return false;
                        for (int k = 0; k < 4; ++k)
                            if (at(line, from + k, column))
                                return false;
                        return true;
                    };
                    if (light(i - 4) || light(i + 7))
                        score += 40;
                }
            }
        int dark = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                dark += m.Get(x, y);
                if (x + 1 < n && y + 1 < n && m.Get(x, y) == m.Get(x + 1, y) &&
                    m.Get(x, y) == m.Get(x, y + 1) && m.Get(x, y) == m.Get(x + 1, y + 1))
                    score += 3;
            }
        // Balance adds 1 when more than three quarters or less than a quarter of the modules are
        // dark. For n = 21 (441 modules), 331 or more dark, or 110 or fewer, score 1.
        if (4 * dark > 3 * n * n || 4 * dark < n * n)
            score += 1;
        return score;
    };
    std::mt19937 random(7);
    // Sizes 21 to 69 in steps of 4 are versions 1 to 13; each density is the percent chance that a
    // module is dark.
    for (int n = 21; n <= 69; n += 4)
        for (int density : {50, 20, 85}) {
            TModuleMatrix m(n, n);
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    m.Set(x, y, int(random() % 100) < density);
            // Plant finder look-alikes with light on one side, both, and at the edges.
            for (int x = 0; x < 15; ++x) {
                // Row 2 from the left: the pattern at x 4 to 10, with four light modules on both
                // sides.
                m.Set(x, 2, "000010111010000"[x] == '1');
                // Row 4 at the right edge: four light modules before the pattern and dark after
                // it.
                m.Set(n - 15 + x, 4, "000010111011111"[x] == '1');
                // Column 3 over the last 11 rows: the pattern, then four light modules reaching
                // the bottom edge.
                m.Set(3, n - 11 + x % 11, "10111010000"[x % 11] == '1');
            }
            EXPECT_EQ(TQREncoder::Penalty(m), reference(m)) << "n " << n << " density " << density;
        }
}

// Each penalty rule on a small matrix built to show it.
TEST(QRMask, PenaltyRules) {
    // Builds a matrix from strings, taking its width from the first row, with '#' as dark.
    auto matrix = [](std::initializer_list<const char*> rows) {
        TModuleMatrix m(int(std::strlen(*rows.begin())), int(rows.size()));
        int y = 0;
        for (const char* row : rows) {
            for (int x = 0; row[x]; ++x)
                m.Set(x, y, row[x] == '#');
            ++y;
        }
        return m;
    };
    // A checkerboard scores nothing but its balance (half dark: 0).
    EXPECT_EQ(TQREncoder::Penalty(
                  matrix({"#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#"})),
              0);
    // One light row of 7 in a checkerboard: a run (3 + 2), no 2 x 2 blocks.
    EXPECT_EQ(TQREncoder::Penalty(
                  matrix({"#.#.#.#", ".#.#.#.", ".......", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#"})),
              5);
    // A finder look-alike counts once whether light follows, precedes or both;
    // the rows below it are a checkerboard, which scores nothing.
    auto firstRow = [](const char* row) {
        const int n = int(std::strlen(row));
        TModuleMatrix m(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                m.Set(x, y, y == 0 ? row[x] == '#' : (x + y) % 2 == 0);
        return m;
    };
    EXPECT_EQ(TQREncoder::Penalty(firstRow("#.###.#....")), 40);
    EXPECT_EQ(TQREncoder::Penalty(firstRow("....#.###.#")), 40);
    EXPECT_EQ(TQREncoder::Penalty(firstRow("....#.###.#....")), 40);
    // Only three light modules on each side, so the pattern does not score.
    EXPECT_EQ(TQREncoder::Penalty(firstRow("...#.###.#...")), 0);
    // All light: 11 rows and 11 columns of 11 (9 each), 100 blocks, balance 1.
    EXPECT_EQ(TQREncoder::Penalty(TModuleMatrix(11, 11)), 22 * 9 + 100 * 3 + 1);
}
