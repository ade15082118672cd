/*
 * Serves the table of control characters for the insert-character picker and the token that
 * inserts one. Rows converts a constexpr array of UTF-16 literals into QString rows on its first
 * call and keeps them in a function-local static. InsertText wraps a decimal value in the token's
 * brackets.
 */
#include "content/ControlCharTable.h"

#include <iterator>

namespace {

struct TRawControlCharRow {
    int VALUE_DEC;
    const char16_t* VALUE_HEX;
    const char16_t* NAME;
};

// 33 rows, codes 0 to 31 followed by 127, in the order the picker shows them.
constexpr TRawControlCharRow RawRows[] = {
    {0, u"00", u"NUL"},
    {1, u"01", u"SOH"},
    {2, u"02", u"STX"},
    {3, u"03", u"ETX"},
    {4, u"04", u"EOT"},
    {5, u"05", u"ENQ"},
    {6, u"06", u"ACK"},
    {7, u"07", u"BEL"},
    {8, u"08", u"BS"},
    {9, u"09", u"HT  (TAB)"},
    {10, u"0A", u"LF  (Line Feed)"},
    {11, u"0B", u"VT"},
    {12, u"0C", u"FF"},
    {13, u"0D", u"CR  (Enter)"},
    {14, u"0E", u"SO"},
    {15, u"0F", u"SI"},
    {16, u"10", u"DLE"},
    {17, u"11", u"DC1"},
    {18, u"12", u"DC2"},
    {19, u"13", u"DC3"},
    {20, u"14", u"DC4"},
    {21, u"15", u"NAK"},
    {22, u"16", u"SYN"},
    {23, u"17", u"ETB"},
    {24, u"18", u"CAN"},
    {25, u"19", u"EM"},
    {26, u"1A", u"SUB"},
    {27, u"1B", u"ESC"},
    {28, u"1C", u"FS"},
    {29, u"1D", u"GS"},
    {30, u"1E", u"RS"},
    {31, u"1F", u"US"},
    {127, u"7F", u"DEL"},
};

} // namespace

const std::vector<TControlCharTable::TControlCharRow>& TControlCharTable::Rows() {
    // Built on the first call only; every later call returns a reference to the same vector, which
    // lives until the program ends.
    static const std::vector<TControlCharRow> rows = [] {
        std::vector<TControlCharRow> built;
        built.reserve(std::size(RawRows));
        for (const TRawControlCharRow& raw : RawRows)
            built.push_back({raw.VALUE_DEC, QString::fromUtf16(raw.VALUE_HEX), QString::fromUtf16(raw.NAME)});
        return built;
    }();
    return rows;
}

QString TControlCharTable::InsertText(int decimal) {
    // For example, InsertText(13) gives "[#{13}#]".
    return QStringLiteral("[#{") + QString::number(decimal) + QStringLiteral("}#]");
}
