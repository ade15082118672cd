/*
 * Tests the Code 128 encoder in three ways: against pinned symbol values, against the zint
 * library's output, and against a reader decoding rendered pictures. Random texts then check that
 * valid input reads back and that bad input raises EBarcodeError. TValueDecoder learns each
 * character's six-entry pattern from the encoder's own one-value symbols. It turns a module string
 * back into values and checks the check character and the stop, and the table test shows that the
 * 106 learned patterns are distinct. Make builds every symbol with the checksum on, and
 * TSymbolTest supplies rendering and decoding.
 */
#include "SymbolTestSupport.h"
#include "symbols/Barcode.h"
#include "symbols/BarcodeError.h"
#include "symbols/Encoding.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <vector>
#include <zint.h>

namespace {

// These values come from the Code 128 standard: the three start characters, the switch codes,
// Shift and the function characters. CodeB and Fnc4InB share 100, which switches to set B from
// sets A and C but is FNC4 inside set B.
constexpr int StartA = 103, StartB = 104, StartC = 105;
constexpr int CodeA = 101, CodeB = 100, CodeC = 99, Shift = 98, Fnc1 = 102, Fnc2 = 97, Fnc4InB = 100;
// This is the group separator byte a reader returns for an FNC1 that falls between GS1 fields.
const QByteArray Gs("\x1D");

// A character's value in set A (which also covers codes 32..95 of set B).
int A(char c) {
    // Codes below 32 take values from 64 up; for example A('\t') is 9 + 64 = 73 and A('A') is 65 -
    // 32 = 33.
    return c < 32 ? c + 64 : c - 32;
}

int B(char c) {
    // A set-B value; for example B('a') is 97 - 32 = 65.
    return c - 32;
}

TBarcode Make(int type, const QByteArray& text) {
    TBarcode barcode;
    barcode.FTyp = type;
    // The checksum is on because TValueDecoder::Values verifies a check character on every symbol
    // it reads.
    barcode.FCheckSum = true;
    barcode.FText = text;
    return barcode;
}

QByteArray ModulesOf(int type, const QByteArray& text) {
    TBarcode barcode = Make(type, text);
    return barcode.MakeData();
}

// Reads a module string back into symbol values (start character first). The
// patterns come from our own encodings of single values; the decoding tests
// check them against real readers.
class TValueDecoder {
public:
    TValueDecoder() {
        for (int v = 0; v < 100; ++v)
            Learn(ModulesOf(bcCode128C, QByteArray::number(v).rightJustified(2, '0')).mid(6, 6), v);
        Learn(ModulesOf(bcCode128A, "&B;").mid(6, 6), CodeB);
        Learn(ModulesOf(bcCode128B, "&A;").mid(6, 6), CodeA);
        Learn(ModulesOf(bcCode128C, "&1;").mid(6, 6), Fnc1);
        Learn(ModulesOf(bcCode128A, "A").left(6), StartA);
        Learn(ModulesOf(bcCode128B, "A").left(6), StartB);
        Learn(ModulesOf(bcCode128C, "00").left(6), StartC);
    }

    // The values before the check character; the check value and the stop
    // pattern are verified here.
    std::vector<int> Values(const QByteArray& modules) const {
        std::vector<int> values;
        const QByteArray stop = TEncoding::WidthsToModules("2331112");
        EXPECT_EQ(modules.size() % 6, 1);
        EXPECT_TRUE(modules.endsWith(stop)) << modules.constData();
        // The stop takes seven entries. The loop reads every six-entry character before the stop,
        // the check included, since the last of them starts at size - 13; a pattern that was not
        // learned gives -1.
        for (qsizetype i = 0; i + 7 <= modules.size() - 6; i += 6) {
            const auto found = ByPattern.find(modules.mid(i, 6));
            values.push_back(found == ByPattern.end() ? -1 : found->second);
        }
        // With fewer values than a start and a check, there is no symbol to read.
        if (values.size() < 2)
            return {};
        const int check = values.back();
        values.pop_back();
        // The start value weighs 1 and each later value weighs its position: Start B then "A"
        // gives 104 + 1 * 33 = 137, and 137 mod 103 = 34.
        int sum = values[0];
        for (size_t i = 1; i < values.size(); ++i)
            sum += int(i) * values[i];
        EXPECT_EQ(sum % 103, check);
        return values;
    }

