/*
 * Tests TBarcode's one-dimensional encoders (the 2 of 5 variants, MSI, PostNet, Code 39, Code 93
 * and Codabar) through MakeData, GetWidth and DrawBarcode. Helpers in the anonymous namespace
 * build a barcode from a type, a text and a check-sum flag, and return its module string, its
 * error message or random input text. The tests then compare module strings with literals,
 * rendered images with what zxing reads, and bit strings with zint's output. MakeData rewrites
 * FText and fills FTextReal, and the text tests read both fields after calling it. The random
 * tests use fixed seeds, so a failing case repeats on every run.
 */
#include "SymbolTestSupport.h"

#include "symbols/Barcode.h"
#include "symbols/BarcodeError.h"

#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <zint.h>

namespace {

// Sets only type, text and check-sum flag; every other TBarcode field keeps its default, which the
// module and width expectations below depend on.
TBarcode Make(int type, const QByteArray& text, bool checkSum = true) {
    TBarcode barcode;
    barcode.FTyp = type;
    barcode.FText = text;
    barcode.FCheckSum = checkSum;
    return barcode;
}

// Returns the module string that MakeData produces: one character per bar or space, as the
// literals in ExactStrings spell out.
QByteArray ModulesOf(int type, const QByteArray& text, bool checkSum = true) {
    TBarcode barcode = Make(type, text, checkSum);
    return barcode.MakeData();
}

// Only EBarcodeError is caught, so any other exception still fails the calling test; the sentinel
// "(no error)" lets a plain string comparison cover the accepting case too.
std::string ErrorOf(int type, const QByteArray& text) {
    TBarcode barcode = Make(type, text);
    try {
        barcode.MakeData();
    } catch (const EBarcodeError& error) {
        return error.what();
    }
    return "(no error)";
}

// Length is drawn from the closed range [minLength, maxLength]. The alphabet must not be empty,
// because pick would then span 0..-1.
QByteArray RandomText(std::mt19937& random, const QByteArray& alphabet, int minLength, int maxLength) {
    const int length = std::uniform_int_distribution<int>(minLength, maxLength)(random);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    QByteArray text;
    for (int i = 0; i < length; ++i)
        text += alphabet[pick(random)];
    return text;
}

const QByteArray Digits = "0123456789";
// The order is significant: a character's index here is its value in Code39Check, e.g. 'A' is 10
// and '+' is 41.
const QByteArray Code39Data = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
const QByteArray CodabarData = "0123456789-$:/.+";

// Holds bytes 1 to 127; NUL is left out.
QByteArray Ascii() {
    QByteArray text;
    for (int c = 1; c < 128; ++c)
        text += char(c);
    return text;
}

// zxing reads Code 39 as it stands: the full ASCII pairs and the check
// character come back as they are encoded.
char Code39Check(const QByteArray& text) {
    // Only meaningful for text drawn from Code39Data, whose index gives each character's value.
    // For "+A+B": 41 + 10 + 41 + 11 = 103.
    int sum = 0;
    for (char c : text)
        sum += int(Code39Data.indexOf(c));
    // Reducing by 43 maps the sum back into the table: 103 mod 43 = 17, which is 'H'.
    return Code39Data[sum % 43];
}

} // namespace

// Text is the expected FText after MakeData, with any check digit added and surrounding spaces
// trimmed; TextReal is the expected FTextReal, the characters actually encoded.
struct TTextCase {
    int Type;
    QByteArray Input;
    bool CheckSum;
    QByteArray Text;
    QByteArray TextReal;
};

