/*
 * Builds a caption-and-field grid for subclasses. On Finish it adds OK and Cancel, then relabels
 * every caption and button from the section whenever the language changes. A subclass adds its
 * rows and then calls Finish. OK runs accept, which closes the dialog only if Post neither throws
 * nor returns a message.
 */
#include "ui/dialogs/DefinitionEdit.h"

#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/OkCancelButtons.h"
#include "ui/texts/UiTexts.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TDefinitionEdit::TDefinitionEdit(const QString& section, const QString& objectName, QWidget* parent)
    : QDialog(parent), FSection(section), FForm(new QGridLayout) {
    setObjectName(objectName);
    setModal(true);
    // Column 1 holds the fields and takes all extra width.
    FForm->setColumnStretch(1, 1);
}

QLabel* TDefinitionEdit::AddRow(const QString& key, QWidget* field) {
    auto* label = new QLabel(this);
    label->setObjectName(key);
    // The caption is the field's buddy, so its shortcut focuses the field.
    label->setBuddy(field);
    const int row = FForm->rowCount();
    FForm->addWidget(label, row, 0);
    FForm->addWidget(field, row, 1);
    // Kept with its key so UpdateMsg can recaption it in a new language.
    FCaptions.emplace_back(label, key);
    return label;
}

void TDefinitionEdit::AddWide(QWidget* field) {
    FForm->addWidget(field, FForm->rowCount(), 0, 1, 2);
}

void TDefinitionEdit::AddBelow(QWidget* field) {
    FForm->addWidget(field, FForm->rowCount(), 1);
}

void TDefinitionEdit::Caption(QAbstractButton* button) {
    FButtons.push_back(button);
}

void TDefinitionEdit::Finish() {
    const TOkCancelButtons buttons =
        TOkCancelButtons::Create(this, FForm, QStringLiteral("btOK"), QStringLiteral("btCancel"));
    FbtOK = buttons.OK;
    FbtCancel = buttons.Cancel;
    // Joined to the buttons from Caption, so UpdateMsg labels OK and Cancel by their object names
    // too.
    FButtons.push_back(FbtOK);
    FButtons.push_back(FbtCancel);
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TDefinitionEdit::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(FSection, u"Caption"));
    for (const auto& [label, key] : FCaptions)
        label->setText(TUiTexts::Text(FSection, key));
    for (QAbstractButton* button : FButtons)
        button->setText(TUiTexts::Text(FSection, button->objectName()));
}

void TDefinitionEdit::accept() {
    std::optional<QString> refused;
    try {
        refused = Post();
    } catch (...) {
        TDialogMessages::ShowError(this);
        // A throwing Post is reported and the dialog stays open.
        return;
    }
    if (refused) {
        TDialogMessages::ShowWarning(this, *refused);
        return;
    }
    QDialog::accept();
}