    size_t Known() const { return ByPattern.size(); }

private:
    void Learn(const QByteArray& pattern, int value) { ByPattern.emplace(pattern, value); }

    std::map<QByteArray, int> ByPattern;
};

const TValueDecoder& Decoder() {
    // The decoder is built once, on first use, and shared by every test.
    static const TValueDecoder decoder;
    return decoder;
}

// The head values come first as given, then each tail character mapped through the set's value
// function.
std::vector<int> Sequence(std::initializer_list<int> head, const QByteArray& tail, int (*value)(char)) {
    std::vector<int> values(head);
    for (char c : tail)
        values.push_back(value(c));
    return values;
}

} // namespace

TEST(Code128Table, EveryValueHasItsOwnElevenModulePattern) {
    // emplace keeps the first entry when a key repeats, so two values sharing a pattern would
    // leave fewer than 106.
    EXPECT_EQ(Decoder().Known(), 106u);
    TBarcode barcode = Make(bcCode128C, "00");
    barcode.MakeModules();
    // Start, one value and the check: three characters of 11 modules, then 13.
    EXPECT_EQ(barcode.GetWidth(), 3 * 11 + 13);
}

TEST(Code128Encoding, WholeModuleStringsOfShortSymbols) {
    // Start B, "A", check 104 + 33 = 137 mod 103 = 34 ("B"), stop.
    EXPECT_EQ(ModulesOf(bcCode128B, "A"), TEncoding::WidthsToModules("211214"
                                                                     "111323"
                                                                     "131123"
                                                                     "2331112"));
    // Start C, "12", check 105 + 12 = 117 mod 103 = 14.
    EXPECT_EQ(ModulesOf(bcCode128C, "12"), TEncoding::WidthsToModules("211232"
                                                                      "112232"
                                                                      "122231"
                                                                      "2331112"));
}

// Only texts whose set choice is fixed are compared with zint bit for bit. zint takes GS1
// application identifiers in brackets, while ours writes their digits directly and separates
// fields with the &1; token.
TEST(Code128Encoding, AgreesWithZintWhereTheChoiceIsFixed) {
    struct TCase {
        int Ours;
        QByteArray Text;
        int Zint;
        QByteArray ZintText;
    };
    const TCase cases[] = {
        {bcCode128B, "Hello, World!", BARCODE_CODE128B, "Hello, World!"},
        {bcCode128, "AB1234cd", BARCODE_CODE128, "AB1234cd"},
        {bcCode128, "123456", BARCODE_CODE128, "123456"},
        {bcCodeEAN128, "0112345678901231", BARCODE_GS1_128, "[01]12345678901231"},
        {bcCodeEAN128, "101234&1;215678", BARCODE_GS1_128, "[10]1234[21]5678"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.constData());
        TBarcode barcode = Make(c.Ours, c.Text);
        EXPECT_EQ(TSymbolTest::Bits(barcode, barcode.MakeData()), TSymbolTest::ZintBits(c.Zint, c.ZintText));
    }
}