// The cases show which symbologies append their check digit to the readable text (ITF with odd
// length, MSI) and which leave it out (Code 39, Code 93). Even with check-summing off, MSI "12345"
// is expected to become "123455". The extended variants keep the original text in FText but put
// the escaped form in FTextReal, and they drop bytes they cannot carry, such as 0xE9.
TEST(OtherLinearText, CheckDigitsAndHumanReadableText) {
    const TTextCase cases[] = {
        {bcCode_2_5_interleaved, "1234", true, "1234", "1234"},
        {bcCode_2_5_interleaved, "123", true, "1236", "1236"},
        {bcCode_2_5_interleaved, "123", false, "123", "123"},
        {bcCode_2_5_industrial, "123", true, "123", "123"},
        {bcCode_2_5_matrix, " 0123 ", true, "0123", "0123"},
        {bcCodeMSI, "1234", true, "12344", "12344"},
        {bcCodeMSI, "12345", false, "123455", "123455"},
        {bcCodePostNet, "12345", true, "12345", "12345"},
        {bcCode39, "Ab-c", true, "Ab-c", "Ab-c"},
        {bcCode39Extended, "ab", true, "ab", "+A+B"},
        {bcCode39Extended,
         "a\xe9"
         "b",
         true,
         "a\xe9"
         "b",
         "+A+B"},
        {bcCode93, "CODE 93", true, "CODE 93", "CODE 93"},
        {bcCode93Extended, QByteArray("\0a", 2), true, QByteArray("\0a", 2), "]U}A"},
        {bcCodeCodabar, "40156", true, "40156", "40156"},
    };
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(c.Input.toStdString());
        TBarcode barcode = Make(c.Type, c.Input, c.CheckSum);
        barcode.MakeData();
        EXPECT_EQ(barcode.FText, c.Text);
        EXPECT_EQ(barcode.FTextReal, c.TextReal);
    }
}

// One expected module string per input; the type and check-sum flag select how MakeData treats the
// text.
struct TModulesCase {
    int Type;
    QByteArray Text;
    bool CheckSum;
    // Start, the characters and stop, separated by "|" for reading.
    QByteArray Modules;
};

TEST(OtherLinearModules, ExactStrings) {
    const TModulesCase cases[] = {
        // ITF 1 and 2: bars from 1 (wide, narrow x3, wide), spaces from 2.
        {bcCode_2_5_interleaved, "12", true, "5050|6051505061|605"},
        // Without check-summing the unpaired last digit is left out.
        {bcCode_2_5_interleaved, "123", false, "5050|6051505061|605"},
        {bcCode_2_5_industrial, "1", true, "55055050|6050505060|55050550"},
        {bcCode_2_5_matrix, "1", true, "705050|60506|0|70505"},
        // MSI 1 takes the check digit 8.
        {bcCodeMSI, "1", true, "60|51515160|60515151|515"},
        // Digit bars weigh 7, 4, 2, 1, 0 from the left: 1 is short, short, short, tall, tall.
        {bcCodePostNet, "1", true, "51|A1A1A15151|5"},
        {bcCodePostNet, "0", true, "51|5151A1A1A1|5"},
        {bcCodeCodabar, "1", true, "5061515|0|5050615|0|5151506"},
        // Code 39 "*" (n W n n W n W n n) with its gap, then the closing one.
        {bcCode39, "", false, "515060605|0|515060605"},
    };
    for (const TModulesCase& c : cases) {
        SCOPED_TRACE(c.Modules.toStdString());
        // QByteArray(c.Modules) makes a copy, because replace changes its object in place and c is
        // const.
        EXPECT_EQ(ModulesOf(c.Type, c.Text, c.CheckSum), QByteArray(c.Modules).replace("|", ""));
    }
}

TEST(OtherLinearModules, Code39CheckCharacterAndSkippedCharacters) {
    // C12 + O24 + D13 + E14 + 3 + 9 = 75, 75 mod 43 = 32: W.
    EXPECT_EQ(ModulesOf(bcCode39, "CODE39"), ModulesOf(bcCode39, "CODE39W", false));
    // Characters outside the table neither encode nor count.
    EXPECT_EQ(ModulesOf(bcCode39, "a#C!O~D\x80"
                                  "E39"),
              ModulesOf(bcCode39, "CODE39"));
    // A sum of 43 gives the first entry of value 0, the digit 0 (not "*").
    EXPECT_EQ(ModulesOf(bcCode39, "Z8"), ModulesOf(bcCode39, "Z80", false));
    // The extended variant encodes lowercase through "+" pairs, so its modules equal plain Code 39
    // fed the pairs directly.
    EXPECT_EQ(ModulesOf(bcCode39Extended, "ab"), ModulesOf(bcCode39, "+A+B"));
}

