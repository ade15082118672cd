/*
 * Checks the EAN and UPC encoder through TBarcode in four ways: the text it pads and completes
 * with check digits, its error messages, its module strings against hand-worked values and zint's
 * bit patterns, and decoding after rendering at several module sizes and quarter turns. Small
 * helpers build a barcode from type, text and check-sum flag, capture an encoding error as its
 * message, and give each type's expected width. Others render EAN-8 so its text survives the
 * double encoding, and place add-ons beside an EAN-13. The random tests use fixed seeds, so any
 * failing case repeats on every run.
 */
#include "SymbolTestSupport.h"
#include "symbols/BarcodeError.h"
#include "symbols/EanUpcEncoder.h"

#include <QPainter>
#include <QTransform>
#include <gtest/gtest.h>
#include <random>
#include <zint.h>

namespace {

// Only type, text and check-sum flag are set; every other field keeps what TBarcode's constructor
// gives it.
TBarcode MakeBarcode(int type, const QByteArray& text, bool checkSum = true) {
    TBarcode barcode;
    barcode.FTyp = type;
    barcode.FText = text;
    barcode.FCheckSum = checkSum;
    return barcode;
}

// Gives the message of the EBarcodeError that MakeData throws, or "no error" when encoding
// succeeds. Tests can then compare message text, and any other exception type still escapes to the
// test.
std::string ErrorOf(int type, const QByteArray& text, bool checkSum) {
    TBarcode barcode = MakeBarcode(type, text, checkSum);
    try {
        barcode.MakeData();
    } catch (const EBarcodeError& e) {
        return e.what();
    }
    return "no error";
}

// Module counts per type, with EAN-13 and UPC-A sharing the default. For example EAN-8 is 3 + 4×7
// + 5 + 4×7 + 3 = 67, UPC-E is 3 + 6×7 + 6 = 51, and the five-digit add-on is 4 + 5×7 + 4×2 = 47.
int WidthOf(int type) {
    switch (type) {
    case bcCodeEAN8:
        return 67;
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
        return 51;
    case bcCodeUPC_Supp2:
        return 20;
    case bcCodeUPC_Supp5:
        return 47;
    default:
        return 95;
    }
}

// TSymbolTest::Render measures before it draws and so encodes twice, and an
// EAN-8 text loses its first digit at every encoding. Like the label item, this
// sets the text again before the drawing encodes it.
QImage Render(TBarcode& barcode, int modulePx, int angle) {
    if (barcode.FTyp != bcCodeEAN8)
        return TSymbolTest::Render(barcode, modulePx, 60, angle);
    const QByteArray text = barcode.FText;
    // Twelve modules of white on every side, in pixels.
    const int quiet = 12 * modulePx;
    const int width = barcode.GetWidth() * modulePx;
    barcode.FText = text;
    barcode.FAngle = angle;
    // A quarter turn swaps the box the symbol is drawn into, so at 90 and 270 it is 60 wide and
    // the symbol's length tall.
    const bool upright = angle == 0 || angle == 180;
    const QSize symbol = upright ? QSize(width, 60) : QSize(60, width);
    // With two-pixel modules an upright EAN-8 is 134 × 60, giving a 182 × 108 image once 24 pixels
    // are added on each side.
    QImage image(symbol.width() + 2 * quiet, symbol.height() + 2 * quiet, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    barcode.DrawBarcode(painter, QRect(QPoint(quiet, quiet), symbol));
    return image;
}

// An EAN-13 followed by an add-on drawn at the same module size, the way the
// two stand on a product: zxing reads an add-on only beside its main symbol.
QImage WithAddOn(TBarcode& main, TBarcode& addOn, int modulePx, int angle, int gapModules = 9) {
    // Here the quiet zone is counted in modules and multiplied by modulePx below, unlike Render's
    // pixel count.
    const int quiet = 12;
    // Both parts are drawn upright and only the combined image is turned, so the add-on keeps its
    // place beside the main symbol at every angle.
    const QImage left = TSymbolTest::Render(main, modulePx, 60, 0, quiet);
    const QImage right = TSymbolTest::Render(addOn, modulePx, 60, 0, 0);
    // The main image's right quiet zone is replaced by the gap. With one-pixel modules and a gap
    // of 9, the add-on starts 9 modules after the last main bar, and a 12-module quiet zone
    // follows it.
    QImage image(left.width() + (gapModules - quiet) * modulePx + right.width() + quiet * modulePx,
                 left.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, left);
    // The add-on is lowered by the main image's top quiet zone so the tops of their bars line up.
    painter.drawImage(left.width() + (gapModules - quiet) * modulePx, quiet * modulePx, right);
    painter.end();
    // rotate(-angle) turns the image the other way from a positive Qt rotation, and transformed()
    // returns a new image sized to the turned content.
    return image.transformed(QTransform().rotate(-angle));
}

// zxing reports an EAN-13 that starts with 0 as a UPC-A without that digit.
QByteArray AsEan13(const TSymbolTest::TDecoded& decoded) {
    // The leading zero is put back so the result can be compared with the 13-digit text.
    return decoded.Format == "UPC-A" ? "0" + decoded.Text : decoded.Text;
}

} // namespace

// One row of expected text, given an input and a check-sum setting, for the table test below.
struct TEanUpcTextCase {
    int Type;
    const char* Input;
    bool CheckSum;
    const char* Text;     // as the encoding leaves it
    const char* TextReal; // human-readable
};

TEST(EanUpcText, PadsKeepsDigitsAndAppendsCheckDigits) {
    // For "123456789012" the digits weighted alternately 1 and 3 sum to 92, so the check digit is
    // 8.
    const TEanUpcTextCase cases[] = {
        {bcCodeEAN13, "123456789012", true, "1234567890128", "1234567890128"},
        {bcCodeEAN13, "1234567890128", true, "1234567890128", "1234567890128"},
        // A 13-digit text is not verified.
        {bcCodeEAN13, "1234567890120", true, "1234567890120", "1234567890120"},
        // Padded to 13, then the first character gives way to the check digit.
        {bcCodeEAN13, "12345", true, "0000000123457", "0000000123457"},
        {bcCodeEAN13, "12345678901234", true, "2345678901234", "2345678901234"},
        {bcCodeEAN13, "", true, "0000000000000", "0000000000000"},
        {bcCodeEAN13, "123456789012", false, "0123456789012", "0123456789012"},
        {bcCodeEAN8, "1234567", true, "12345670", "12345670"},
        // The last seven digits are kept.
        {bcCodeEAN8, "12345670", true, "23456709", "23456709"},
        {bcCodeEAN8, "1234567", false, "01234567", "01234567"},
        {bcCodeEAN8, "12345678", false, "12345678", "12345678"},
        {bcCodeUPC_A, "036000291452", true, "036000291452", "036000291452"},
        {bcCodeUPC_A, "036000291459", true, "036000291452", "036000291452"},
        // Eleven digits are padded first, so the last one gives way.
        {bcCodeUPC_A, "01234567890", true, "001234567895", "001234567895"},
        {bcCodeUPC_A, "12345", false, "000000012345", "000000012345"},
        {bcCodeUPC_E0, "4252610", true, "4252614", "4252614"},
        {bcCodeUPC_E0, "1234560", true, "1234565", "1234565"},
        {bcCodeUPC_E0, "6543210", true, "6543217", "6543217"},
        // Six digits are padded to seven and the last one gives way.
        {bcCodeUPC_E0, "123456", true, "0123457", "0123457"},
        {bcCodeUPC_E1, "1234569", true, "1234562", "1234562"},
        // Without check-summing the text stays padded; the symbol still carries
        // the computed check digit in its parity.
        {bcCodeUPC_E0, "123456", false, "0123456", "0123457"},
        {bcCodeUPC_Supp2, "5", true, "05", "05"},
        {bcCodeUPC_Supp2, "12", false, "12", "12"},
        {bcCodeUPC_Supp5, "12345", true, "123451", "123451"},
        {bcCodeUPC_Supp5, "52495", true, "524951", "524951"},
        {bcCodeUPC_Supp5, "123", false, "00123", "001230"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.Type << " input " << c.Input << " check " << c.CheckSum);
        TBarcode barcode = MakeBarcode(c.Type, c.Input, c.CheckSum);
        // GetWidth runs the encoding that rewrites FText and fills FTextReal, so it must come
        // before the two text checks.
        EXPECT_EQ(barcode.GetWidth(), WidthOf(c.Type));
        EXPECT_EQ(barcode.FText, QByteArray(c.Text));
        EXPECT_EQ(barcode.FTextReal, QByteArray(c.TextReal));
    }
}

TEST(EanUpcText, WrongLengthsAndNonDigitsRaise) {
    // With check-summing off an over-long text is rejected rather than trimmed, unlike the
    // trimming cases in the table above.
    EXPECT_EQ(ErrorOf(bcCodeEAN8, "123456789", false), "Invalid Text len (EAN8)");
    EXPECT_EQ(ErrorOf(bcCodeEAN13, "12345678901234", false), "Invalid Text len (EAN13)");
    EXPECT_EQ(ErrorOf(bcCodeEAN13, "12345 7890128", true), "Barcode must be numeric");
    // Check-summing on but with no method leaves the data a digit short.
    TBarcode barcode = MakeBarcode(bcCodeEAN13, "123456789012");
    barcode.FCheckSumMethod = TCheckSumMethod::csmNone;
    EXPECT_THROW(barcode.MakeData(), EBarcodeError);
    // Called directly the encoder must not index its tables with other characters.
    EXPECT_THROW(TEanUpcEncoder::Encode({bcCodeUPC_Supp5, "12:45", true}), EBarcodeError);
    // A type outside the EAN and UPC family is also rejected by the encoder.
    EXPECT_THROW(TEanUpcEncoder::Encode({bcCode39, "12345", true}), EBarcodeError);
}

TEST(EanUpcModules, SetCodesAndGuards) {
    // Set A's zero is space 3, bar 2, space 1, bar 1; set C starts with a bar
    // and set B is set C backwards.
    TBarcode ean13 = MakeBarcode(bcCodeEAN13, "0000000000000");
    // The all-zero text is kept as given because 13 digits are not verified. Its first digit 0
    // puts all six left digits in set A, framed by the outer guards and the centre guard.
    EXPECT_EQ(ean13.MakeData(),
              "505" + QByteArray("2605").repeated(6) + "05050" + QByteArray("7150").repeated(6) + "505");
    // For the two-digit add-on, 3 leaves remainder 3 when divided by 4, and the add-on parity rule
    // then puts both digits in set B.
    TBarcode supp2 = MakeBarcode(bcCodeUPC_Supp2, "03");
    EXPECT_EQ(supp2.MakeData(), "506"
                                "0517"
                                "05"
                                "0535");
}

// zint is given data without the check digit, which it computes itself. For UPC-E it also gets the
// number-system digit in front.
struct TZintCase {
    int Type;
    QByteArray Input;
    int ZintSymbology;
    QByteArray ZintData;
};

TEST(EanUpcModules, MatchZintBits) {
    std::vector<TZintCase> cases = {
        {bcCodeEAN8, "1234567", BARCODE_EANX, "1234567"},
        {bcCodeUPC_A, "036000291452", BARCODE_UPCA, "03600029145"},
        {bcCodeUPC_Supp5, "12345", BARCODE_EANX, "12345"},
        {bcCodeUPC_Supp5, "00000", BARCODE_EANX, "00000"},
    };
    // Every first digit (the EAN-13 parity rows), every add-on parity and
    // every UPC-E zero-suppression rule.
    for (char d = '0'; d <= '9'; ++d) {
        // Each leading digit from 0 to 9 selects a different parity row for the EAN-13 left half.
        cases.push_back(
            {bcCodeEAN13, d + QByteArray("23456789012"), BARCODE_EANX, d + QByteArray("23456789012")});
        // The input's last character is the slot the check digit replaces, so zint gets only the
        // six data digits after a leading 0. For example "1234560" becomes "0123456".
        cases.push_back(
            {bcCodeUPC_E0, "12345" + QByteArray(1, d) + "0", BARCODE_UPCE, "012345" + QByteArray(1, d)});
        cases.push_back(
            {bcCodeUPC_E1, "65432" + QByteArray(1, d) + "0", BARCODE_UPCE, "165432" + QByteArray(1, d)});
    }
    // These values leave remainders 0, 1, 2, 3, 2 and 3 when divided by 4, so every add-on parity
    // is covered.
    for (const char* two : {"00", "01", "02", "03", "98", "99"})
        cases.push_back({bcCodeUPC_Supp2, two, BARCODE_EANX, two});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << " input " << c.Input.constData());
        TBarcode barcode = MakeBarcode(c.Type, c.Input);
        const QByteArray zint = TSymbolTest::ZintBits(c.ZintSymbology, c.ZintData);
        // An empty result means zint refused the data, which would make the comparison below
        // meaningless.
        ASSERT_FALSE(zint.isEmpty());
        EXPECT_EQ(TSymbolTest::Bits(barcode, barcode.MakeData()).toStdString(), zint.toStdString());
    }
}

