/*
 * Keeps a working copy of the label's data checks and lets the user add, edit and delete rows in
 * it through TFmLabelCheckEdit. Nothing reaches the label until WriteBack copies the rows back.
 * Each change redraws the grid through ShowTable and marks the list dirty.
 */
#include "ui/dialogs/FmLabelCheckList.h"

#include "content/ExpRules.h"
#include "model/LabelPrint.h"
#include "ui/dialogs/FmLabelCheckEdit.h"

namespace {
// Compares every field the editor can change. An edit accepted with no real change then leaves the
// list clean.
bool SameCheck(const TLabelCheck& a, const TLabelCheck& b) {
    return a.Name == b.Name && a.CheckAction == b.CheckAction && a.ParaA == b.ParaA && a.MinV == b.MinV &&
           a.MaxV == b.MaxV;
}
} // namespace

TFmLabelCheckList::TFmLabelCheckList(TLabelPrint& doc, QWidget* parent)
    : TDefinitionList(doc, QStringLiteral("FmLabelCheckList"), parent) {
    // The rows are copies, so cancelling the list leaves the label's checks as they were.
    for (const auto& check : doc.FCheckItems)
        FRows.push_back(*check);
    SetColumns({QStringLiteral("memDataName"), QStringLiteral("memDataCheckAction"),
                QStringLiteral("memDataParaA"), QStringLiteral("memDataMinV"),
                QStringLiteral("memDataMaxV")});
    ShowTable(0);
}

void TFmLabelCheckList::ShowTable(int current) {
    std::vector<QStringList> rows;
    for (const TLabelCheck& check : FRows)
        rows.push_back({check.Name, check.CheckAction, check.ParaA, check.MinV, check.MaxV});
    ShowRows(rows, current);
}

void TFmLabelCheckList::DoAdd() {
    TLabelCheck check;
    // The new name is derived from the current row count, so a list of three rows asks for the
    // name for 3.
    check.Name = TExpRules::NewCheckName(qsizetype(FRows.size()));
    TFmLabelCheckEdit edit(FDoc, check, this);
    if (edit.exec() != QDialog::Accepted)
        return;
    FRows.push_back(edit.Check());
    ShowTable(int(FRows.size()) - 1);
    MarkDirty();
}

void TFmLabelCheckList::DoEdit(int row) {
    TFmLabelCheckEdit edit(FDoc, FRows[size_t(row)], this);
    // A cancelled dialog, or an accepted one that changed nothing, neither redraws nor marks the
    // list dirty.
    if (edit.exec() != QDialog::Accepted || SameCheck(edit.Check(), FRows[size_t(row)]))
        return;
    FRows[size_t(row)] = edit.Check();
    ShowTable(row);
    MarkDirty();
}

void TFmLabelCheckList::DoDelete(int row) {
    FRows.erase(FRows.begin() + row);
    ShowTable(row);
    MarkDirty();
}

void TFmLabelCheckList::WriteBack() {
    FDoc.FCheckItems.clear();
    // Rows whose name is empty are dropped here rather than refused earlier.
    for (const TLabelCheck& check : FRows)
        if (!check.Name.isEmpty())
            FDoc.FCheckItems.push_back(std::make_unique<TLabelCheck>(check));
}
