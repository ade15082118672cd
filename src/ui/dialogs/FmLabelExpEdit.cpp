/*
 * Edits one expression of the label. The argument is evaluated against the label on every
 * keystroke and every change of function, and both the argument's value and the function's result
 * are shown. Post checks the edited copy with TExpRules::CheckExp. Only a passing copy replaces
 * FExp, together with the dependencies the check returns.
 */
#include "ui/dialogs/FmLabelExpEdit.h"

#include "content/ExpFunctions.h"
#include "content/ExpRules.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"
#include "ui/dialogs/InsertButtons.h"
#include "ui/panels/PanelControls.h"
#include "ui/texts/UiTexts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// Builds the value displays, which the user can read and copy but not type into.
QLineEdit* ReadOnlyLine(const char* name, QWidget* parent) {
    auto* line = new QLineEdit(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setReadOnly(true);
    return line;
}
} // namespace

TFmLabelExpEdit::TFmLabelExpEdit(TLabelPrint& doc, const TLabelExp& exp, QWidget* parent)
    : TDefinitionEdit(QStringLiteral("FmLabelExpEdit"), QStringLiteral("FmLabelExpEdit"), parent), FDoc(doc),
      FExp(exp) {
    FedName = new QLineEdit(exp.Name, this);
    FedName->setObjectName(QStringLiteral("edName"));
    FedName->setMinimumWidth(420);
    FcbAction = new QComboBox(this);
    FcbAction->setObjectName(QStringLiteral("cbAction"));
    // Each function with its description in the language read.
    const auto describe = [this] {
        // Item texts are set by position, so this relies on the items having been added in the
        // same Functions() order. A name appended later for an unknown function lies past this
        // loop and keeps its bare text.
        const auto functions = TExpFunctions::Functions();
        for (size_t i = 0; i < functions.size(); ++i)
            FcbAction->setItemText(int(i),
                                   functions[i].Name.toString() + QStringLiteral("  ") +
                                       (TPanelControls::ChineseLanguage() ? functions[i].Description
                                                                          : functions[i].DescriptionEnglish)
                                           .toString());
    };
    // Each item's data is the bare function name, which Post stores and Evaluate passes to
    // Calculate. Only the shown text carries the description.
    for (const TExpFunctions::TInfo& function : TExpFunctions::Functions())
        FcbAction->addItem(function.Name.toString(), function.Name.toString());
    describe();
    // Runs again whenever the interface language changes, so the descriptions switch language
    // without the items being rebuilt.
    TUiTexts::Follow(this, describe);
    // A new expression starts at the first function; a name the table does
    // not know stays as it is: it computes nothing.
    if (const int known = FcbAction->findData(exp.CacuAction); known >= 0) {
        FcbAction->setCurrentIndex(known);
    } else if (!exp.CacuAction.isEmpty()) {
        FcbAction->addItem(exp.CacuAction, exp.CacuAction);
        FcbAction->setCurrentIndex(FcbAction->count() - 1);
    }
    FmemParaA = new QPlainTextEdit(exp.ParaA, this);
    FmemParaA->setObjectName(QStringLiteral("memParaA"));
    FmemParaA->setTabChangesFocus(true);
    // Leaves room for three lines plus padding. For example, a line spacing of 16 gives 16 * 3 +
    // 12 = 60 pixels.
    FmemParaA->setFixedHeight(FmemParaA->fontMetrics().lineSpacing() * 3 + 12);
    FedParaAValue = ReadOnlyLine("edParaAValue", this);
    FedValue = ReadOnlyLine("edValue", this);

    AddRow(QStringLiteral("LabelName"), FedName);
    AddRow(QStringLiteral("LabelAction"), FcbAction);
    AddRow(QStringLiteral("LabelParaA"), FmemParaA);
    auto* insert = new TInsertButtons(u"FmLabelExpEdit", doc, this, InsertColumns);
    insert->SetTarget(FmemParaA);
    AddBelow(FedParaAValue);
    AddBelow(insert);
    AddRow(QStringLiteral("LabelValue"), FedValue);
    Finish();

    // Both connections come after the initial setup, so filling the widgets does not evaluate
    // half-built state. The explicit call then shows the starting values.
    connect(FmemParaA, &QPlainTextEdit::textChanged, this, &TFmLabelExpEdit::Evaluate);
    connect(FcbAction, &QComboBox::currentIndexChanged, this, &TFmLabelExpEdit::Evaluate);
    Evaluate();
    FedName->setFocus();
}

void TFmLabelExpEdit::Evaluate() {
    QString value;
    try {
        // The second argument is false, which gives the value without the GS1 form.
        value = FDoc.GetTextValue(FmemParaA->toPlainText(), false);
    } catch (const EKelvoraError& error) {
        // An argument being typed is often unfinished: say why it gives
        // nothing yet.
        FedParaAValue->setText(error.Message());
        // Clearing the result keeps a stale value from standing next to an error message.
        FedValue->clear();
        return;
    }
    FedParaAValue->setText(value);
    FedValue->setText(TExpFunctions::Calculate(FcbAction->currentData().toString(), value));
}

std::optional<QString> TFmLabelExpEdit::Post() {
    // Starts from the stored expression so fields this form does not edit, such as ParaB, ParaC
    // and Value, are carried over.
    TLabelExp exp = FExp;
    exp.Name = FedName->text();
    exp.CacuAction = FcbAction->currentData().toString();
    exp.ParaA = FmemParaA->toPlainText();
    const TExpRules::TExpSave save = TExpRules::CheckExp(FDoc, exp);
    // A failed check returns its message and leaves FExp as it was.
    if (!save.Ok())
        return save.Error;
    exp.SonExps = save.SonExps;
    FExp = exp;
    return std::nullopt;
}
