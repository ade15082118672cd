/*
 * Tests the Data Matrix encoder in three ways: its symbols are read back with zxing-cpp, its
 * codeword streams and module pictures are compared with fixed values and with zint, and the
 * TBarcodeDataMatrix symbol and its properties object are exercised. EncodeWith encodes with a
 * chosen encodation and size. Read draws a module matrix as an image and decodes it.
 * ExpectRoundTrip joins these two and is the check most tests repeat over encodations, sizes and
 * random inputs. Picture and ZintPicture turn matrices into '#'/'.' text, so a mismatch prints as
 * a readable diff. Size enum values are used as indices 1..SizeCount into the encoder's size
 * table, in table order.
 */
#include "symbols/BarcodeDataMatrix.h"
#include "symbols/BarcodeError.h"
#include "symbols/DataMatrixEncoder.h"
#include "symbols/DataMatrixProperties.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <zint.h>

namespace {

using Enc = DatamatrixEncoding;
using Size = DatamatrixSymbolSize;

// Holds the decoded payload and the symbology identifier zxing reports. The identifier tells
// whether the symbol began with FNC1 (]d2) or not (]d1).
struct TRead {
    QByteArray Bytes;
    std::string SymbologyId;
};

// Three pixels per module and a four-module quiet zone, read as a real scan would be.
std::optional<TRead> Read(const TModuleMatrix& matrix) {
    // Each module becomes a px by px block, offset by the quiet zone. A 10 x 10 matrix gives (10 +
    // 8) * 3 = 54 pixels a side.
    constexpr int px = 3, quiet = 4;
    QImage image((matrix.Width() + 2 * quiet) * px, (matrix.Height() + 2 * quiet) * px,
                 QImage::Format_Grayscale8);
    // The image starts all white, so only dark modules need painting and the quiet zone stays
    // light.
    image.fill(255);
    for (int y = 0; y < matrix.Height(); ++y)
        for (int x = 0; x < matrix.Width(); ++x)
            if (matrix.Get(x, y))
                for (int dy = 0; dy < px; ++dy)
                    for (int dx = 0; dx < px; ++dx)
                        image.setPixel((x + quiet) * px + dx, (y + quiet) * px + dy, qRgb(0, 0, 0));
    // zxing is limited to Data Matrix, so a misread as another symbology cannot pass.
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
    // The row stride is passed because QImage pads each scanline to four bytes, and a 54-pixel row
    // is not a multiple of four.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                int(image.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    // An unreadable symbol gives nullopt, which callers assert on before they compare bytes.
    if (!result.isValid())
        return std::nullopt;
    const auto& bytes = result.bytes();
    return TRead{QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
                 result.symbologyIdentifier()};
}

// Only encodation and size are set; every other option keeps its TDataMatrixOptions default.
// Encode throws EBarcodeError for empty data or data that does not fit, as the ErrorOf tests show.
TModuleMatrix EncodeWith(const QByteArray& data, Enc encoding, Size size = Size::AutoSize) {
    TDataMatrixOptions options;
    options.Encoding = encoding;
    options.SymbolSize = size;
    return TDataMatrixEncoder::Encode(data, options);
}

// Encodes, draws, decodes and compares byte for byte. Failure messages give the enum values as
// integers and at most the first 40 bytes in hex, with the full length added for longer data.
void ExpectRoundTrip(const QByteArray& data, Enc encoding, Size size = Size::AutoSize) {
    const TModuleMatrix matrix = EncodeWith(data, encoding, size);
    const auto read = Read(matrix);
    const QByteArray shown = data.left(40).toHex() +
                             (data.size() > 40 ? "... (" + QByteArray::number(data.size()) + " bytes)" : "");
    // ASSERT returns from the helper when nothing decodes, so read is never dereferenced while
    // empty.
    ASSERT_TRUE(read.has_value()) << "encoding " << int(encoding) << " size " << int(size) << " data "
                                  << shown.constData();
    EXPECT_TRUE(read->Bytes == data) << "encoding " << int(encoding) << " size " << int(size) << " data "
                                     << shown.constData() << " read "
                                     << read->Bytes.left(40).toHex().constData();
}

QByteArray Codewords(const QByteArray& data, Enc encoding) {
    return TDataMatrixEncoder::Codewords(data, encoding);
}

// Builds a byte string from integer codewords. Values above 127 are narrowed to char and keep
// their low eight bits.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

// Returns the message of the EBarcodeError that encoding raises, or an empty string when encoding
// succeeds. Other exception types propagate.
std::string ErrorOf(const QByteArray& data, Enc encoding, Size size) {
    try {
        EncodeWith(data, encoding, size);
    } catch (const EBarcodeError& error) {
        return error.what();
    }
    return {};
}

// Lists every encodation, Auto first. SeededRandomTexts indexes this array with random() % 7, so
// it must keep seven entries.
constexpr Enc AllEncodings[] = {Enc::Auto,    Enc::Ascii, Enc::C40,    Enc::Txt,
                                Enc::Base256, Enc::X12,   Enc::Edifact};

// Writes '#' for a dark module and '.' for a light one, row by row, each row ending in a newline.
std::string Picture(const TModuleMatrix& matrix) {
    std::string rows;
    for (int y = 0; y < matrix.Height(); ++y) {
        for (int x = 0; x < matrix.Width(); ++x)
            rows += matrix.Get(x, y) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

// zint's picture of the same data in the same size, for data whose
// encodation both encoders agree on (digits and capital letters in ASCII).
std::string ZintPicture(const QByteArray& data, int rows, int columns) {
    // The code maps each size to zint's size option by its position: squares take 1 to 24 and the
    // six rectangles 25 to 30. For example, 12 x 26 is Rectangles[2] and gives option 27.
    static constexpr int Squares[] = {10, 12, 14, 16, 18, 20, 22, 24, 26,  32,  36,  40,
                                      44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144};
    static constexpr int Rectangles[][2] = {{8, 18}, {8, 32}, {12, 26}, {12, 36}, {16, 36}, {16, 48}};
    // Stays 0 when rows and columns match neither table.
    int option = 0;
    for (int i = 0; i < 24; ++i)
        if (rows == columns && Squares[i] == rows)
            option = i + 1;
    for (int i = 0; i < 6; ++i)
        if (Rectangles[i][0] == rows && Rectangles[i][1] == columns)
            option = 25 + i;
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->option_2 = option;
    // DATA_MODE makes zint take the input as raw bytes.
    symbol->input_mode = DATA_MODE;
    std::string picture;
    // Return values below 5 are zint warnings, so the picture is still built. On an error the
    // picture stays empty and the comparison fails.
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size())) <
        5) {
        for (int y = 0; y < symbol->rows; ++y) {
            for (int x = 0; x < symbol->width; ++x)
                picture += (symbol->encoded_data[y][x / 8] >> (x % 8)) & 1 ? '#' : '.';
            picture += '\n';
        }
    }
    // Frees the symbol on both the success and the error path.
    ZBarcode_Delete(symbol);
    return picture;
}

} // namespace

