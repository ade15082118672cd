/*
 * Edits one mapping of a print-record column. A combo box offers the fixed target columns,
 * alongside a caption line and a multi-line content box. A read-only line shows the content's
 * evaluated value, refreshed on every keystroke. Post refuses an empty target and otherwise stores
 * the three values into FItem, with the content truncated.
 */
#include "ui/dialogs/FmSaveItemEdit.h"

#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"
#include "ui/dialogs/InsertButtons.h"
#include "ui/texts/UiTexts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// Yields 28 names: SN_200, FIELD_50_01..20, FIELD_200_01..05, FIELD_500_01 and 02. Each number is
// zero-padded to two digits, e.g. 7 gives FIELD_50_07.
QStringList TFmSaveItemEdit::Targets() {
    QStringList targets{QStringLiteral("SN_200")};
    for (int i = 1; i <= 20; ++i)
        targets << QStringLiteral("FIELD_50_%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 5; ++i)
        targets << QStringLiteral("FIELD_200_%1").arg(i, 2, 10, QLatin1Char('0'));
    targets << QStringLiteral("FIELD_500_01") << QStringLiteral("FIELD_500_02");
    return targets;
}

TFmSaveItemEdit::TFmSaveItemEdit(TLabelPrint& doc, const TLabelSaveItem& item, QWidget* parent)
    : TDefinitionEdit(QStringLiteral("FmSaveItemEdit"), QStringLiteral("FmSaveItemEdit"), parent), FDoc(doc),
      FItem(item) {
    FcbFieldName = new QComboBox(this);
    FcbFieldName->setObjectName(QStringLiteral("cbFieldName"));
    FcbFieldName->addItems(Targets());
    // A new mapping starts without a column; a column the list does not
    // offer, from a file written elsewhere, is shown as it is.
    if (!item.FieldName.isEmpty() && FcbFieldName->findText(item.FieldName) < 0)
        FcbFieldName->addItem(item.FieldName);
    // No offered name is empty, so a new mapping finds -1 and starts with no selection.
    FcbFieldName->setCurrentIndex(FcbFieldName->findText(item.FieldName));
    FedCaption = new QLineEdit(item.Caption, this);
    FedCaption->setObjectName(QStringLiteral("edCaption"));
    FedCaption->setMaxLength(CaptionLength);
    FmemText = new QPlainTextEdit(item.Text, this);
    FmemText->setObjectName(QStringLiteral("memText"));
    FmemText->setTabChangesFocus(true);
    FmemText->setMinimumWidth(460);
    // Tall enough for four lines plus 12 pixels of frame.
    FmemText->setFixedHeight(FmemText->fontMetrics().lineSpacing() * 4 + 12);
    FedValue = new QLineEdit(this);
    FedValue->setObjectName(QStringLiteral("edValue"));
    FedValue->setReadOnly(true);

    AddRow(QStringLiteral("LabelFieldName"), FcbFieldName);
    AddRow(QStringLiteral("LabelCaption"), FedCaption);
    AddRow(QStringLiteral("LabelText"), FmemText);
    AddBelow(FedValue);
    // The insert buttons write into the content box, laid out in 5 columns.
    auto* insert = new TInsertButtons(u"FmSaveItemEdit", doc, this, InsertColumns);
    insert->SetTarget(FmemText);
    AddBelow(insert);
    Finish();

    connect(FmemText, &QPlainTextEdit::textChanged, this, &TFmSaveItemEdit::Evaluate);
    // Shows the starting content's value before any edit.
    Evaluate();
    FcbFieldName->setFocus();
}

void TFmSaveItemEdit::Evaluate() {
    try {
        // The document evaluates the text; an error thrown while typing becomes the shown value.
        FedValue->setText(FDoc.GetTextValue(FmemText->toPlainText(), false));
    } catch (const EKelvoraError& error) {
        // A text being typed is often unfinished: say why it gives nothing yet.
        FedValue->setText(error.Message());
    }
}

std::optional<QString> TFmSaveItemEdit::Post() {
    const QString fieldName = FcbFieldName->currentText();
    if (fieldName.isEmpty())
        return TUiTexts::Text(u"FmSaveItems", u"sMsgFieldNameCannotEmpty");
    FItem.FieldName = fieldName;
    FItem.Caption = FedCaption->text();
    // The box itself has no limit; only the stored text is cut to 300 characters.
    FItem.Text = FmemText->toPlainText().left(TextLength);
    return std::nullopt;
}
