#include "symbols/EanUpcEncoder.h"

#include "symbols/BarcodeError.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using TDigitCodes = std::array<char, 4>;
using TDigitSet = std::array<TDigitCodes, 10>;

// Encodation set A (odd parity), space first: "2605" is space 3, bar 2,
// space 1, bar 1 modules.
constexpr TDigitSet SetA = {{{'2', '6', '0', '5'},
                             {'1', '6', '1', '5'},
                             {'1', '5', '1', '6'},
                             {'0', '8', '0', '5'},
                             {'0', '5', '2', '6'},
                             {'0', '6', '2', '5'},
                             {'0', '5', '0', '8'},
                             {'0', '7', '0', '6'},
                             {'0', '6', '0', '7'},
                             {'2', '5', '0', '6'}}};

// Encodation set C (right half), bar first: set A's widths with bars and
// spaces swapped.
constexpr TDigitSet SetC = {{{'7', '1', '5', '0'},
                             {'6', '1', '6', '0'},
                             {'6', '0', '6', '1'},
                             {'5', '3', '5', '0'},
                             {'5', '0', '7', '1'},
                             {'5', '1', '7', '0'},
                             {'5', '0', '5', '3'},
                             {'5', '2', '5', '1'},
                             {'5', '1', '5', '2'},
                             {'7', '0', '5', '1'}}};

// Set B (even parity) is set C mirrored, so it is derived rather than typed in.
constexpr TDigitSet MakeSetB() {
    TDigitSet setB{};
    for (size_t d = 0; d < setB.size(); ++d)
        for (size_t i = 0; i < 4; ++i)
            setB[d][i] = SetC[d][3 - i];
    return setB;
}
constexpr TDigitSet SetB = MakeSetB();

// Parity of EAN-13 digits 2 to 7, selected by digit 1 (o: set A, E: set B).
constexpr std::array<const char*, 10> Ean13Parity = {"oooooo", "ooEoEE", "ooEEoE", "ooEEEo", "oEooEE",
                                                     "oEEooE", "oEEEoo", "oEoEoE", "oEoEEo", "oEEoEo"};

// Parity of the six UPC-E digits (number system 0), selected by the check
// digit. Its last five letters also serve the 5-digit add-on.
constexpr std::array<const char*, 10> UpcEParity = {"EEEooo", "EEoEoo", "EEooEo", "EEoooE", "EoEEoo",
                                                    "EooEEo", "EoooEE", "EoEoEo", "EoEooE", "EooEoE"};

// Parity of the 2-digit add-on, selected by its value mod 4.
constexpr std::array<const char*, 4> Supp2Parity = {"oo", "oE", "Eo", "EE"};

constexpr const char* NormalGuard = "505";
constexpr const char* CentreGuard = "05050";
constexpr const char* UpcEEndGuard = "050505";
constexpr const char* AddOnStart = "506";
constexpr const char* AddOnSeparator = "05";

// Writes straight into a string sized up front, so a symbol costs one
// allocation however many digits it has.
class TModuleWriter {
public:
    explicit TModuleWriter(qsizetype size) : FModules(size, Qt::Uninitialized), FOut(FModules.data()) {}

    void Put(const char* codes) {
        const size_t n = std::strlen(codes);
        std::memcpy(FOut, codes, n);
        FOut += n;
    }
    // parity 'o' is set A, 'E' set B, anything else set C.
    void Digit(char digit, char parity) {
        const TDigitSet& set = parity == 'o' ? SetA : parity == 'E' ? SetB : SetC;
        const TDigitCodes& codes = set[size_t(digit - '0')];
        std::memcpy(FOut, codes.data(), codes.size());
        FOut += codes.size();
    }
    QByteArray Take() {
        Q_ASSERT(FOut == FModules.data() + FModules.size());
        return FModules;
    }

private:
    QByteArray FModules;
    char* FOut;
};