struct TEanUpcDecodeCase {
    int Type;
    const char* Input;
    const char* Decoded;
};

// Each parameter is a pair of module size in pixels and angle in degrees.
class EanUpcDecode : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(EanUpcDecode, ReadsBackAtEverySizeAndAngle) {
    const auto [modulePx, angle] = GetParam();
    // UPC-E texts decode with their number-system digit in front, so "4252610" reads back as
    // "04252614".
    const TEanUpcDecodeCase cases[] = {
        {bcCodeEAN8, "1234567", "12345670"},
        {bcCodeEAN13, "123456789012", "1234567890128"},
        {bcCodeEAN13, "012345678901", "0123456789012"},
        {bcCodeUPC_A, "036000291452", "036000291452"},
        {bcCodeUPC_E0, "4252610", "04252614"},
        {bcCodeUPC_E0, "1234560", "01234565"},
        {bcCodeUPC_E1, "1234560", "11234562"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << " input " << c.Input);
        TBarcode barcode = MakeBarcode(c.Type, c.Input);
        const auto decoded = TSymbolTest::Decode(Render(barcode, modulePx, angle));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(c.Type == bcCodeEAN13 ? AsEan13(*decoded) : decoded->Text, QByteArray(c.Decoded));
    }
    // Its check digit is 4: the weighted digits of 978020137962 sum to 96.
    TBarcode main = MakeBarcode(bcCodeEAN13, "978020137962");
    for (const char* addOnText : {"12", "03", "52495", "00000"}) {
        SCOPED_TRACE(addOnText);
        const bool two = qstrlen(addOnText) == 2;
        TBarcode addOn = MakeBarcode(two ? bcCodeUPC_Supp2 : bcCodeUPC_Supp5, addOnText);
        const auto decoded = TSymbolTest::Decode(WithAddOn(main, addOn, modulePx, angle), true);
        ASSERT_TRUE(decoded.has_value());
        // The main symbol and the add-on are read back joined by a single space.
        EXPECT_EQ(decoded->Text, "9780201379624 " + QByteArray(addOnText));
    }
}

