/*
 * Builds a one-line prompt whose accept parses the text with ParseDistance and, on success, keeps
 * the number for Distance; a bad entry warns and keeps the dialog open. Ask wraps the whole
 * exchange and gives the distance only after an accepted close.
 */
#include "ui/dialogs/FmInputSpace.h"

#include "platform/NumberFormat.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/OkCancelButtons.h"
#include "ui/texts/UiTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {
constexpr QStringView Section = u"FmInputSpace";
}

TFmInputSpace::TFmInputSpace(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmInputSpace"));
    setModal(true);

    FLabelSpace = new QLabel(this);
    FLabelSpace->setObjectName(QStringLiteral("LabelSpace"));
    FSpace = new QLineEdit(this);
    FSpace->setObjectName(QStringLiteral("edSpace"));
    FSpace->setText(QStringLiteral("0"));
    // The starting 0 is selected, so the first keystroke replaces it.
    FSpace->selectAll();
    FSpace->setMinimumWidth(140);
    FLabelSpace->setBuddy(FSpace);

    auto* row = new QHBoxLayout;
    row->addWidget(FLabelSpace);
    row->addWidget(FSpace, 1);
    const auto buttons =
        TOkCancelButtons::Create(this, row, QStringLiteral("btOK"), QStringLiteral("btCancel"));
    FOK = buttons.OK;
    FCancel = buttons.Cancel;

    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmInputSpace::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    FLabelSpace->setText(TUiTexts::Text(Section, u"LabelSpace"));
    FOK->setText(TUiTexts::Text(Section, u"btOK"));
    FCancel->setText(TUiTexts::Text(Section, u"btCancel"));
}

std::optional<double> TFmInputSpace::ParseDistance(const QString& text) {
    const auto value = TNumberFormat::ParseRealEither(text.trimmed());
    // The bound is on the absolute value: -20 and 10000 pass, while 10000.1 and any text that is
    // not a number give nothing.
    if (!value || std::fabs(*value) > MaxDistanceMm)
        return std::nullopt;
    return value;
}

void TFmInputSpace::accept() {
    const auto distance = ParseDistance(FSpace->text());
    if (!distance) {
        // The dialog stays open with the text ready to be typed over.
        TDialogMessages::ShowWarning(this, TUiTexts::Text(Section, u"sMsgNotNumber"));
        FSpace->setFocus();
        FSpace->selectAll();
        return;
    }
    // Distance is set only here, so before an accepted OK it reads 0.
    FDistance = *distance;
    QDialog::accept();
}

std::optional<double> TFmInputSpace::Ask(QWidget* parent) {
    TFmInputSpace dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Distance();
}
