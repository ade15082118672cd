/*
 * Asks for a paper name in a modal dialog. The trimmed text is the result, and an empty entry is
 * refused while the dialog stays open. Ask builds the dialog, runs it and reads the name before
 * the dialog goes out of scope.
 */
#include "ui/dialogs/FmPaperName.h"

#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/OkCancelButtons.h"
#include "ui/texts/UiTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr QStringView Section = u"FmPaperName";
}

TFmPaperName::TFmPaperName(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmPaperName"));
    setModal(true);
    LabelName = new QLabel(this);
    LabelName->setObjectName(QStringLiteral("LabelName"));
    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setMinimumWidth(220);
    // With the buddy set, the label's shortcut puts focus in the name field.
    LabelName->setBuddy(EditName);
    auto* row = new QHBoxLayout;
    row->addWidget(LabelName);
    row->addWidget(EditName, 1);
    const auto buttons =
        TOkCancelButtons::Create(this, row, QStringLiteral("btOK"), QStringLiteral("btCancel"));
    btOK = buttons.OK;
    btCancel = buttons.Cancel;
    // Every text is set by UpdateMsg, both now and on each language change.
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmPaperName::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    LabelName->setText(TUiTexts::Text(Section, u"LabelName"));
    btOK->setText(TUiTexts::Text(Section, u"btOK"));
    btCancel->setText(TUiTexts::Text(Section, u"btCancel"));
}

QString TFmPaperName::Name() const {
    return EditName->text().trimmed();
}

void TFmPaperName::accept() {
    // For example, "   " trims to empty and is refused. Focus returns to the field so the user can
    // type straight away.
    if (Name().isEmpty()) {
        TDialogMessages::ShowWarning(this, TUiTexts::Text(Section, u"sMsgNameCannotEmpty"));
        EditName->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<QString> TFmPaperName::Ask(QWidget* parent) {
    TFmPaperName dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog is still alive here, so Name reads the accepted text, trimmed as accept checked
    // it.
    return dialog.Name();
}