// Three module sizes by four angles give twelve runs of the test.
INSTANTIATE_TEST_SUITE_P(EanUpcSizesAndAngles, EanUpcDecode,
                         testing::Combine(testing::Values(1, 2, 3), testing::Values(0, 90, 180, 270)));

TEST(EanUpcRandom, DigitStringsDecodeAndMatchZint) {
    // The fixed seed makes the 500 cases per type the same on every run.
    std::mt19937 random(15420);
    auto digits = [&](int n) {
        QByteArray text(n, '0');
        for (char& c : text)
            c = char('0' + random() % 10);
        return text;
    };
    TBarcode main = MakeBarcode(bcCodeEAN13, "978020137962");
    // Every type id from bcCodeEAN8 to bcCodeUPC_Supp5 is tried in turn.
    for (int type = bcCodeEAN8; type <= bcCodeUPC_Supp5; ++type) {
        for (int i = 0; i < 500; ++i) {
            // The data digits, plus one for the types whose last digit the
            // check digit replaces.
            const int dataLength = type == bcCodeEAN8                             ? 7
                                   : type >= bcCodeUPC_E0 && type <= bcCodeUPC_E1 ? 6
                                   : type == bcCodeUPC_Supp2                      ? 2
                                   : type == bcCodeUPC_Supp5                      ? 5
                                   : type == bcCodeUPC_A                          ? 11
                                                                                  : 12;
            const bool upc = type == bcCodeUPC_A || type == bcCodeUPC_E0 || type == bcCodeUPC_E1;
            // The UPC types get one digit more than their data; for UPC-A, 12 random digits give
            // 11 data digits, and the twelfth is replaced by the check digit.
            const QByteArray input = digits(dataLength + (upc ? 1 : 0));
            const QByteArray data = input.left(dataLength);
            const int modulePx = 1 + int(random() % 3);
            const int angle = 90 * int(random() % 4);
            SCOPED_TRACE(testing::Message() << "type " << type << " input " << input.constData() << " module "
                                            << modulePx << " angle " << angle);
            TBarcode barcode = MakeBarcode(type, input);
            const QByteArray modules = barcode.MakeData();
            const QByteArray shown = barcode.FTextReal;
            // Whatever check digit follows, the shown text must begin with the data unchanged.
            ASSERT_TRUE(shown.startsWith(data));
            // MakeData rewrote FText, so the input is restored before Render encodes it again.
            barcode.FText = input;

            QByteArray zintData = data;
            if (type == bcCodeUPC_E0 || type == bcCodeUPC_E1)
                zintData.prepend(type == bcCodeUPC_E1 ? '1' : '0');
            const int zintType = type == bcCodeUPC_A ? BARCODE_UPCA : upc ? BARCODE_UPCE : BARCODE_EANX;
            // zint refuses UPC-E numbers that another suppression rule would
            // write shorter; the decoder still reads them.
            const QByteArray zint = TSymbolTest::ZintBits(zintType, zintData);
            // Only a UPC-E that zint refuses skips the bit comparison; an empty result for any
            // other type fails it.
            if (!zint.isEmpty() || zintType != BARCODE_UPCE) {
                ASSERT_EQ(TSymbolTest::Bits(barcode, modules).toStdString(), zint.toStdString());
            }

            if (type == bcCodeUPC_Supp2 || type == bcCodeUPC_Supp5) {
                const auto decoded = TSymbolTest::Decode(WithAddOn(main, barcode, modulePx, angle), true);
                ASSERT_TRUE(decoded.has_value());
                ASSERT_EQ(decoded->Text, "9780201379624 " + data);
                continue;
            }
            const auto decoded = TSymbolTest::Decode(Render(barcode, modulePx, angle));
            ASSERT_TRUE(decoded.has_value());
            // The decoder reports UPC-E with its number-system digit in front of the shown text.
            const QByteArray expected = type == bcCodeUPC_E0   ? "0" + shown
                                        : type == bcCodeUPC_E1 ? "1" + shown
                                                               : shown;
            ASSERT_EQ(type == bcCodeEAN13 ? AsEan13(*decoded) : decoded->Text, expected);
        }
    }
}

