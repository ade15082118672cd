/*
 * Collects the cells the workbook readers report into one vector, with all their texts in a single
 * pool, then indexes them by row. Add appends each cell and notes when one arrives out of
 * row-major order. Finish sorts and merges duplicates only in that case, then derives the used
 * range and FRowStart. Until Finish has run the range is zero, so Cell returns the empty text.
 */
#include "data/WorkbookSheet.h"
#include "platform/KelvoraError.h"

#include <algorithm>
#include <limits>

namespace {

[[noreturn]] void TooLarge(const QString& what) {
    throw EKelvoraError(QStringLiteral("The sheet is too large to read: %1").arg(what), TErrorKind::File,
                        QStringLiteral("EWorkbookError"));
}

} // namespace

void TWorkbookSheet::Add(int row, int column, QStringView text) {
    if (text.isEmpty())
        return;
    if (row < 0 || row >= KMaxRows || column < 0 || column >= KMaxColumns)
        TooLarge(QStringLiteral("a cell lies beyond row %1 or column %2").arg(KMaxRows).arg(KMaxColumns));
    if (std::int64_t(FCells.size()) >= KMaxCells)
        TooLarge(QStringLiteral("more than %1 cells").arg(KMaxCells));
    // Start and Length are 32-bit, so the pool is held under the int32 limit to keep every offset
    // and length representable.
    if (std::uint64_t(FPool.size()) + std::uint64_t(text.size()) > std::numeric_limits<std::int32_t>::max())
        TooLarge(QStringLiteral("its texts exceed 2 GB"));
    if (!FCells.empty()) {
        const TCell& last = FCells.back();
        // A cell at or before the previous position clears FSorted; a repeat of the last position
        // counts too, so Finish also merges duplicates.
        if (row < last.Row || (row == last.Row && column <= last.Column))
            FSorted = false;
    }
    FCells.push_back({row, column, std::uint32_t(FPool.size()), std::uint32_t(text.size())});
    FPool.append(text);
}

void TWorkbookSheet::Finish() {
    if (!FSorted) {
        // A later cell at the same position replaces the earlier one.
        std::stable_sort(FCells.begin(), FCells.end(), [](const TCell& a, const TCell& b) {
            return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
        });
        // Compacts in place: last points at the most recently kept cell, a new position is copied
        // one past it, and erase drops what is left behind.
        auto last = FCells.begin();
        for (auto it = FCells.begin(); it != FCells.end(); ++it) {
            if (it != FCells.begin() && it->Row == last->Row && it->Column == last->Column)
                *last = *it;
            else if (it != FCells.begin())
                *++last = *it;
        }
        if (!FCells.empty())
            FCells.erase(last + 1, FCells.end());
        FSorted = true;
    }
    FRowStart.clear();
    if (FCells.empty()) {
        FRowCount = FColumnCount = FFirstRow = FFirstColumn = 0;
        return;
    }
    FFirstRow = FCells.front().Row;
    int lastColumn = 0;
    FFirstColumn = KMaxColumns;
    for (const TCell& cell : FCells) {
        FFirstColumn = std::min(FFirstColumn, int(cell.Column));
        lastColumn = std::max(lastColumn, int(cell.Column));
    }
    FRowCount = FCells.back().Row - FFirstRow + 1;
    FColumnCount = lastColumn - FFirstColumn + 1;
    FRowStart.assign(std::size_t(FRowCount) + 1, 0);
    std::size_t next = 0;
    // FRowStart has RowCount+1 entries, so row r spans FRowStart[r] up to FRowStart[r+1], and an
    // empty row gets two equal entries. Cells in rows 5, 5 and 7 give FirstRow 5 and FRowStart 0,
    // 2, 2, 3.
    for (int r = 0; r <= FRowCount; ++r) {
        FRowStart[std::size_t(r)] = std::uint32_t(next);
        while (next < FCells.size() && FCells[next].Row == FFirstRow + r)
            ++next;
    }
}

QString TWorkbookSheet::Cell(int row, int column) const {
    if (row < 0 || row >= FRowCount || column < 0 || column >= FColumnCount)
        return {};
    const auto begin = FCells.begin() + FRowStart[std::size_t(row)];
    const auto end = FCells.begin() + FRowStart[std::size_t(row) + 1];
    const int wanted = FFirstColumn + column;
    // Each row's cells are in ascending column order, so a binary search lands on the wanted
    // column or on the place where it would be.
    const auto it =
        std::lower_bound(begin, end, wanted, [](const TCell& c, int col) { return c.Column < col; });
    if (it == end || it->Column != wanted)
        return {};
    return FPool.mid(it->Start, it->Length);
}
