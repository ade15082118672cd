/*
 * Edits one serial-number row in a form dialog. The constructor builds one widget per field from
 * the given fields and lays them out in the base class's rows. The two lists are filled by
 * RelabelLists, which runs again whenever the interface texts change. Post reads every widget into
 * a copy of the stored fields and runs TSNRules::Check on it. Only when Check reports nothing does
 * the copy become FFields, and the two boxes Check may have rewritten are refreshed from it.
 */
#include "ui/dialogs/FmSNEdit.h"

#include "app/GLang.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <algorithm>

namespace {
// Number of end-action choices; stored values are clamped into 0..1.
constexpr int EndActionCount = 2;
// Number of styles; stored values are clamped into 0..4.
constexpr int StyleCount = 5;
// Index of the one style whose character sequence box is enabled.
constexpr int CustomStyle = 4;

// Fills a list box with a translated list, keeping its choice.
void FillList(QComboBox* box, QStringView listName, int count) {
    QStringList names = TGLang::Current().List(u"SNEdit", listName);
    while (names.size() < count)
        names << QString::number(names.size());
    const int current = box->currentIndex();
    box->clear();
    box->addItems(names.mid(0, count));
    box->setCurrentIndex(current);
}
} // namespace

TFmSNEdit::TFmSNEdit(const TSNRules::TFields& fields, bool nameEnabled, QWidget* parent)
    : TDefinitionEdit(QStringLiteral("SNEdit"), QStringLiteral("SNEdit"), parent), FFields(fields) {
    const auto line = [this](const char* name, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    FedName = line("edName", fields.Name);
    FedName->setEnabled(nameEnabled);
    FedName->setMinimumWidth(260);
    FedPrefix = line("edPrefix", fields.Prefix);
    FedSuffix = line("edSuffix", fields.Suffix);
    FedSNLen = line("edSNLen", fields.SNLen);
    // The validator only limits typing to 0..64; the value is still kept as text.
    FedSNLen->setValidator(new QIntValidator(0, 64, FedSNLen));
    FedValueFirst = line("edValueFirst", fields.ValueFirst);
    FedValueStep = line("edValueStep", fields.ValueStep);
    // The step accepts any integer, negative included.
    FedValueStep->setValidator(new QIntValidator(FedValueStep));
    FedValueLast = line("edValueLast", fields.ValueLast);
    FedValueCur = line("edValueCur", fields.ValueCur);
    FcbActionEnd = new QComboBox(this);
    FcbActionEnd->setObjectName(QStringLiteral("cbActionEnd"));
    FckLastJump4 = new QCheckBox(this);
    FckLastJump4->setObjectName(QStringLiteral("ckLastJump4"));
    FckLastJump4->setChecked(fields.LastJump4);
    FcbStyle = new QComboBox(this);
    FcbStyle->setObjectName(QStringLiteral("cbStyle"));
    FedCharsUsed = line("edCharsUsed", fields.CharsUsed);
    // The lists must be filled before the indices are set, since an empty box cannot take an
    // index.
    RelabelLists();
    // An out-of-range stored value is clamped, e.g. ActionEnd 7 shows as 1.
    FcbActionEnd->setCurrentIndex(std::clamp(fields.ActionEnd, 0, EndActionCount - 1));
    FcbStyle->setCurrentIndex(std::clamp(fields.Style, 0, StyleCount - 1));

    AddRow(QStringLiteral("LabelName"), FedName);
    AddRow(QStringLiteral("LabelPrefix"), FedPrefix);
    AddRow(QStringLiteral("LabelSuffix"), FedSuffix);
    AddRow(QStringLiteral("LabelSNLen"), FedSNLen);
    AddRow(QStringLiteral("LabelValueFirst"), FedValueFirst);
    AddRow(QStringLiteral("LabelValueStep"), FedValueStep);
    AddRow(QStringLiteral("LabelValueLast"), FedValueLast);
    AddRow(QStringLiteral("LabelValueCur"), FedValueCur);
    AddRow(QStringLiteral("LabelActionEnd"), FcbActionEnd);
    AddWide(FckLastJump4);
    Caption(FckLastJump4);
    AddRow(QStringLiteral("LabelStyle"), FcbStyle);
    AddRow(QStringLiteral("LabelCharsUsed"), FedCharsUsed);
    Finish();
    TUiTexts::Follow(this, [this] { RelabelLists(); });
    connect(FcbStyle, &QComboBox::currentIndexChanged, this, &TFmSNEdit::StyleChanged);
    // The signal fires only on later changes, so the starting enabled state is set here once.
    StyleChanged();
    (nameEnabled ? FedName : FedPrefix)->setFocus();
}

void TFmSNEdit::RelabelLists() {
    FillList(FcbActionEnd, u"cbActionEnd", EndActionCount);
    FillList(FcbStyle, u"cbStyle", StyleCount);
}

void TFmSNEdit::StyleChanged() {
    FedCharsUsed->setEnabled(FcbStyle->currentIndex() == CustomStyle);
}

std::optional<QString> TFmSNEdit::Post() {
    // Starting from FFields keeps any member this dialog does not set.
    TSNRules::TFields fields = FFields;
    fields.Name = FedName->text();
    fields.Prefix = FedPrefix->text();
    fields.Suffix = FedSuffix->text();
    fields.SNLen = FedSNLen->text();
    fields.ValueFirst = FedValueFirst->text();
    fields.ValueStep = FedValueStep->text();
    fields.ValueLast = FedValueLast->text();
    fields.ValueCur = FedValueCur->text();
    fields.ActionEnd = FcbActionEnd->currentIndex();
    fields.LastJump4 = FckLastJump4->isChecked();
    fields.Style = FcbStyle->currentIndex();
    fields.CharsUsed = FedCharsUsed->text();
    // On a broken rule FFields stays as it was and the message is returned.
    if (std::optional<QString> error = TSNRules::Check(fields))
        return error;
    FFields = fields;
    // What the rules made of the values is what the row now holds.
    FedValueCur->setText(fields.ValueCur);
    FedCharsUsed->setText(fields.CharsUsed);
    return std::nullopt;
}