// Checks the encoder's size table against the shared CSV. Data rows must appear in Size enum
// order, with the n-th data row describing Size(n).
TEST(DataMatrixTables, SizesMatchTheStandardTable) {
    QFile file(QStringLiteral(KELVORA_SHARED_TABLES "/datamatrix_sizes.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int index = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Blank lines, '#' comments and the header starting with "rows" are skipped without
        // advancing index.
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(QStringLiteral("rows")))
            continue;
        const QStringList f = line.split(',');
        ASSERT_EQ(f.size(), 9);
        ++index;
        // A CSV with more data rows than sizes fails here instead of reading past the table.
        ASSERT_LE(index, TDataMatrixEncoder::SizeCount);
        const auto size = Size(index);
        const TDataMatrixSize& info = TDataMatrixEncoder::SizeInfo(size);
        const int blocks = TDataMatrixEncoder::BlockCount(size);
        EXPECT_EQ(info.Rows, f[0].toInt()) << line.toStdString();
        EXPECT_EQ(info.Columns, f[1].toInt()) << line.toStdString();
        // The encoder counts each region two modules larger than the CSV's region figure.
        EXPECT_EQ(info.RegionRows, f[2].toInt() + 2) << line.toStdString();
        EXPECT_EQ(info.RegionColumns, f[3].toInt() + 2) << line.toStdString();
        EXPECT_EQ(info.Rows / info.RegionRows, f[4].toInt()) << line.toStdString();
        EXPECT_EQ(info.Columns / info.RegionColumns, f[5].toInt()) << line.toStdString();
        EXPECT_EQ(info.DataCodewords, f[6].toInt()) << line.toStdString();
        // The CSV gives the total error correction codewords, while the encoder stores them per
        // block.
        EXPECT_EQ(info.BlockEccCodewords * blocks, f[7].toInt()) << line.toStdString();
        EXPECT_EQ(blocks, f[8].toInt()) << line.toStdString();
    }
    // A CSV with fewer data rows than sizes fails here.
    EXPECT_EQ(index, TDataMatrixEncoder::SizeCount);
}