// Code 93 rejects lowercase and bytes at or above 0x80 and quotes the input in its message, while
// the extended variant accepts the same text. Codabar rejects letters and spaces with a generic
// message, and each numeric type rejects a letter.
TEST(OtherLinearErrors, MessagesOfTheEncoders) {
    EXPECT_EQ(ErrorOf(bcCode93, "Code"), "TBarcode:Code93 bad Data <Code>");
    EXPECT_EQ(ErrorOf(bcCode93, "A\x80"), "TBarcode:Code93 bad Data <A\x80>");
    EXPECT_EQ(ErrorOf(bcCode93Extended, "Code"), "(no error)");
    EXPECT_EQ(ErrorOf(bcCodeCodabar, "12a4"), "Invalid Barcode");
    EXPECT_EQ(ErrorOf(bcCodeCodabar, "12 4"), "Invalid Barcode");
    for (int type :
         {bcCode_2_5_interleaved, bcCode_2_5_industrial, bcCode_2_5_matrix, bcCodeMSI, bcCodePostNet})
        EXPECT_EQ(ErrorOf(type, "12A4"), "Barcode must be numeric");
}

// PostNet "1" is a start bar with its 2-unit space, five digit bars each followed by a 2-unit
// space (3 units per bar), and a stop bar. That makes 1 + 2 + 15 + 1 = 19 units, with bars
// starting at units 0, 3, ..., 18.
TEST(OtherLinearDraw, PostNetShortBarsStandOnTheBottom) {
    TBarcode barcode = Make(bcCodePostNet, "1");
    const int width = barcode.GetWidth();
    ASSERT_EQ(width, 1 + 2 + 5 * 3 + 1);
    const int px = 3, height = 60;
    QImage image(width * px, height, QImage::Format_RGB32);
    // The background is green, not white, so the column reader counts a pixel only when it is
    // black and treats every other colour alike.
    image.fill(Qt::green);
    QPainter painter(&image);
    barcode.DrawBarcode(painter, image.rect());
    painter.end();
    ASSERT_EQ(barcode.FHeight, 20);
    // Short bars are 20 * 2 / 5 = 8 units of 3 pixels: the lowest 24 rows.
    const int shortTop = height - 24;
    auto column = [&](int unit) {
        QByteArray rows;
        for (int y = 0; y < height; ++y)
            rows += image.pixelColor(unit * px + 1, y) == Qt::black ? '1' : '0';
        return rows;
    };
    const QByteArray full(height, '1');
    const QByteArray shortBar = QByteArray(shortTop, '0') + QByteArray(height - shortTop, '1');
    const QByteArray space(height, '0');
    // Start bar, space, the digit's short, short, short, full, full bars, stop bar.
    const int bars[] = {0, 3, 6, 9, 12, 15, 18};
    const QByteArray* expected[] = {&full, &shortBar, &shortBar, &shortBar, &full, &full, &full};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(column(bars[i]), *expected[i]) << "bar " << i;
        // The stop bar is the last unit, so no space follows it.
        if (i < 6) {
            EXPECT_EQ(column(bars[i] + 1), space) << "space after bar " << i;
        }
    }
}

// Decoded is the text zxing is expected to return and Format its format name; in the random test
// an empty Decoded asks for an expectation built from FTextReal.
struct TDecodeCase {
    int Type;
    QByteArray Text;
    QByteArray Decoded;
    const char* Format;
};

// Every case is rendered at 1 to 3 pixels per unit and at each right angle: 7 cases x 3 sizes x 4
// angles = 84 reads. ITF "0123456" has odd length, so a check digit 5 is appended. The Code 39
// reads keep the check character, e.g. "+A+B" comes back as "+A+BH".
TEST(OtherLinearDecode, ZxingReadsEveryModuleSizeAndAngle) {
    const TDecodeCase cases[] = {
        {bcCode_2_5_interleaved, "12345670", "12345670", "ITF"},
        {bcCode_2_5_interleaved, "0123456", "01234565", "ITF"},
        {bcCode39, "CODE39", "CODE39W", "Code39"},
        {bcCode39Extended, "ab", "+A+B" + QByteArray(1, Code39Check("+A+B")), "Code39"},
        {bcCode93, "CODE 93", "CODE 93", "Code93"},
        {bcCode93Extended, "Code 93 full ascii!", "Code 93 full ascii!", "Code93"},
        {bcCodeCodabar, "40156", "40156", "Codabar"},
    };
    for (const TDecodeCase& c : cases) {
        for (int px = 1; px <= 3; ++px) {
            for (int angle : {0, 90, 180, 270}) {
                SCOPED_TRACE(c.Text.toStdString() + " px " + std::to_string(px) + " angle " +
                             std::to_string(angle));
                TBarcode barcode = Make(c.Type, c.Text);
                // Each image is 40 pixels high before rotation.
                const auto decoded = TSymbolTest::Decode(TSymbolTest::Render(barcode, px, 40, angle));
                ASSERT_TRUE(decoded.has_value());
                EXPECT_EQ(decoded->Format, c.Format);
                EXPECT_EQ(decoded->Text, c.Decoded);
            }
        }
    }
}

