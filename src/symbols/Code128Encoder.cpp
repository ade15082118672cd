#include "symbols/Code128Encoder.h"

#include "symbols/BarcodeError.h"

#include <QVarLengthArray>
#include <cstdint>
#include <cstring>

namespace {

// Bar/space widths of the symbol characters by value, bar first (ISO/IEC 15417).
constexpr char Widths[106][7] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", // 0
    "132212", "221213", "221312", "231212", "112232", "122132", "122231", "113222", // 8
    "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131", // 16
    "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", // 24
    "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313", // 32
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", // 40
    "313121", "211331", "231131", "213113", "213311", "213131", "311123", "311321", // 48
    "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", // 56
    "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114", // 64
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", // 72
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", // 80
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", // 88
    "114311", "411113", "411311", "113141", "114131", "311141", "411131", "211412", // 96
    "211214", "211232",                                                             // 104
};
constexpr char StopWidths[] = "2331112";

// The same patterns as module codes, converted once at compile time the way
// TEncoding::WidthsToModules converts: every pattern starts with a bar, so
// the bar/space alternation holds within each one.
struct TPatterns {
    char Symbols[106][6];
    char Stop[7];
};

constexpr TPatterns MakePatterns() {
    TPatterns patterns{};
    for (int v = 0; v < 106; ++v)
        for (int i = 0; i < 6; ++i)
            patterns.Symbols[v][i] = char(i % 2 == 0 ? Widths[v][i] + 4 : Widths[v][i] - 1);
    for (int i = 0; i < 7; ++i)
        patterns.Stop[i] = char(i % 2 == 0 ? StopWidths[i] + 4 : StopWidths[i] - 1);
    return patterns;
}

constexpr TPatterns Patterns = MakePatterns();

constexpr int StartA = 103, StartB = 104, StartC = 105;
constexpr int CodeA = 101, CodeB = 100, CodeC = 99, Shift = 98;
constexpr int Fnc1 = 102, Fnc2 = 97, Fnc3 = 96, Fnc4InA = 101, Fnc4InB = 100;

enum class TSet : uint8_t { None, A, B, C };

// Symbol values on the stack: labels rarely carry more than a few dozen.
using TValues = QVarLengthArray<uint8_t, 128>;

[[noreturn]] void Invalid() {
    throw EBarcodeError("Invalid Barcode");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The letter (upper case) of the control token standing at p, or 0.
char ControlAt(const char* p, const char* end) {
    if (end - p < 3 || p[0] != '&' || p[2] != ';')
        return 0;
    const char letter = p[1] >= 'a' && p[1] <= 'z' ? char(p[1] - 32) : p[1];
    switch (letter) {
    case 'A':
    case 'B':
    case 'C':
    case 'S':
    case '1':
    case '2':
    case '3':
    case '4':
        return letter;
    default:
        return 0;
    }
}

// Replaces every token (letter case ignored) left to right; what is put in is
// not looked at again.
QByteArray ReplaceAll(const QByteArray& text, const char* token, const char* by) {
    const qsizetype n = qsizetype(std::strlen(token));
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == '&' && text.size() - i >= n &&
            qstrnicmp(text.constData() + i, token, size_t(n)) == 0) {
            out += by;
            i += n;
        } else {
            out += text[i++];
        }
    }
    return out;
}

QByteArray WithoutFncTokens(QByteArray text) {
    for (const char* token : {"&1;", "&2;", "&3;", "&4;", "&FNC1;"})
        text = ReplaceAll(text, token, "");
    return text;
}

QByteArray WithoutSetTokens(QByteArray text) {
    for (const char* token : {"&A;", "&B;", "&C;", "&S;"})
        text = ReplaceAll(text, token, "");
    return text;
}

// Turns tokens into symbol values. The first token must choose the start set;
// GS1-128 puts FNC1 right after the start character.
class TValueReader {
public:
    TValueReader(TValues& values, bool fnc1AfterStart) : Values(values), Fnc1AfterStart(fnc1AfterStart) {}

    void Control(char letter) {
        const TSet set = Effective();
        Shifted = false;
        if (Current == TSet::None) {
            Start(letter);
            return;
        }
        switch (letter) {
        case 'A':
            Put(CodeA);
            Current = TSet::A;
            break;
        case 'B':
            Put(CodeB);
            Current = TSet::B;
            break;
        case 'C':
            Put(CodeC);
            Current = TSet::C;
            break;
        case 'S':
            // In set C a shift would read as the digits 98.
            if (Current == TSet::C)
                Invalid();
            Put(Shift);
            Shifted = true;
            break;
        case '1':
            Put(Fnc1);
            break;
        case '2':
            Put(Fnc2);
            break;
        case '3':
            Put(Fnc3);
            break;
        default:
            Put(set == TSet::A ? Fnc4InA : Fnc4InB);
            break;
        }
    }