// Compares codeword streams before padding and error correction. For digits, ASCII stores the pair
// value plus 130, so 12 becomes 142.
TEST(DataMatrixCodewords, EncodationChoices) {
    // Digit pairs in ASCII; the shortest encodation wins in Auto.
    EXPECT_EQ(Codewords("123456", Enc::Auto), Bytes({142, 164, 186}));
    // No complete triple: the latch is followed at once by the unlatch and ASCII.
    EXPECT_EQ(Codewords("AB", Enc::C40), Bytes({230, 254, 66, 67}));
    // The leading FNC1 stays ahead of the latch; the incomplete last triple goes to ASCII.
    EXPECT_EQ(Codewords("&1;ABCD", Enc::C40), Bytes({232, 230, 89, 233, 254, 69}));
    // An FNC1 after the start becomes group separator byte 29, sent as codeword 30. The digit
    // pairs 01 and 21 become 131 and 151.
    EXPECT_EQ(Codewords("&1;01&1;21", Enc::Ascii), Bytes({232, 131, 30, 151}));
    // Text swaps the letter cases of C40: lower case is basic, upper case shifted.
    EXPECT_EQ(Codewords("abc", Enc::Txt), Codewords("ABC", Enc::C40).replace(char(230), char(239)));
    // Above 127: upper shift in ASCII.
    EXPECT_EQ(Codewords("\xE9", Enc::Ascii), Bytes({235, 0xE9 - 127}));
    // X12 needs a run of six; the two bytes that do not complete a triple go to ASCII after the unlatch.
    EXPECT_EQ(Codewords("ABCDEFGH", Enc::X12), Bytes({238, 89, 233, 109, 36, 254, 72, 73}));
    // Five letters are short of a run of six, so all of them stay ASCII, each codeword being the
    // byte plus one.
    EXPECT_EQ(Codewords("ABCDE", Enc::X12), Bytes({66, 67, 68, 69, 70}));
    // EDIFACT: four values to three codewords, the run closed with 31 in its last group.
    EXPECT_EQ(Codewords("ABCD", Enc::Edifact), Bytes({240, 0x04, 0x20, 0xC4, 0x7C}));
    // A lower-case letter is outside the EDIFACT set, so it stays ASCII as 'a' + 1.
    EXPECT_EQ(Codewords("a", Enc::Edifact), Bytes({98}));
    // Base256: latch, length and bytes randomised by position.
    EXPECT_EQ(Codewords("A", Enc::Base256),
              Bytes({231, (1 + 149 * 2 % 255 + 1) & 0xFF, (65 + 149 * 3 % 255 + 1) & 0xFF}));
}

// Sizes are tried in the encoder's table order, and the first one whose data codewords hold the
// stream is used.
TEST(DataMatrixSize, AutoTakesTheFirstSizeThatHolds) {
    // Three digit-pair codewords fit the smallest square.
    EXPECT_EQ(EncodeWith("123456", Enc::Auto).Width(), 10);
    // Nine ASCII codewords: 8 x 32 comes ahead of 16 x 16.
    const TModuleMatrix nine = EncodeWith("abcdefghi", Enc::Ascii);
    EXPECT_EQ(nine.Height(), 8);
    EXPECT_EQ(nine.Width(), 32);
    // Thirty-two digits are sixteen digit-pair codewords.
    const TModuleMatrix sixteen = EncodeWith(QByteArray(32, '7'), Enc::Auto);
    EXPECT_EQ(sixteen.Height(), 12);
    EXPECT_EQ(sixteen.Width(), 26);
}

