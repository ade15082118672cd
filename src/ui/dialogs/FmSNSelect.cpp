/*
 * Shows a read-only grid of the label's named serial numbers, one row each, for picking one. The
 * column captions are borrowed partly from this dialog's own texts and partly from the edit
 * dialog's. Choose builds the dialog, runs it through Ask, and returns the picked name from the
 * first column.
 */
#include "ui/dialogs/FmSNSelect.h"

#include "app/GLang.h"
#include "content/LabelSN.h"
#include "model/LabelPrint.h"

namespace {
constexpr QStringView Section = u"FmSNSelect";
// The settings' captions and the end actions' names are those of the serial
// number's edit dialog, so both windows always call them alike.
constexpr QStringView EditSection = u"SNEdit";
} // namespace

TFmSNSelect::TFmSNSelect(const TLabelPrint& doc, QWidget* parent)
    : TFmGridSelect(Section, QStringLiteral("FmSNSelect"),
                    {{Section, u"memDataNAME"},
                     {EditSection, u"LabelPrefix"},
                     {EditSection, u"LabelSuffix"},
                     {EditSection, u"LabelSNLen"},
                     {EditSection, u"LabelValueFirst"},
                     {EditSection, u"LabelValueStep"},
                     {EditSection, u"LabelValueLast"},
                     {Section, u"memDataValueCur"},
                     {EditSection, u"LabelActionEnd"}},
                    parent) {
    // An end action outside the translated list gets an empty cell rather than a number.
    const QStringList actions = TGLang::Current().List(EditSection, u"cbActionEnd");
    for (const auto& sn : doc.FSNs) {
        if (sn->Name.isEmpty())
            continue;
        const QString action =
            sn->ActionEnd >= 0 && sn->ActionEnd < actions.size() ? actions[sn->ActionEnd] : QString();
        AddRow({sn->Name, sn->Prefix, sn->Suffix, QString::number(sn->SNLen), sn->ValueFirst,
                QString::number(sn->ValueStep), sn->ValueLast, sn->ValueCur, action});
    }
    // Called once after every row is added.
    RowsAdded();
    resize(760, 380);
}

QString TFmSNSelect::SelectedName() const {
    // Column 0 holds the name.
    return Cell(CurrentRow(), 0);
}

std::optional<QString> TFmSNSelect::Choose(const TLabelPrint& doc, QWidget* parent) {
    TFmSNSelect dialog(doc, parent);
    return Ask(dialog);
}