    void Read(const char* p, const char* end) {
        while (p < end) {
            if (const char letter = ControlAt(p, end)) {
                Control(letter);
                p += 3;
                continue;
            }
            const TSet set = Effective();
            Shifted = false;
            if (set == TSet::None)
                Invalid();
            if (set == TSet::C) {
                if (end - p < 2 || !IsDigit(p[0]) || !IsDigit(p[1]))
                    Invalid();
                Put((p[0] - '0') * 10 + (p[1] - '0'));
                p += 2;
                continue;
            }
            const uchar c = uchar(*p++);
            if (c >= 128 || (set == TSet::A && c >= 96) || (set == TSet::B && c < 32))
                Invalid();
            Put(c < 32 ? c + 64 : c - 32);
        }
    }

private:
    TSet Effective() const {
        if (!Shifted)
            return Current;
        return Current == TSet::A ? TSet::B : TSet::A;
    }

    void Start(char letter) {
        switch (letter) {
        case 'A':
            Put(StartA);
            Current = TSet::A;
            break;
        case 'B':
            Put(StartB);
            Current = TSet::B;
            break;
        case 'C':
            Put(StartC);
            Current = TSet::C;
            break;
        default:
            Invalid();
        }
        if (Fnc1AfterStart)
            Put(Fnc1);
    }

    void Put(int value) { Values.push_back(uint8_t(value)); }

    TValues& Values;
    const bool Fnc1AfterStart;
    TSet Current = TSet::None;
    bool Shifted = false;
};

// The end of the numeric run (digit pairs and FNC1 tokens in any order, at
// least four digits) that starts at i, or i when none starts there.
qsizetype NumericRunEnd(const char* s, qsizetype i, qsizetype n) {
    qsizetype j = i;
    qsizetype digits = 0;
    for (;;) {
        if (n - j >= 3 && s[j] == '&' && s[j + 1] == '1' && s[j + 2] == ';') {
            j += 3;
        } else if (n - j >= 2 && IsDigit(s[j]) && IsDigit(s[j + 1])) {
            j += 2;
            digits += 2;
        } else {
            break;
        }
    }
    return digits >= 4 ? j : i;
}

// The only set that holds the character; None when both hold it. Characters
// that neither holds count as set A and fail there.
TSet OnlySet(char c) {
    const uchar u = uchar(c);
    if (u >= 32 && u < 96)
        return TSet::None;
    return u >= 96 && u < 128 ? TSet::B : TSet::A;
}

// Cuts the text into runs left to right: whole numeric runs go to set C, the
// rest into runs of one of sets A and B; a lone character of the other set is
// shifted rather than switched to.
void ReadAutomatic(const QByteArray& text, TValueReader& reader) {
    const char* s = text.constData();
    const qsizetype n = text.size();
    TSet current = TSet::None;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype numericEnd = NumericRunEnd(s, i, n);
        if (numericEnd > i) {
            reader.Control('C');
            reader.Read(s + i, s + numericEnd);
            current = TSet::C;
            i = numericEnd;
            continue;
        }
        TSet runSet = OnlySet(s[i]);
        qsizetype j = i + 1;
        while (j < n && NumericRunEnd(s, j, n) == j) {
            const TSet set = OnlySet(s[j]);
            if (set != TSet::None && runSet != TSet::None && set != runSet)
                break;
            if (set != TSet::None)
                runSet = set;
            ++j;
        }
        if (runSet == TSet::None)
            runSet = TSet::B;
        if (j - i == 1 && (current == TSet::A || current == TSet::B) && runSet != current) {
            reader.Control('S');
        } else if (runSet != current) {
            reader.Control(runSet == TSet::A ? 'A' : 'B');
            current = runSet;
        }
        reader.Read(s + i, s + j);
        i = j;
    }
}

QByteArray ModulesOf(const TValues& values) {
    QByteArray modules((values.size() + 1) * 6 + 7, Qt::Uninitialized);
    char* out = modules.data();
    int64_t sum = values[0];
    for (qsizetype i = 0; i < values.size(); ++i) {
        std::memcpy(out, Patterns.Symbols[values[i]], 6);
        out += 6;
        sum += i * values[i];
    }
    std::memcpy(out, Patterns.Symbols[sum % 103], 6);
    std::memcpy(out + 6, Patterns.Stop, 7);
    return modules;
}

} // namespace

TEncodeResult TCode128Encoder::Encode(const TEncodeInput& input) {
    TEncodeResult result;
    result.Text = input.Text;
    // Texts without "&" carry no tokens and are used as they are, uncopied.
    const bool tokens = input.Text.contains('&');
    result.TextReal = tokens ? WithoutFncTokens(input.Text) : input.Text;
    const QByteArray text = tokens ? ReplaceAll(input.Text, "&FNC1;", "&1;") : input.Text;
    const bool gs1 = input.Type >= bcCodeEAN128 && input.Type <= bcCodeEAN128C;

    TValues values;
    TValueReader reader(values, gs1);
    switch (input.Type) {
    case bcCode128A:
    case bcCodeEAN128A:
        reader.Control('A');
        reader.Read(text.cbegin(), text.cend());
        break;
    case bcCode128B:
    case bcCodeEAN128B:
        reader.Control('B');
        reader.Read(text.cbegin(), text.cend());
        break;
    case bcCode128C:
    case bcCodeEAN128C:
        reader.Control('C');
        reader.Read(text.cbegin(), text.cend());
        break;
    default:
        ReadAutomatic(tokens ? WithoutSetTokens(text) : text, reader);
        break;
    }
    // An empty automatic text gives no start character.
    if (values.isEmpty())
        Invalid();
    result.Modules = ModulesOf(values);
    return result;
}