TEST(DataMatrixErrors, TextsThatDoNotFit) {
    const std::string tooBig = "The text is too big.";
    // Four letters need four codewords, one more than 10 x 10 holds.
    EXPECT_EQ(ErrorOf("abcd", Enc::Ascii, Size::Size10x10), tooBig);
    // 3118 digits make 1559 codewords, one more than the largest symbol's 1558.
    EXPECT_EQ(ErrorOf(QByteArray(2 * 1558 + 2, '1'), Enc::Auto, Size::AutoSize), tooBig);
    // 1556 bytes plus the latch and two length codewords come to 1559 codewords. The 1555 bytes in
    // CapacityInOtherEncodations are the most that fit.
    EXPECT_EQ(ErrorOf(QByteArray(1556, 'x'), Enc::Base256, Size::AutoSize), tooBig);
    EXPECT_EQ(ErrorOf(QByteArray(100000, 'A'), Enc::C40, Size::AutoSize), tooBig);
    EXPECT_EQ(ErrorOf("", Enc::Auto, Size::AutoSize), "The text is empty.");
    // Empty text is refused even with a fixed size and Base256.
    EXPECT_EQ(ErrorOf("", Enc::Base256, Size::Size144x144), "The text is empty.");
    // The leading FNC1 alone is data.
    EXPECT_EQ(ErrorOf("&1;", Enc::Auto, Size::AutoSize), "");
}

// Runs each text through each encodation. The texts include bytes above 127, control bytes and
// texts too short for the encodation, which must still read back unchanged.
TEST(DataMatrixDecode, EveryEncodingReadsBack) {
    const QByteArray texts[] = {
        "123456",
        "0123456789012345678901",
        "HELLO WORLD 123",
        "Hello, World! (test) #42 ~{}|`",
        "ABC*>\r DEF123456789XYZ*>\r",
        QByteArray("\x80\xff\xe9 bytes \x01\x1f\x7f"),
        "A",
        "a",
        "AB",
        "ABCDEFGH",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ!\"#$%&'()*+,-./:;<=>?@[\\]^_",
        "mixed CASE text 2024-05-01, lot 17/b",
    };
    for (Enc encoding : AllEncodings)
        for (const QByteArray& text : texts)
            ExpectRoundTrip(text, encoding);
}

TEST(DataMatrixDecode, EverySizeAtAndJustUnderCapacity) {
    for (int s = 1; s <= TDataMatrixEncoder::SizeCount; ++s) {
        const auto size = Size(s);
        const int capacity = TDataMatrixEncoder::SizeInfo(size).DataCodewords;
        // Digit pairs fill the data codewords exactly; one more does not fit.
        ExpectRoundTrip(QByteArray(2 * capacity, '5'), Enc::Ascii, size);
        // 2c - 3 digits are c - 2 pairs and one lone digit, so c - 1 codewords. For c = 3, "555"
        // gives two codewords and one pad.
        ExpectRoundTrip(QByteArray(2 * capacity - 3, '5'), Enc::Ascii, size);
        // 2c + 1 digits need c + 1 codewords.
        EXPECT_EQ(ErrorOf(QByteArray(2 * capacity + 1, '5'), Enc::Ascii, size), "The text is too big.") << s;
        // Auto picks the first size in the list that holds as much (12 x 12 ahead of 8 x 18).
        int first = 1;
        // Finds the earliest size that holds capacity codewords. This can come before size s when
        // an earlier entry holds as much.
        while (TDataMatrixEncoder::SizeInfo(Size(first)).DataCodewords < capacity)
            ++first;
        const TModuleMatrix automatic = EncodeWith(QByteArray(2 * capacity, '5'), Enc::Auto);
        EXPECT_EQ(automatic.Height(), TDataMatrixEncoder::SizeInfo(Size(first)).Rows) << s;
        EXPECT_EQ(automatic.Width(), TDataMatrixEncoder::SizeInfo(Size(first)).Columns) << s;
    }
}