// zint's wide elements are 3 units: a ratio of 3 makes ours the same.
QByteArray OurBits(int type, const QByteArray& text, double ratio = 3.0) {
    TBarcode barcode = Make(type, text);
    barcode.FRatio = ratio;
    const QByteArray modules = barcode.MakeData();
    return TSymbolTest::Bits(barcode, modules);
}

TEST(OtherLinearZint, MatrixAndMsiMatchZint) {
    // The loop copies each literal into a QByteArray so it can be passed to both encoders.
    for (const QByteArray text : {"0", "1234567890", "98765"}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(OurBits(bcCode_2_5_matrix, text), TSymbolTest::ZintBits(BARCODE_C25MATRIX, text));
        // MSI's wide elements are 2 units in both.
        EXPECT_EQ(OurBits(bcCodeMSI, text, 2.0), TSymbolTest::ZintBits(BARCODE_MSI_PLESSEY, text, 1));
    }
}

TEST(OtherLinearZint, IndustrialDataMatchesZint) {
    // Our start and stop are built of narrow-bar pairs ("55"), 2 units wide
    // whatever the ratio, where zint's wide bars are 3, and our stop ends with
    // a narrow space: only the digits compare.
    const QByteArray text = "1234567890";
    const QByteArray ours = OurBits(bcCode_2_5_industrial, text);
    const QByteArray zint = TSymbolTest::ZintBits(BARCODE_C25IND, text);
    // Ten digits at 14 units each, counted with wide elements at 3 units.
    const int digitBits = 10 * 14;
    ASSERT_EQ(ours.size(), 8 + digitBits + 8);
    ASSERT_EQ(zint.size(), 10 + digitBits + 9);
    EXPECT_EQ(ours.mid(8, digitBits), zint.mid(10, digitBits));
    // Our start and stop, with narrow bars, narrow spaces and 1-unit gaps.
    EXPECT_EQ(ours.left(8), "11011010");
    EXPECT_EQ(ours.right(8), "11010110");
}

TEST(OtherLinearZint, PostNetMatchesZint) {
    // zint adds the check digit; its first row marks the full bars only.
    for (const QByteArray text : {"1234", "55555", "9080706"}) {
        SCOPED_TRACE(text.toStdString());
        int sum = 0;
        for (char c : text)
            sum += c - '0';
        // Appends the mod-10 check digit that zint adds itself. For "1234" the sum is 10, so the
        // check is (10 - 0) % 10 = 0; the outer % 10 turns a sum that is a multiple of 10 into 0
        // instead of 10.
        const QByteArray data = text + char('0' + (10 - sum % 10) % 10);
        TBarcode barcode = Make(bcCodePostNet, data);
        // A ratio of 1 makes ModuleWidth give the width for each code with no wide-element
        // scaling.
        barcode.FRatio = 1.0;
        const QByteArray modules = barcode.MakeData();
        QByteArray full;
        for (char code : modules)
            full += QByteArray(barcode.ModuleWidth(code), code == '5' ? '1' : '0');
        const QByteArray zint = TSymbolTest::ZintBits(BARCODE_POSTNET, text);
        EXPECT_EQ(full, zint);
    }
}

