/*
 * Copies the label's named parameters into rows and keeps them sorted by Idx after every change.
 * It writes the named ones back as new parameters. Methods that change a row return its place
 * after the sort, so the caller can keep it selected.
 */
#include "ui/dialogs/ParaTable.h"

#include "content/LabelContent.h"
#include "content/LabelPara.h"
#include "content/ParaRules.h"

#include <algorithm>
#include <numeric>

TParaTable::TParaTable(const TLabelContent& label) {
    for (const auto& para : label.FParas) {
        if (para->Name.isEmpty())
            continue;
        // Unnamed parameters are skipped, so a named one with Idx 0 that is the third row kept
        // gets Idx 3.
        const int32_t idx = para->Idx > 0 ? para->Idx : int32_t(FRows.size() + 1);
        FRows.push_back({idx, para->Name, para->Value});
    }
    // Place -1 matches no row; only the sort matters here.
    Sort(-1);
}

TParaTable::TRow TParaTable::NewRow() const {
    // NewPara is given the current row count to derive the next IDX and name.
    const auto para = TParaRules::NewPara(qsizetype(FRows.size()));
    return {para->Idx, para->Name, para->Value};
}

int TParaTable::Insert(const TRow& row) {
    FRows.push_back(row);
    return Sort(int(FRows.size()) - 1);
}

int TParaTable::Replace(int place, const TRow& row) {
    FRows[size_t(place)] = row;
    return Sort(place);
}

void TParaTable::Remove(int place) {
    // No re-sort is needed, because erasing keeps the remaining order.
    FRows.erase(FRows.begin() + place);
}

int TParaTable::Move(int place, int step) {
    TRow& row = FRows[size_t(place)];
    const int32_t from = row.Idx;
    const int32_t to = from + step;
    // Only the first other row holding the target IDX swaps. Moving Idx 3 up makes it 2, and the
    // row that had 2 gets 3.
    for (TRow& other : FRows)
        if (&other != &row && other.Idx == to) {
            other.Idx = from;
            break;
        }
    row.Idx = to;
    return Sort(place);
}

int TParaTable::Sort(int place) {
    std::vector<size_t> order(FRows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // stable_sort keeps rows of equal IDX in their current order; the index vector lets the moved
    // row's new place be found.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return FRows[a].Idx < FRows[b].Idx; });
    std::vector<TRow> sorted;
    sorted.reserve(FRows.size());
    int newPlace = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        if (int(order[i]) == place)
            newPlace = int(i);
        sorted.push_back(FRows[order[i]]);
    }
    FRows = std::move(sorted);
    return newPlace;
}

void TParaTable::WriteBack(TLabelContent& label) const {
    // The label's parameters are replaced as a whole by new objects.
    label.FParas.clear();
    for (const TRow& row : FRows) {
        // Rows with an empty name are dropped.
        if (row.Name.isEmpty())
            continue;
        auto para = std::make_unique<TLabelPara>();
        para->Name = row.Name;
        para->Value = row.Value;
        para->Idx = row.Idx;
        label.FParas.push_back(std::move(para));
    }
}
