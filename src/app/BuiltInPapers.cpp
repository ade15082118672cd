/*
 * Supplies the paper presets the label properties list. A built-in table holds roll and A4 sheet
 * layouts, and another holds tapes and die-cut labels. Each row keeps its lengths as integer
 * counts, and Item turns a row into a TPaperItem named in one of its two languages. Rows picks one
 * table by printer, and Offered puts the user's own presets ahead of those rows, choosing the
 * names from the current interface language.
 */
#include "app/BuiltInPapers.h"

#include "app/GLang.h"
#include "app/GPaper.h"

namespace {

// Lengths in ten-thousandths of a millimetre keep the table exact.
constexpr int64_t mm(double v) {
    // Adding 0.5 before truncation rounds a positive length to the nearest count: mm(2.5) is 25000
    // and mm(25.4) is 254000.
    return int64_t(v * 10000 + 0.5);
}

// Initializers fill the fields in declaration order, so a table row lists paper size, label size,
// offsets, grid and gaps in that order.
struct TRow {
    QStringView Chinese;
    QStringView English;
    // All lengths are counts from mm(); for the A4 2*2 row, 4 + 100 + 2 + 100 = 206 mm of the 210
    // mm sheet.
    int64_t PaperWidth, PaperHeight, Width, Height, Left, Top;
    // Labels across and down one sheet; single-label rows use 1 and 1.
    int Columns, Rows;
    // Gaps between neighbouring labels, zero in every single-column roll row.
    int64_t ColumnGap, RowGap;
    // Defaults to false, so only the rows that name true at the end turn it on.
    bool AutoWidth = false;
};

// The names are part of the data: they are shown as they are, Chinese in a
// Chinese interface and English in every other.
constexpr TRow Standard[] = {
    {u"选择标签规格", u"Select", mm(80), mm(60), mm(76), mm(60), mm(2), 0, 1, 1, 0, 0},
    {u"卷筒标签 - 23*16 4列", u"Roll label - 23*16 4", mm(102), mm(16), mm(23), mm(16), mm(2), 0, 4, 1, mm(2),
     0},
    {u"卷筒标签 - 50*50", u"Roll label - 50*50", mm(55), mm(50), mm(50), mm(50), mm(2.5), 0, 1, 1, 0, 0},
    {u"卷筒标签 - 90*60", u"Roll label - 90*60", mm(95), mm(60), mm(90), mm(60), mm(2.5), 0, 1, 1, 0, 0},
    {u"卷筒标签 - 30*20 2列", u"Roll label - 30*20 2列", mm(66), mm(20), mm(30), mm(20), mm(2), 0, 2, 1,
     mm(2), 0},
    {u"卷筒标签 - 30*20 3列", u"Roll label - 30*20 3列", mm(98), mm(20), mm(30), mm(20), mm(2), 0, 3, 1,
     mm(2), 0},
    {u"卷筒标签 - 30*20", u"Roll label - 30*20", mm(34), mm(20), mm(30), mm(20), mm(2), 0, 1, 1, 0, 0},
    {u"卷筒标签 - 60*30", u"Roll label - 60*30", mm(65), mm(30), mm(60), mm(30), mm(2.5), 0, 1, 1, 0, 0},
    {u"卷筒标签 - 60*40", u"Roll label - 60*40", mm(65), mm(40), mm(60), mm(40), mm(2.5), 0, 1, 1, 0, 0},
    {u"卷筒标签 - 60*60", u"Roll label - 60*60", mm(65), mm(60), mm(60), mm(60), mm(2.5), 0, 1, 1, 0, 0},
    {u"卷筒标签 - 60*90", u"Roll label - 60*90", mm(65), mm(90), mm(60), mm(90), mm(2.5), 0, 1, 1, 0, 0},
    {u"卷筒标签 - 70*50", u"Roll label - 70*50", mm(75), mm(50), mm(70), mm(50), mm(2.5), 0, 1, 1, 0, 0},
    {u"卷筒标签 - 50*30", u"Roll label - 50*30", mm(55), mm(30), mm(50), mm(50), mm(2.5), 0, 1, 1, 0, 0},
    {u"卷筒标签 - 75*60", u"Roll label - 75*60", mm(80), mm(60), mm(75), mm(60), mm(2.5), 0, 1, 1, 0, 0},
    {u"卷筒标签 - 35*25 2列", u"Roll label - 35*25 2列", mm(76), mm(25), mm(35), mm(25), mm(2), 0, 2, 1,
     mm(2), 0},
    {u"------A4纸矩形标签------", u"------A4 label------", mm(210), mm(297), mm(210), mm(297), 0, 0, 1, 1, 0,
     0},
    {u"A4纸2枚标签 - 200*145", u"A4 1*2 - 200*145", mm(210), mm(297), mm(200), mm(145), mm(5), mm(2.5), 1, 2,
     0, mm(2)},
    {u"A4纸4枚标签 - 100*145", u"A4 2*2 - 100*145", mm(210), mm(297), mm(100), mm(145), mm(4), mm(2.5), 2, 2,
     mm(2), mm(2)},
    {u"A4纸6枚标签 - 100*90", u"A4 2*3 - 100*90", mm(210), mm(297), mm(100), mm(90), mm(4), mm(11.5), 2, 3,
     mm(2), mm(2)},
    {u"A4纸8枚标签 - 100*70", u"A4 2*4 - 100*70", mm(210), mm(297), mm(100), mm(70), mm(4), mm(5.5), 2, 4,
     mm(2), mm(2)},
    {u"A4纸10枚标签 - 100*55", u"A4 2*5 - 100*55", mm(210), mm(297), mm(100), mm(55), mm(4), mm(7), 2, 5,
     mm(2), mm(2)},
    {u"A4纸15枚标签 - 65*55", u"A4 3*5 - 65*55", mm(210), mm(297), mm(65), mm(55), mm(5.5), mm(7), 3, 5,
     mm(2), mm(2)},
    {u"A4纸18枚标签 - 100*30", u"A4 2*9 - 100*30", mm(210), mm(297), mm(100), mm(30), mm(4), mm(5.5), 2, 9,
     mm(2), mm(2)},
    {u"A4纸21枚标签 - 65*40", u"A4纸 3*7 - 65*40", mm(210), mm(297), mm(65), mm(40), mm(5.5), mm(2.5), 3, 7,
     mm(2), mm(2)},
    {u"A4纸28枚标签 - 50*40", u"A4 4*7 - 50*40", mm(210), mm(297), mm(50), mm(40), mm(2), mm(2.5), 4, 7,
     mm(2), mm(2)},
    {u"A4纸36枚标签 - 50*30", u"A4 4*9 - 50*30", mm(210), mm(297), mm(50), mm(30), mm(2), mm(5.5), 4, 9,
     mm(2), mm(2)},
    {u"自定义", u"Custom", mm(210), mm(297), mm(50), mm(30), mm(2), mm(5.5), 4, 9, mm(2), mm(2)},
};

// Continuous tapes are 20 mm long and grow with their content; die-cut
// labels sit 1.3 mm below the sheet's edge.
constexpr TRow Marking[] = {
    {u"6 mm", u"6 mm", mm(20), mm(6), mm(20), mm(6), 0, 0, 1, 1, 0, 0, true},
    {u"10 mm", u"10 mm", mm(20), mm(10), mm(20), mm(10), 0, 0, 1, 1, 0, 0, true},
    {u"12 mm", u"12 mm", mm(20), mm(12), mm(20), mm(12), 0, 0, 1, 1, 0, 0, true},
    {u"14 mm", u"14 mm", mm(20), mm(14), mm(20), mm(14), 0, 0, 1, 1, 0, 0, true},
    {u"18 mm", u"18 mm", mm(20), mm(18), mm(20), mm(18), 0, 0, 1, 1, 0, 0, true},
    {u"24 mm", u"24 mm", mm(20), mm(24), mm(20), mm(24), 0, 0, 1, 1, 0, 0, true},
    {u"25.4 mm", u"25.4 mm", mm(20), mm(25.4), mm(20), mm(25.4), 0, 0, 1, 1, 0, 0, true},
    {u"F型 38 * 25 mm", u"Type F 38 * 25 mm", mm(38), mm(25), mm(38), mm(25), 0, 0, 1, 1, 0, 0},
    {u"24mm/24FWK", u"24 mm / 24 FWK", mm(15.5), mm(10), mm(15.5), mm(10), 0, 0, 1, 1, 0, 0, true},
    {u"模切型 25.4 * 19 mm", u"Die cut 25.4 * 57.1 mm", mm(17.5), mm(24.5), mm(17.5), mm(24.5), 0, mm(1.3), 1,
     1, 0, 0},
    {u"模切型 25 * 50 mm", u"Die cut 25 * 50 mm", mm(50), mm(25), mm(50), mm(25), 0, mm(1.3), 1, 1, 0, 0},
    {u"模切型 25 * 75 mm", u"Die cut 25 * 75 mm", mm(75), mm(25), mm(75), mm(25), 0, mm(1.3), 1, 1, 0, 0},
};

// Item copies each count unchanged through Fixed4::FromCount and maps the grid fields to
// ColumnCount, RowCount and the two margins.
TPaperItem Item(const TRow& row, bool chinese) {
    TPaperItem item;
    item.Name = (chinese ? row.Chinese : row.English).toString();
    item.PaperWidth = Fixed4::FromCount(row.PaperWidth);
    item.PaperHeight = Fixed4::FromCount(row.PaperHeight);
    item.Width = Fixed4::FromCount(row.Width);
    item.Height = Fixed4::FromCount(row.Height);
    item.Left = Fixed4::FromCount(row.Left);
    item.Top = Fixed4::FromCount(row.Top);
    item.ColumnCount = row.Columns;
    item.RowCount = row.Rows;
    item.ColumnMargin = Fixed4::FromCount(row.ColumnGap);
    item.RowMargin = Fixed4::FromCount(row.RowGap);
    item.AutoWidth = row.AutoWidth;
    // No row carries a height flag, so every built-in preset has a fixed height.
    item.AutoHeight = false;
    return item;
}

} // namespace

