/*
 * Manages the label's serial numbers as a working list of field rows taken from the document. Add
 * and Edit open the single-row editor; Delete first asks the rules whether the name may go. Each
 * accepted change redraws the table and marks the list dirty. WriteBack replaces the document's
 * serial numbers with the rows, skipping any without a name.
 */
#include "ui/dialogs/FmSNList.h"

#include "app/GLang.h"
#include "content/LabelSN.h"
#include "model/LabelPrint.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/FmSNEdit.h"
#include "ui/texts/UiTexts.h"

namespace {
// Compares all twelve edited fields, so an edit accepted without a change neither redraws nor
// marks the list dirty.
bool SameFields(const TSNRules::TFields& a, const TSNRules::TFields& b) {
    return a.Name == b.Name && a.Prefix == b.Prefix && a.Suffix == b.Suffix && a.SNLen == b.SNLen &&
           a.ValueFirst == b.ValueFirst && a.ValueStep == b.ValueStep && a.ValueLast == b.ValueLast &&
           a.ValueCur == b.ValueCur && a.ActionEnd == b.ActionEnd && a.LastJump4 == b.LastJump4 &&
           a.Style == b.Style && a.CharsUsed == b.CharsUsed;
}
} // namespace

TFmSNList::TFmSNList(TLabelPrint& doc, QWidget* parent)
    : TDefinitionList(doc, QStringLiteral("SNList"), parent) {
    // The rows come as the label holds them, unchecked: the rules run when
    // a row is posted.
    for (const auto& sn : doc.FSNs)
        FRows.push_back(TSNRules::TFields::From(*sn));
    SetColumns({QStringLiteral("memDataNAME"), QStringLiteral("memDataPrefix"),
                QStringLiteral("memDataSuffix"), QStringLiteral("memDataSNLen"),
                QStringLiteral("memDataValueFirst"), QStringLiteral("memDataValueStep"),
                QStringLiteral("memDataValueLast"), QStringLiteral("memDataValueCur"),
                QStringLiteral("memDataActionEnd")});
    // The end action is shown by its name, in the language of the moment.
    TUiTexts::Follow(this, [this] { ShowTable(CurrentRow()); });
    resize(860, 420);
}

void TFmSNList::ShowTable(int current) {
    // An end action is shown by its translated name, falling back to the number, e.g. 5 when only
    // two names exist.
    const QStringList actions = TGLang::Current().List(u"SNEdit", u"cbActionEnd");
    std::vector<QStringList> rows;
    for (const TSNRules::TFields& f : FRows)
        rows.push_back({f.Name, f.Prefix, f.Suffix, f.SNLen, f.ValueFirst, f.ValueStep, f.ValueLast,
                        f.ValueCur, actions.value(f.ActionEnd, QString::number(f.ActionEnd))});
    ShowRows(rows, current);
}

void TFmSNList::DoAdd() {
    // NewSN is given the current row count, 3 when three rows exist; the name is editable for a
    // new row.
    TFmSNEdit edit(TSNRules::TFields::From(TSNRules::NewSN(qsizetype(FRows.size()))), true, this);
    if (edit.exec() != QDialog::Accepted)
        return;
    FRows.push_back(edit.Fields());
    ShowTable(int(FRows.size()) - 1);
    MarkDirty();
}

void TFmSNList::DoEdit(int row) {
    // An existing row's name is locked, since other content may refer to it.
    TFmSNEdit edit(FRows[size_t(row)], false, this);
    if (edit.exec() != QDialog::Accepted || SameFields(edit.Fields(), FRows[size_t(row)]))
        return;
    FRows[size_t(row)] = edit.Fields();
    ShowTable(row);
    MarkDirty();
}

void TFmSNList::DoDelete(int row) {
    // The rules see the whole document and the row's name; a refusal is shown and the row is kept.
    if (std::optional<QString> refused = TSNRules::CheckDelete(FDoc, FRows[size_t(row)].Name)) {
        TDialogMessages::ShowWarning(this, *refused);
        return;
    }
    FRows.erase(FRows.begin() + row);
    ShowTable(row);
    MarkDirty();
}

void TFmSNList::WriteBack() {
    // The document's list is rebuilt from scratch, so row order becomes the label's order.
    FDoc.FSNs.clear();
    for (const TSNRules::TFields& row : FRows) {
        if (row.Name.isEmpty())
            continue;
        auto sn = std::make_unique<TLabelSN>();
        row.ApplyTo(*sn);
        FDoc.FSNs.push_back(std::move(sn));
    }
}
