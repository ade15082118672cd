/*
 * Edits a copy of one label check: its name, rule, parameter expression, evaluated value and
 * bounds. The expression is evaluated against the document on every edit and shown read-only. Post
 * puts the controls into a copy of the check, lets TExpRules::CheckCheck refuse it, and replaces
 * FCheck only when nothing was refused.
 */
#include "ui/dialogs/FmLabelCheckEdit.h"

#include "content/ExpRules.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"
#include "ui/dialogs/InsertButtons.h"
#include "ui/panels/PanelControls.h"
#include "ui/texts/UiTexts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

TFmLabelCheckEdit::TFmLabelCheckEdit(TLabelPrint& doc, const TLabelCheck& check, QWidget* parent)
    : TDefinitionEdit(QStringLiteral("FmLabelCheckEdit"), QStringLiteral("FmLabelCheckEdit"), parent),
      FDoc(doc), FCheck(check) {
    FedName = new QLineEdit(check.Name, this);
    FedName->setObjectName(QStringLiteral("edName"));
    FedName->setMinimumWidth(420);
    FcbCheckAction = new QComboBox(this);
    FcbCheckAction->setObjectName(QStringLiteral("cbCheckAction"));
    // Each rule with its description in the language read.
    const auto describe = [this] {
        const auto rules = TLabelCheck::Rules();
        // Item i is taken to be rule i, as the loop below adds them in the same order; an unknown
        // rule added later lies past the rules and keeps its bare name.
        for (size_t i = 0; i < rules.size(); ++i)
            FcbCheckAction->setItemText(
                int(i),
                rules[i].Name.toString() + QStringLiteral("  ") +
                    (TPanelControls::ChineseLanguage() ? rules[i].Description : rules[i].DescriptionEnglish)
                        .toString());
    };
    for (const TLabelCheck::TRuleInfo& rule : TLabelCheck::Rules())
        FcbCheckAction->addItem(rule.Name.toString(), rule.Name.toString());
    describe();
    TUiTexts::Follow(this, describe);
    // A new check starts at the first rule; a rule the table does not know
    // stays as it is: it always passes.
    if (const int known = FcbCheckAction->findData(check.CheckAction); known >= 0) {
        FcbCheckAction->setCurrentIndex(known);
    } else if (!check.CheckAction.isEmpty()) {
        FcbCheckAction->addItem(check.CheckAction, check.CheckAction);
        FcbCheckAction->setCurrentIndex(FcbCheckAction->count() - 1);
    }
    FmemParaA = new QPlainTextEdit(check.ParaA, this);
    FmemParaA->setObjectName(QStringLiteral("memParaA"));
    FmemParaA->setTabChangesFocus(true);
    // Three lines of text plus 12 pixels for the frame.
    FmemParaA->setFixedHeight(FmemParaA->fontMetrics().lineSpacing() * 3 + 12);
    FedValue = new QLineEdit(this);
    FedValue->setObjectName(QStringLiteral("edValue"));
    FedValue->setReadOnly(true);
    FedMinV = new QLineEdit(check.MinV, this);
    FedMinV->setObjectName(QStringLiteral("edMinV"));
    FedMaxV = new QLineEdit(check.MaxV, this);
    FedMaxV->setObjectName(QStringLiteral("edMaxV"));

    AddRow(QStringLiteral("LabelName"), FedName);
    AddRow(QStringLiteral("LabelCheckAction"), FcbCheckAction);
    AddRow(QStringLiteral("LabelParaA"), FmemParaA);
    auto* insert = new TInsertButtons(u"FmLabelCheckEdit", doc, this, InsertColumns);
    insert->SetTarget(FmemParaA);
    AddBelow(insert);
    AddRow(QStringLiteral("LabelValue"), FedValue);
    AddRow(QStringLiteral("LabelMinV"), FedMinV);
    AddRow(QStringLiteral("LabelMaxV"), FedMaxV);
    Finish();

    connect(FmemParaA, &QPlainTextEdit::textChanged, this, &TFmLabelCheckEdit::Evaluate);
    // Run once so the value matches the stored expression before any edit.
    Evaluate();
    FedName->setFocus();
}

void TFmLabelCheckEdit::Evaluate() {
    // Only EKelvoraError is caught, and its message takes the value's place; other exceptions
    // leave this method.
    try {
        FedValue->setText(FDoc.GetTextValue(FmemParaA->toPlainText(), false));
    } catch (const EKelvoraError& error) {
        FedValue->setText(error.Message());
    }
}

std::optional<QString> TFmLabelCheckEdit::Post() {
    TLabelCheck check = FCheck;
    check.Name = FedName->text();
    check.CheckAction = FcbCheckAction->currentData().toString();
    check.ParaA = FmemParaA->toPlainText();
    check.MinV = FedMinV->text();
    check.MaxV = FedMaxV->text();
    // A refusal returns its text and leaves FCheck as it was.
    if (const QString refused = TExpRules::CheckCheck(check); !refused.isEmpty())
        return refused;
    // The value is the text last shown, which is the error message when the evaluation threw.
    check.ParaA_Value = FedValue->text();
    FCheck = check;
    return std::nullopt;
}
