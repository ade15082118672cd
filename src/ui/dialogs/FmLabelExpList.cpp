/*
 * Lists the label's expressions. Unlike the check list, each accepted add or edit is written into
 * the label at once through WriteBackNow. The label's text values are then evaluated again, and
 * the table is refilled from the label so the Value column is current. Deletions only change the
 * working rows and mark the list dirty, so they reach the label at the next write-back.
 */
#include "ui/dialogs/FmLabelExpList.h"

#include "content/ExpRules.h"
#include "model/LabelPrint.h"
#include "ui/dialogs/FmLabelExpEdit.h"

TFmLabelExpList::TFmLabelExpList(TLabelPrint& doc, QWidget* parent)
    : TDefinitionList(doc, QStringLiteral("FmLabelExpList"), parent) {
    SetColumns({QStringLiteral("memDataName"), QStringLiteral("memDataCacuAction"),
                QStringLiteral("memDataParaA"), QStringLiteral("memDataParaB"),
                QStringLiteral("memDataParaC"), QStringLiteral("memDataValue")});
    // Refill copies the label's expressions, so the table starts from what the label holds.
    Refill(0);
}

void TFmLabelExpList::Refill(int current) {
    FRows.clear();
    for (const auto& exp : FDoc.FExpItems)
        FRows.push_back(*exp);
    ShowTable(current);
}

void TFmLabelExpList::ShowTable(int current) {
    std::vector<QStringList> rows;
    for (const TLabelExp& exp : FRows)
        rows.push_back({exp.Name, exp.CacuAction, exp.ParaA, exp.ParaB, exp.ParaC, exp.Value});
    ShowRows(rows, current);
}

void TFmLabelExpList::DoAdd() {
    TLabelExp exp;
    // The default name is derived from the current row count, as in the check list.
    exp.Name = TExpRules::NewExpName(qsizetype(FRows.size()));
    TFmLabelExpEdit edit(FDoc, exp, this);
    // The end of the rows as the index tells Store to append.
    if (edit.exec() == QDialog::Accepted)
        Store(int(FRows.size()), edit.Exp());
}

void TFmLabelExpList::DoEdit(int row) {
    TFmLabelExpEdit edit(FDoc, FRows[size_t(row)], this);
    if (edit.exec() == QDialog::Accepted)
        Store(row, edit.Exp());
}

void TFmLabelExpList::Store(int row, const TLabelExp& exp) {
    // An index inside the table replaces that row. Any other index appends.
    if (row < int(FRows.size()))
        FRows[size_t(row)] = exp;
    else
        FRows.push_back(exp);
    // Writes every working row, including earlier deletions, before the values are evaluated
    // again.
    WriteBackNow();
    FDoc.UpdateTextValueShowingErrors();
    // Rows without a name are not written: the places may have moved up.
    Refill(std::min(row, int(FDoc.FExpItems.size()) - 1));
}

void TFmLabelExpList::DoDelete(int row) {
    FRows.erase(FRows.begin() + row);
    ShowTable(row);
    MarkDirty();
}

void TFmLabelExpList::WriteBack() {
    // Rebuilds the label's list from scratch. The old entries are released here.
    FDoc.FExpItems.clear();
    for (const TLabelExp& exp : FRows)
        if (!exp.Name.isEmpty())
            FDoc.FExpItems.push_back(std::make_unique<TLabelExp>(exp));
}