TEST(Code128Encoding, PinsSymbolValuesAndHumanReadableText) {
    struct TCase {
        int Type;
        QByteArray Text;
        std::vector<int> Values;
        QByteArray TextReal;
    };
    const TCase cases[] = {
        // Four digits before the odd one go to set C.
        {bcCode128, "12345", {StartC, 12, 34, CodeB, B('5')}, "12345"},
        {bcCode128, "AB1234cd", {StartB, B('A'), B('B'), CodeC, 12, 34, CodeB, B('c'), B('d')}, "AB1234cd"},
        // One set-A character among set-B ones is shifted, not switched to.
        {bcCode128, "abc\tdef", Sequence({StartB, B('a'), B('b'), B('c'), Shift, A('\t')}, "def", B),
         "abc\tdef"},
        {bcCode128, "a\tb", {StartB, B('a'), Shift, A('\t'), B('b')}, "a\tb"},
        {bcCode128, "\t\ta", {StartA, A('\t'), A('\t'), Shift, B('a')}, "\t\ta"},
        // Characters of both sets join the run of the set-only character after them.
        {bcCode128, "AB\t", {StartA, A('A'), A('B'), A('\t')}, "AB\t"},
        {bcCode128, "12", {StartB, B('1'), B('2')}, "12"},
        {bcCode128, "1234a", {StartC, 12, 34, CodeB, B('a')}, "1234a"},
        // After set C no shift: a lone character switches.
        {bcCode128, "1234\t5678", {StartC, 12, 34, CodeA, A('\t'), CodeC, 56, 78}, "1234\t5678"},
        {bcCode128, "x1234567", {StartB, B('x'), CodeC, 12, 34, 56, CodeB, B('7')}, "x1234567"},
        // FNC1 tokens belong to a numeric run, first, between pairs or last.
        {bcCode128, "&1;1234&1;x", {StartC, Fnc1, 12, 34, Fnc1, CodeB, B('x')}, "1234x"},
        {bcCode128, "12&1;3", {StartB, B('1'), B('2'), Fnc1, B('3')}, "123"},
        // Typed code-set tokens give way to the automatic choice but stay in the text.
        {bcCode128, "A&B;b&c;1", {StartB, B('A'), B('b'), B('1')}, "A&B;b&c;1"},
        {bcCodeEAN128, "0112345678901231", {StartC, Fnc1, 1, 12, 34, 56, 78, 90, 12, 31}, "0112345678901231"},
        {bcCodeEAN128,
         "0112345678901231&FNC1;10ABC",
         {StartC, Fnc1, 1, 12, 34, 56, 78, 90, 12, 31, Fnc1, 10, CodeB, B('A'), B('B'), B('C')},
         "011234567890123110ABC"},
        {bcCodeEAN128, "10AB", {StartB, Fnc1, B('1'), B('0'), B('A'), B('B')}, "10AB"},
        {bcCode128C, "12&1;34", {StartC, 12, Fnc1, 34}, "1234"},
        {bcCodeEAN128C, "12&1;34", {StartC, Fnc1, 12, Fnc1, 34}, "1234"},
        // Forced sets read typed tokens, letters in either case.
        {bcCode128A, "AB&s;c&b;d", {StartA, A('A'), A('B'), Shift, B('c'), CodeB, B('d')}, "AB&s;c&b;d"},
        {bcCode128B, "a&A;\t&2;&4;", {StartB, B('a'), CodeA, A('\t'), Fnc2, 101}, "a&A;\t"},
        {bcCode128B,
         "a&4;b&S;\t&C;12",
         {StartB, B('a'), Fnc4InB, B('b'), Shift, A('\t'), CodeC, 12},
         "ab&S;\t&C;12"},
        {bcCodeEAN128A, "10AB", {StartA, Fnc1, A('1'), A('0'), A('A'), A('B')}, "10AB"},
        {bcCodeEAN128B, "", {StartB, Fnc1}, ""},
        // A lone '&' or one before an unknown letter is an ordinary character.
        {bcCode128B, "&X;&", {StartB, B('&'), B('X'), B(';'), B('&')}, "&X;&"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Type << " " << c.Text.constData());
        TBarcode barcode = Make(c.Type, c.Text);
        // Values drops the check, so each expected list runs from the start through the last data
        // value. FTextReal must match the human-readable text the case pins, and FText must stay
        // as typed.
        EXPECT_EQ(Decoder().Values(barcode.MakeData()), c.Values);
        EXPECT_EQ(barcode.FTextReal, c.TextReal);
        EXPECT_EQ(barcode.FText, c.Text);
    }
}

TEST(Code128Encoding, RejectsWhatNoSetCarries) {
    const std::pair<int, QByteArray> invalid[] = {
        {bcCode128C, "12345"},       {bcCodeEAN128C, "123"},   {bcCode128C, "12&1;3"},
        {bcCode128C, "1&1;23"},      {bcCode128C, "12&S;34"},  {bcCode128A, "abc"},
        {bcCode128B, "ab\tc"},       {bcCode128B, "ab&C;123"}, {bcCode128, "ab\x80"},
        {bcCodeEAN128, "\xe9t\xe9"}, {bcCode128, ""},          {bcCodeEAN128, "&A;&b;"},
    };
    for (const auto& [type, text] : invalid) {
        SCOPED_TRACE(testing::Message() << type << " " << text.constData());
        TBarcode barcode = Make(type, text);
        try {
            barcode.MakeData();
            ADD_FAILURE() << "no error";
        } catch (const EBarcodeError& error) {
            // Every refusal in this list carries the same message.
            EXPECT_STREQ(error.what(), "Invalid Barcode");
        }
    }
    // "&FNC1;" is no digit for the numeric check of set C.
    TBarcode barcode = Make(bcCode128C, "12&FNC1;34");
    EXPECT_THROW(barcode.MakeData(), EBarcodeError);
}