TEST(DataMatrixDecode, CapacityInOtherEncodations) {
    // Base256 with the two-codeword length, and the largest symbols nearly full.
    QByteArray binary;
    // 1200 bytes need the two-codeword length. Since 37 is odd, i * 37 % 256 passes through every
    // byte value.
    for (int i = 0; i < 1200; ++i)
        binary.append(char(i * 37 % 256));
    ExpectRoundTrip(binary, Enc::Base256);
    ExpectRoundTrip(binary.left(1555), Enc::Base256);
    // 2334 letters are 778 C40 triples: 1556 codewords plus the latch.
    ExpectRoundTrip(QByteArray(2334, 'Q'), Enc::C40);
    // 2072 letters are 518 EDIFACT groups of three codewords: 1554 plus the latch.
    ExpectRoundTrip(QByteArray(2072, 'Z'), Enc::Edifact);
    // EDIFACT runs of every length: the run's closing group must not end up
    // in the last two codewords of the symbol.
    for (int n = 1; n <= 40; ++n)
        ExpectRoundTrip(QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:;<=").left(n), Enc::Edifact);
}

// A leading FNC1 gives ]d2 in every encodation, and the FNC1 between element strings reads back as
// byte 0x1d.
TEST(DataMatrixDecode, Gs1StartsWithFnc1) {
    for (Enc encoding : AllEncodings) {
        const TModuleMatrix matrix = EncodeWith("&1;0109501101020917&1;10ABC123", encoding);
        const auto read = Read(matrix);
        ASSERT_TRUE(read.has_value()) << int(encoding);
        EXPECT_EQ(read->SymbologyId, "]d2") << int(encoding);
        EXPECT_EQ(read->Bytes, QByteArray("0109501101020917\x1d"
                                          "10ABC123"))
            << int(encoding);
    }
    // The same digits without the leading FNC1 read as ]d1.
    const auto plain = Read(EncodeWith("0109501101020917", Enc::Auto));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->SymbologyId, "]d1");
}

// A fixed seed makes every run produce the same texts, so a failing text can be reproduced.
TEST(DataMatrixDecode, SeededRandomTexts) {
    std::mt19937 random(20240501);
    const QByteArray alphabets[] = {
        "0123456789",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 *>\r",
        "abcdefghijklmnopqrstuvwxyz ABCXYZ.,;:!?-_()[]{}",
    };
    for (int round = 0; round < 300; ++round) {
        // Lengths run from 1 to 120. Kind 3 is raw bytes, and kinds 0 to 2 draw mostly from the
        // matching alphabet.
        const int length = 1 + int(random() % 120);
        const int kind = int(random() % 4);
        QByteArray text;
        for (int i = 0; i < length; ++i) {
            char c = char(random() % 256);
            // Nine characters in ten come from the alphabet; the rest stay random bytes, which
            // forces switches between encodations.
            if (kind < 3 && random() % 10 != 0)
                c = alphabets[kind][int(random() % unsigned(alphabets[kind].size()))];
            // '&' is replaced so that no text can spell the FNC1 escape &1; and read back
            // differently.
            if (c == '&')
                c = '+';
            text.append(c);
        }
        ExpectRoundTrip(text, AllEncodings[random() % 7]);
    }
}

// Fixes two small symbols module for module, so any change to padding, error correction or
// placement shows as a picture diff. Both must also decode.
TEST(DataMatrixGolden, SmallSymbolsModuleForModule) {
    const TModuleMatrix digits = EncodeWith("123456", Enc::Auto);
    EXPECT_EQ(Picture(digits), "#.#.#.#.#.\n"
                               "##..#.##.#\n"
                               "##.....#..\n"
                               "##...###.#\n"
                               "##....#...\n"
                               "#.....####\n"
                               "###.##....\n"
                               "####.##..#\n"
                               "#..###.#..\n"
                               "##########\n");
    const TModuleMatrix rectangle = EncodeWith("ABCD", Enc::Ascii, Size::Size8x18);
    EXPECT_EQ(Picture(rectangle), "#.#.#.#.#.#.#.#.#.\n"
                                  "#.##......#.#....#\n"
                                  "#...#.#.##...#....\n"
                                  "#.##...##.###.#.##\n"
                                  "#..#..#...##......\n"
                                  "#..##.##.####...##\n"
                                  "#.##.....###.###..\n"
                                  "##################\n");
    for (const TModuleMatrix* matrix : {&digits, &rectangle})
        EXPECT_TRUE(Read(*matrix).has_value());
}

