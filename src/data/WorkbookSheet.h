#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The used range of one sheet: the smallest rectangle holding every cell
// that shows something, addressed from its top-left cell (0-based row and
// column). Cells are kept sparse (a sheet with one cell in A1 and one far
// away costs two cells, not the rectangle), their texts in one pool.
class TWorkbookSheet {
public:
    // Largest sheet accepted: the rows and columns of the .xlsx format, and
    // a bound on the cells held in memory.
    static constexpr int KMaxRows = 1048576;
    static constexpr int KMaxColumns = 16384;
    static constexpr std::int64_t KMaxCells = 20'000'000;

    int RowCount() const { return FRowCount; }
    int ColumnCount() const { return FColumnCount; }
    // Absolute 0-based position of the used range's top-left cell.
    int FirstRow() const { return FFirstRow; }
    int FirstColumn() const { return FFirstColumn; }
    // Empty for a cell that holds nothing or lies outside the range.
    QString Cell(int row, int column) const;

    // Building, for the readers: cells of absolute position, rows ascending
    // and columns ascending within a row. An empty text adds nothing. Throws
    // EKelvoraError past the size bounds.
    void Add(int row, int column, QStringView text);
    // Call once after the last Add.
    void Finish();

private:
    struct TCell {
        std::int32_t Row;
        std::int32_t Column;
        std::uint32_t Start;
        std::uint32_t Length;
    };
    std::vector<TCell> FCells;
    // FRowStart[r] = first cell of used-range row r; one entry past the end.
    std::vector<std::uint32_t> FRowStart;
    QString FPool;
    int FRowCount = 0;
    int FColumnCount = 0;
    int FFirstRow = 0;
    int FFirstColumn = 0;
    bool FSorted = true;
};