// Characters from..from+count-1 of the text padded with leading "0"s to n
// characters, without building the padded copy.
void CopyPadded(const QByteArray& text, int n, qsizetype from, int count, char* out) {
    const qsizetype pad = std::max<qsizetype>(0, n - text.size());
    for (int i = 0; i < count; ++i) {
        const qsizetype j = from + i - pad;
        out[i] = j < 0 ? '0' : text[j];
    }
}

qsizetype PaddedSize(const QByteArray& text, int n) {
    return std::max<qsizetype>(n, text.size());
}

char Modulo10(const char* digits, int count) {
    return TEncoding::Modulo10Digit(QByteArray::fromRawData(digits, count));
}

bool Modulo10Wanted(const TEncodeInput& input) {
    return input.CheckSumMethod == TCheckSumMethod::csmModulo10;
}

// The check digit of the UPC-A number that the six UPC-E digits stand for,
// expanded by the zero-suppression rules that the last digit selects.
char UpcECheckDigit(const char* six, char numberSystem) {
    std::array<char, 11> upcA;
    upcA.fill('0');
    upcA[0] = numberSystem;
    upcA[1] = six[0];
    upcA[2] = six[1];
    switch (six[5]) {
    case '0':
    case '1':
    case '2':
        upcA[3] = six[5];
        std::memcpy(&upcA[8], &six[2], 3);
        break;
    case '3':
        upcA[3] = six[2];
        std::memcpy(&upcA[9], &six[3], 2);
        break;
    case '4':
        std::memcpy(&upcA[3], &six[2], 2);
        upcA[10] = six[4];
        break;
    default:
        std::memcpy(&upcA[3], &six[2], 3);
        upcA[10] = six[5];
        break;
    }
    return Modulo10(upcA.data(), int(upcA.size()));
}

TEncodeResult Ean8(const TEncodeInput& input) {
    std::array<char, 8> digits;
    int size = 8;
    if (input.CheckSum) {
        CopyPadded(input.Text, 7, PaddedSize(input.Text, 7) - 7, 7, digits.data());
        if (Modulo10Wanted(input))
            digits[7] = Modulo10(digits.data(), 7);
        else
            size = 7;
    } else if (PaddedSize(input.Text, 8) == 8) {
        CopyPadded(input.Text, 8, 0, 8, digits.data());
    } else {
        size = 0;
    }
    if (size != 8)
        throw EBarcodeError("Invalid Text len (EAN8)");

    TModuleWriter out(43);
    out.Put(NormalGuard);
    for (size_t i = 0; i < 4; ++i)
        out.Digit(digits[i], 'o');
    out.Put(CentreGuard);
    for (size_t i = 4; i < 8; ++i)
        out.Digit(digits[i], 'C');
    out.Put(NormalGuard);
    const QByteArray text(digits.data(), 8);
    return {out.Take(), text, text};
}

// Shared by EAN-13 and UPC-A, which is an EAN-13 with a leading zero.
QByteArray Ean13Modules(const char* digits13) {
    const char* parity = Ean13Parity[size_t(digits13[0] - '0')];
    TModuleWriter out(59);
    out.Put(NormalGuard);
    for (size_t i = 0; i < 6; ++i)
        out.Digit(digits13[1 + i], parity[i]);
    out.Put(CentreGuard);
    for (size_t i = 7; i < 13; ++i)
        out.Digit(digits13[i], 'C');
    out.Put(NormalGuard);
    return out.Take();
}

TEncodeResult Ean13(const TEncodeInput& input) {
    // A complete number is taken on trust: its check digit is the caller's.
    if (input.Text.size() == 13)
        return {Ean13Modules(input.Text.constData()), input.Text, input.Text};
    std::array<char, 13> digits;
    int size = 13;
    if (input.CheckSum) {
        CopyPadded(input.Text, 13, 1, 12, digits.data());
        if (Modulo10Wanted(input))
            digits[12] = Modulo10(digits.data(), 12);
        else
            size = 12;
    } else if (PaddedSize(input.Text, 13) == 13) {
        CopyPadded(input.Text, 13, 0, 13, digits.data());
    } else {
        size = 0;
    }
    if (size != 13)
        throw EBarcodeError("Invalid Text len (EAN13)");
    const QByteArray text(digits.data(), 13);
    return {Ean13Modules(digits.data()), text, text};
}