namespace {

// Decodes our drawing at module sizes 1 to 3 pixels and all four angles.
void ExpectDecodes(int type, const QByteArray& text, const QByteArray& expected, const QString& symbologyId) {
    // Three module sizes times four angles means each case is rendered and read twelve times.
    for (int modulePx = 1; modulePx <= 3; ++modulePx) {
        for (int angle : {0, 90, 180, 270}) {
            SCOPED_TRACE(testing::Message() << type << " " << text.toPercentEncoding().constData() << " at "
                                            << modulePx << " px, " << angle << " degrees");
            TBarcode barcode = Make(type, text);
            const auto decoded = TSymbolTest::Decode(TSymbolTest::Render(barcode, modulePx, 60, angle));
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(decoded->Format, "Code128");
            EXPECT_EQ(decoded->Text, expected);
            EXPECT_EQ(decoded->SymbologyId, symbologyId);
        }
    }
}

QByteArray Range(int first, int last) {
    // Both ends are included, so Range(0, 95) gives 96 bytes.
    QByteArray text;
    for (int c = first; c <= last; ++c)
        text += char(c);
    return text;
}

} // namespace

TEST(Code128Decode, EveryStartSetReadsBack) {
    QByteArray pairs;
    for (int v = 0; v < 100; ++v)
        pairs += QByteArray::number(v).rightJustified(2, '0');
    const struct {
        int Type;
        QByteArray Text;
        QByteArray Expected;
    } cases[] = {
        // Every character of every set, so each pattern meets a real reader.
        {bcCode128A, Range(0, 95), Range(0, 95)},
        {bcCode128B, Range(32, 127), Range(32, 127)},
        {bcCode128C, pairs, pairs},
        {bcCode128A, "HELLO&S;w&B;orld", "HELLOworld"},
        {bcCode128B, "Hello&C;123456&A;\t", "Hello123456\t"},
        {bcCode128, "AB1234cd", "AB1234cd"},
        {bcCode128, "abc\tdef", "abc\tdef"},
        {bcCode128, "12345", "12345"},
    };
    for (const auto& c : cases)
        ExpectDecodes(c.Type, c.Text, c.Expected, "]C0");
}

TEST(Code128Decode, Gs1FieldsAreSeparatedByGs) {
    const struct {
        int Type;
        QByteArray Text;
        QByteArray Expected;
    } cases[] = {
        {bcCodeEAN128, "0112345678901231", "0112345678901231"},
        {bcCodeEAN128, "0112345678901231&1;10ABC&FNC1;21xyz",
         "0112345678901231" + Gs + "10ABC" + Gs + "21xyz"},
        {bcCodeEAN128A, "10ABC&1;3103000123", "10ABC" + Gs + "3103000123"},
        {bcCodeEAN128B, "10abc", "10abc"},
        {bcCodeEAN128C, "0112345678901231&1;1012", "0112345678901231" + Gs + "1012"},
    };
    for (const auto& c : cases)
        ExpectDecodes(c.Type, c.Text, c.Expected, "]C1");
}

namespace {

// Random texts of runs: printable characters, digits, control characters
// (set A) and lower case (set B).
QByteArray RandomText(std::mt19937& random, bool controls) {
    QByteArray text;
    // A text has one to five runs of one to eight units each. A digit unit adds two digits, so
    // every digit run has an even length, and the control kind is drawn only when controls is
    // true.
    const int runs = 1 + int(random() % 5);
    for (int r = 0; r < runs; ++r) {
        const int length = 1 + int(random() % 8);
        const unsigned kind = random() % (controls ? 4 : 3);
        for (int i = 0; i < length; ++i) {
            switch (kind) {
            case 0:
                text += char(32 + random() % 95);
                break;
            case 1:
                text += char('0' + random() % 10);
                text += char('0' + random() % 10);
                break;
            case 2:
                text += char('a' + random() % 26);
                break;
            default:
                text += char(random() % 32);
                break;
            }
        }
    }
    // Keep "&" from forming control tokens by chance.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (i + 2 < text.size() && text[i + 2] == ';')
            text[i + 2] = ':';
        if (i + 5 < text.size() && text[i + 5] == ';')
            text[i + 5] = ':';
    }
    return text;
}

} // namespace