TEST(DataMatrixGolden, EverySizeMatchesZint) {
    // Padding, error correction, interleaving and placement of every size,
    // against a second encoder.
    for (int s = 1; s <= TDataMatrixEncoder::SizeCount; ++s) {
        const TDataMatrixSize& info = TDataMatrixEncoder::SizeInfo(Size(s));
        // The size number leads so each size gets distinct data, and the nines leave room for
        // padding. For size 1 the data is "1999": two codewords in the three that 10 x 10 holds.
        const QByteArray data = QByteArray::number(s) + QByteArray(info.DataCodewords, '9');
        const TModuleMatrix matrix = EncodeWith(data, Enc::Ascii, Size(s));
        EXPECT_EQ(Picture(matrix), ZintPicture(data, info.Rows, info.Columns))
            << info.Rows << 'x' << info.Columns;
    }
}

// Text passes through the symbol's code page before encoding. The default is 1251, and changing
// the code page re-encodes the text already set.
TEST(DataMatrixSymbol, ConvertsTextThroughTheCodePage) {
    TBarcodeDataMatrix symbol;
    EXPECT_EQ(symbol.FPixelWidth, 4);
    EXPECT_EQ(symbol.FPixelHeight, 4);
    EXPECT_EQ(symbol.GetCodePage(), 1251);
    symbol.SetText(QString::fromUtf8("Жук"));
    // Three Cyrillic letters take one byte each in code page 1251.
    EXPECT_EQ(symbol.TextBytes(), QByteArray("\xc6\xf3\xea"));
    symbol.SetCodePage(65001);
    EXPECT_EQ(symbol.TextBytes(), QString::fromUtf8("Жук").toUtf8());
    EXPECT_TRUE(symbol.FErrorText.isEmpty());
    TModuleMatrix expected = EncodeWith(QString::fromUtf8("Жук").toUtf8(), Enc::Auto);
    EXPECT_EQ(symbol.FWidth, expected.Width());
    // IsDark takes row then column, while TModuleMatrix::Get takes column then row.
    for (int r = 0; r < symbol.FHeight; ++r)
        for (int c = 0; c < symbol.FWidth; ++c)
            ASSERT_EQ(symbol.IsDark(r, c), expected.Get(c, r)) << r << ',' << c;
}

// A failed encode records its message and makes CanEncode false, but leaves FImage unchanged.
TEST(DataMatrixSymbol, ErrorsKeepThePreviousMatrix) {
    TBarcodeDataMatrix symbol;
    // Setters on the properties object act on the symbol given here.
    TDataMatrixProperties properties(&symbol);
    symbol.SetText(QStringLiteral("ABCD"));
    const QByteArray image = symbol.FImage;
    EXPECT_TRUE(symbol.CanEncode());
    // Four letters do not fit 10 x 10, yet the chosen size is kept.
    properties.SetSymbolSize(Size::Size10x10);
    EXPECT_EQ(symbol.GetSymbolSize(), Size::Size10x10);
    EXPECT_EQ(symbol.FErrorText, QStringLiteral("The text is too big."));
    EXPECT_FALSE(symbol.CanEncode());
    EXPECT_EQ(symbol.FImage, image);
    symbol.SetText(QString());
    EXPECT_EQ(symbol.FErrorText, QStringLiteral("The text is empty."));
    EXPECT_FALSE(symbol.CanEncode());
    // A later text that fits shows the symbol again.
    symbol.SetText(QStringLiteral("12"));
    EXPECT_TRUE(symbol.FErrorText.isEmpty());
    // "12" is a single codeword, so the kept 10 x 10 size now holds it.
    EXPECT_EQ(symbol.FWidth, 10);
    properties.SetEncoding(Enc::C40);
    EXPECT_EQ(symbol.GetEncoding(), Enc::C40);
    properties.SetPixelSize(6);
    EXPECT_EQ(properties.GetPixelSize(), 6);
    EXPECT_EQ(symbol.FPixelHeight, 6);
    properties.SetCodePage(65001);
    EXPECT_EQ(symbol.GetCodePage(), 65001);

    // Assign copies size, encodation, code page, text and image.
    TBarcodeDataMatrix copy;
    copy.Assign(symbol);
    EXPECT_EQ(copy.GetSymbolSize(), Size::Size10x10);
    EXPECT_EQ(copy.GetEncoding(), Enc::C40);
    EXPECT_EQ(copy.GetCodePage(), 65001);
    EXPECT_EQ(copy.FImage, symbol.FImage);
    EXPECT_EQ(copy.FText, symbol.FText);
}