TEST(OtherLinearRandom, ValidInputsDecodeOrMatchZint) {
    // A fixed seed keeps the 60 decode rounds and 300 zint rounds identical from run to run.
    std::mt19937 random(20240517);
    for (int round = 0; round < 60; ++round) {
        // zxing reads ITF from six digits up.
        QByteArray itf = RandomText(random, Digits, 6, 20);
        // Clearing the lowest bit makes the length even (7 becomes 6), so no ITF check digit is
        // appended and zxing must return the input unchanged. The minimum of 6 survives the
        // truncation.
        itf.truncate(itf.size() & ~1);
        const QByteArray code39 = RandomText(random, Code39Data, 1, 20);
        const QByteArray ascii = RandomText(random, Ascii(), 1, 20);
        // Code 93 draws from the same 43 characters as Code 39, all of which it accepts.
        const QByteArray code93 = RandomText(random, Code39Data, 1, 20);
        // zxing reads Codabar from two data characters up.
        const QByteArray codabar = RandomText(random, CodabarData, 2, 20);
        const TDecodeCase cases[] = {
            {bcCode_2_5_interleaved, itf, itf, "ITF"},
            {bcCode39, code39, code39 + Code39Check(code39), "Code39"},
            // Read without the full ASCII mode: the pairs as encoded.
            {bcCode39Extended, ascii, "", "Code39"},
            {bcCode93, code93, code93, "Code93"},
            {bcCode93Extended, ascii, ascii, "Code93"},
            {bcCodeCodabar, codabar, codabar, "Codabar"},
        };
        for (const TDecodeCase& c : cases) {
            SCOPED_TRACE(c.Text.toStdString());
            TBarcode barcode = Make(c.Type, c.Text);
            // Rendered at 2 pixels per unit and 30 pixels high, with the default angle.
            const auto decoded = TSymbolTest::Decode(TSymbolTest::Render(barcode, 2, 30));
            ASSERT_TRUE(decoded.has_value());
            const QByteArray& real = barcode.FTextReal;
            // For Code 39 Extended the expectation is read from FTextReal after rendering: the
            // escaped pairs zxing sees, followed by their check character.
            EXPECT_EQ(decoded->Text, c.Decoded.isEmpty() ? real + Code39Check(real) : c.Decoded);
        }
    }
    // Digits of length 1 to 30. The industrial comparison skips our 8-bit start and zint's 10-bit
    // start and covers only the 14 bits per digit.
    for (int round = 0; round < 300; ++round) {
        const QByteArray digits = RandomText(random, Digits, 1, 30);
        SCOPED_TRACE(digits.toStdString());
        EXPECT_EQ(OurBits(bcCode_2_5_matrix, digits), TSymbolTest::ZintBits(BARCODE_C25MATRIX, digits));
        EXPECT_EQ(OurBits(bcCodeMSI, digits, 2.0), TSymbolTest::ZintBits(BARCODE_MSI_PLESSEY, digits, 1));
        const QByteArray industrial = OurBits(bcCode_2_5_industrial, digits);
        EXPECT_EQ(industrial.mid(8, digits.size() * 14),
                  TSymbolTest::ZintBits(BARCODE_C25IND, digits).mid(10, digits.size() * 14));
    }
}

TEST(OtherLinearRandom, InvalidInputsRaise) {
    std::mt19937 random(7);
    QByteArray bytes;
    for (int c = 1; c < 256; ++c)
        bytes += char(c);
    const int types[] = {
        bcCode_2_5_interleaved, bcCode_2_5_industrial, bcCode_2_5_matrix, bcCode93, bcCodeMSI,
        bcCodePostNet,          bcCodeCodabar};
    for (int round = 0; round < 300; ++round) {
        for (int type : types) {
            // Numeric here means every type except Code 93 and Codabar: the 2 of 5 variants, MSI
            // and PostNet.
            const bool numeric = type != bcCode93 && type != bcCodeCodabar;
            // The characters in valid are never chosen as the bad one: Code 93 gets the Code 39
            // set plus brackets and braces, the numeric types get digits, and Codabar gets its
            // data set plus the letters A to D.
            const QByteArray valid = type == bcCode93 ? Code39Data + "[]{}"
                                     : numeric        ? Digits
                                                      : CodabarData + "ABCD";
            // One character that the symbology lacks, somewhere inside.
            QByteArray bad = RandomText(random, valid, 0, 20);
            char outside;
            // Indexes 0..254 cover bytes 1 to 255, so NUL is never drawn.
            do
                outside = bytes[std::uniform_int_distribution<int>(0, 254)(random)];
            while (valid.contains(outside) || (numeric && uchar(outside) <= ' '));
            // Positions run from 0 to size inclusive, so the bad byte can land at either end.
            bad.insert(std::uniform_int_distribution<int>(0, int(bad.size()))(random), outside);
            TBarcode barcode = Make(type, bad);
            EXPECT_THROW(barcode.MakeData(), EBarcodeError) << type << " " << bad.toHex().toStdString();
        }
        // These skip or drop what they cannot carry and never fail.
        const QByteArray text = RandomText(random, bytes, 1, 20);
        for (int type : {bcCode39, bcCode39Extended, bcCode93Extended}) {
            TBarcode barcode = Make(type, text);
            EXPECT_NO_THROW(barcode.GetWidth());
        }
    }
}