TEST(EanUpcRandom, InvalidInputsRaiseAndOthersKeepTheirWidth) {
    std::mt19937 random(2024);
    for (int i = 0; i < 3000; ++i) {
        // The seven type ids starting at bcCodeEAN8.
        const int type = bcCodeEAN8 + int(random() % 7);
        const bool checkSum = random() % 2 == 0;
        // Texts of 0 to 20 digits, so some are too short and some too long for every type.
        QByteArray text(int(random() % 21), '0');
        for (char& c : text)
            c = char('0' + random() % 10);
        // About one text in three gets a non-digit.
        const bool numeric = random() % 3 != 0;
        if (!numeric) {
            // A non-digit that trimming does not remove: printable, or from the upper half.
            char bad;
            // Codes 33 to 255 without the ten digits, so the inserted character is never a space
            // or a control code.
            do
                bad = char(33 + random() % 223);
            while (bad >= '0' && bad <= '9');
            // The position may equal the size, so the non-digit can also end the text.
            text.insert(int(random() % (text.size() + 1)), bad);
        }
        SCOPED_TRACE(testing::Message()
                     << "type " << type << " text " << text.toHex().constData() << " check " << checkSum);
        TBarcode barcode = MakeBarcode(type, text, checkSum);
        // The non-digit error wins over any length error. Only the unchecked EAN types reject
        // length, and every other input must encode to its type's fixed width.
        if (!numeric) {
            EXPECT_EQ(ErrorOf(type, text, checkSum), "Barcode must be numeric");
        } else if (!checkSum && type == bcCodeEAN8 && text.size() > 8) {
            EXPECT_EQ(ErrorOf(type, text, checkSum), "Invalid Text len (EAN8)");
        } else if (!checkSum && type == bcCodeEAN13 && text.size() > 13) {
            EXPECT_EQ(ErrorOf(type, text, checkSum), "Invalid Text len (EAN13)");
        } else {
            EXPECT_EQ(barcode.GetWidth(), WidthOf(type));
        }
    }
}