namespace TBuiltInPapers {

bool IsMarkingPrinter(const QString& printerName) {
    // An exact, case-sensitive comparison with MarkingPrinter; any other name, empty included,
    // gets the standard table.
    return printerName == MarkingPrinter;
}

// Rows returns only one of the two tables, never both, in table order.
std::vector<TPaperItem> Rows(bool markingPrinter, bool chinese) {
    std::vector<TPaperItem> rows;
    if (markingPrinter)
        for (const TRow& row : Marking)
            rows.push_back(Item(row, chinese));
    else
        for (const TRow& row : Standard)
            rows.push_back(Item(row, chinese));
    return rows;
}

// Offered copies the items behind the user's pointers, so the returned list does not depend on the
// user list afterwards.
std::vector<TPaperItem> Offered(const TGPaper* user, bool markingPrinter) {
    // Simplified and Traditional Chinese interfaces both read the Chinese names.
    const int language = TGLang::Current().langID;
    // Any language ID other than these two gets the English names.
    const bool chinese = language == 2052 || language == 1028;
    std::vector<TPaperItem> rows;
    if (user)
        for (const auto& item : user->PaperItems)
            rows.push_back(*item);
    // Rows returns a fresh vector, so its items can be moved out.
    for (TPaperItem& item : Rows(markingPrinter, chinese))
        rows.push_back(std::move(item));
    return rows;
}

} // namespace TBuiltInPapers