TEST(Code128Random, ValidTextsReadBackAsTyped) {
    // The seed is fixed, so a failing text can be repeated from the index shown in the trace.
    std::mt19937 random(128);
    for (int n = 0; n < 2000; ++n) {
        const bool gs1 = n % 2 == 1;
        // GS1 fields start with a two-digit AI-like prefix: an FNC1 right after
        // a single character would mean an AIM application indicator instead.
        QByteArray text = gs1 ? QByteArray::number(10 + random() % 90) + RandomText(random, false)
                              : RandomText(random, true);
        QByteArray expected = text;
        // Half of the GS1 texts gain a second field after an &1; token, which the reader returns
        // as Gs.
        if (gs1 && random() % 2 == 0) {
            const QByteArray more = QByteArray::number(10 + random() % 90) + RandomText(random, false);
            text += "&1;" + more;
            expected += Gs + more;
        }
        const int modulePx = 1 + int(random() % 3);
        const int angle = int(random() % 4) * 90;
        SCOPED_TRACE(testing::Message() << n << ": " << text.toPercentEncoding().constData() << " at "
                                        << modulePx << " px, " << angle << " degrees");
        TBarcode barcode = Make(gs1 ? bcCodeEAN128 : bcCode128, text);
        const auto decoded = TSymbolTest::Decode(TSymbolTest::Render(barcode, modulePx, 40, angle, 10));
        ASSERT_TRUE(decoded.has_value());
        // ASSERT stops at the first failure instead of reporting up to 2000 of them.
        ASSERT_EQ(decoded->Text, expected);
        ASSERT_EQ(decoded->SymbologyId, gs1 ? "]C1" : "]C0");
    }
}

TEST(Code128Random, InvalidTextsRaiseBarcodeErrors) {
    std::mt19937 random(15417);
    for (int n = 0; n < 2000; ++n) {
        QByteArray text = RandomText(random, true);
        int type = n % 2 == 0 ? bcCode128 : bcCodeEAN128;
        if (n % 3 == 0) {
            // An odd number of digits, FNC1 tokens between pairs: a digit stays alone in set C.
            type = n % 2 == 0 ? bcCode128C : bcCodeEAN128C;
            text.clear();
            // This adds zero to five pairs, some followed by an FNC1 token, and then one more
            // digit, so the digit count is odd.
            const int pairs = int(random() % 6);
            for (int i = 0; i < pairs; ++i)
                text += QByteArray::number(10 + random() % 90) + (random() % 3 == 0 ? "&1;" : "");
            text.insert(qsizetype(random() % (text.size() + 1)) / 2 * 2, char('0' + random() % 10));
        } else {
            // Otherwise a byte from 128 to 255 is inserted, a value that no set carries.
            text.insert(qsizetype(random() % (text.size() + 1)), char(128 + random() % 128));
        }
        SCOPED_TRACE(testing::Message() << type << " " << text.toPercentEncoding().constData());
        TBarcode barcode = Make(type, text);
        EXPECT_THROW(barcode.MakeData(), EBarcodeError);
    }
}

TEST(Code128Random, ArbitraryTokenSoupEncodesOrRaises) {
    // '&' and ';' each appear twice, so they are drawn twice as often as other characters; sizeof
    // - 1 keeps the closing NUL out of the draw.
    static const char alphabet[] = "&;&;ABCSabcs1234FNfn0123456789\t\x7f\x80 xyz";
    std::mt19937 random(2024);
    const int types[] = {bcCode128,    bcCode128A,    bcCode128B,    bcCode128C,
                         bcCodeEAN128, bcCodeEAN128A, bcCodeEAN128B, bcCodeEAN128C};
    for (int n = 0; n < 4000; ++n) {
        QByteArray text;
        const int length = int(random() % 20);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % (sizeof(alphabet) - 1)];
        TBarcode barcode = Make(types[n % 8], text);
        try {
            const QByteArray modules = barcode.MakeData();
            // Any text that encodes keeps this shape: six entries per character plus a seven-entry
            // stop, and a width of whole 11-module characters plus the 13-module stop, which
            // leaves a remainder of 2. Only EBarcodeError is an allowed failure; any other
            // exception escapes and fails the test.
            ASSERT_EQ(modules.size() % 6, 1) << text.toPercentEncoding().constData();
            ASSERT_EQ(barcode.GetWidth() % 11, 2);
        } catch (const EBarcodeError&) {
        }
    }
}
