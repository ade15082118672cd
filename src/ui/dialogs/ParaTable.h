#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TLabelContent;

// The parameter dialog's working table: the rows it edits before they are
// written back into the label, kept in the order the grid shows them, by
// IDX (rows of equal IDX in the order they came).
class TParaTable {
public:
    struct TRow {
        int32_t Idx = 0;
        QString Name;
        QString Value;
        friend bool operator==(const TRow&, const TRow&) = default;
    };

    // The label's parameters that have a name; a member's place is its Idx
    // when that is positive, otherwise its place among the rows.
    explicit TParaTable(const TLabelContent& label);

    const std::vector<TRow>& Rows() const { return FRows; }
    // The row a new parameter starts as: the next IDX, the next default name.
    TRow NewRow() const;
    // Puts row into the table and gives its place.
    int Insert(const TRow& row);
    // Replaces the row at place and gives its new place.
    int Replace(int place, const TRow& row);
    void Remove(int place);
    // Exchanges the IDX of the row at place with the row one above (or
    // below); with no row there the IDX still moves by one, so the first row
    // may reach 0. Gives the row's new place.
    int MoveUp(int place) { return Move(place, -1); }
    int MoveDown(int place) { return Move(place, +1); }
    // The label's parameters become one per row with a name.
    void WriteBack(TLabelContent& label) const;

private:
    int Move(int place, int step);
    // Sorts by IDX and gives the new place of the row that was at place.
    int Sort(int place);

    std::vector<TRow> FRows;
};