TEncodeResult UpcA(const TEncodeInput& input) {
    std::array<char, 13> digits;
    digits[0] = '0';
    char* upc = &digits[1];
    if (input.CheckSum && Modulo10Wanted(input)) {
        CopyPadded(input.Text, 12, 0, 11, upc);
        upc[11] = Modulo10(upc, 11);
        const QByteArray text(upc, 12);
        return {Ean13Modules(digits.data()), text, text};
    }
    // Without a check digit the padded text stays; a longer one shows and
    // encodes its first twelve digits.
    CopyPadded(input.Text, 12, 0, 12, upc);
    return {Ean13Modules(digits.data()), QByteArray(upc, 12), TEncoding::SetLen(input.Text, 12)};
}

TEncodeResult UpcE(const TEncodeInput& input) {
    std::array<char, 7> digits;
    CopyPadded(input.Text, 7, 0, 6, digits.data());
    const bool system1 = input.Type == bcCodeUPC_E1;
    digits[6] = UpcECheckDigit(digits.data(), system1 ? '1' : '0');
    const char* parity = UpcEParity[size_t(digits[6] - '0')];

    TModuleWriter out(33);
    out.Put(NormalGuard);
    for (size_t i = 0; i < 6; ++i) {
        const bool even = parity[i] == 'E';
        out.Digit(digits[i], even != system1 ? 'E' : 'o');
    }
    out.Put(UpcEEndGuard);
    const QByteArray text(digits.data(), 7);
    return {out.Take(), text, input.CheckSum ? text : TEncoding::SetLen(input.Text, 7)};
}

TEncodeResult Supp2(const TEncodeInput& input) {
    std::array<char, 2> digits;
    CopyPadded(input.Text, 2, 0, 2, digits.data());
    const char* parity = Supp2Parity[size_t(((digits[0] - '0') * 10 + digits[1] - '0') % 4)];

    TModuleWriter out(13);
    out.Put(AddOnStart);
    out.Digit(digits[0], parity[0]);
    out.Put(AddOnSeparator);
    out.Digit(digits[1], parity[1]);
    return {out.Take(), QByteArray(digits.data(), 2), TEncoding::SetLen(input.Text, 2)};
}

TEncodeResult Supp5(const TEncodeInput& input) {
    std::array<char, 6> digits;
    CopyPadded(input.Text, 5, 0, 5, digits.data());
    const int odd = digits[0] + digits[2] + digits[4] - 3 * '0';
    const int even = digits[1] + digits[3] - 2 * '0';
    digits[5] = char('0' + (3 * odd + 9 * even) % 10);
    const char* parity = UpcEParity[size_t(digits[5] - '0')] + 1;

    TModuleWriter out(31);
    out.Put(AddOnStart);
    for (size_t i = 0; i < 5; ++i) {
        if (i > 0)
            out.Put(AddOnSeparator);
        out.Digit(digits[i], parity[i]);
    }
    const QByteArray text(digits.data(), 6);
    return {out.Take(), text, input.CheckSum ? text : TEncoding::SetLen(input.Text, 5)};
}

} // namespace

TEncodeResult TEanUpcEncoder::Encode(const TEncodeInput& input) {
    // The digit tables are indexed by the characters, so nothing else may reach them.
    for (char c : input.Text)
        if (c < '0' || c > '9')
            throw EBarcodeError("Barcode must be numeric");
    switch (input.Type) {
    case bcCodeEAN8:
        return Ean8(input);
    case bcCodeEAN13:
        return Ean13(input);
    case bcCodeUPC_A:
        return UpcA(input);
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
        return UpcE(input);
    case bcCodeUPC_Supp2:
        return Supp2(input);
    case bcCodeUPC_Supp5:
        return Supp5(input);
    default:
        throw EBarcodeError("TBarcode: wrong BarcodeType");
    }
}
