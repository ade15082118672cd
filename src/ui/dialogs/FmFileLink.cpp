/*
 * Builds a two-button dialog whose handlers both go through Run, which calls the link or unlink
 * step on a fresh TFileAssociation and reports the outcome.
 */
#include "ui/dialogs/FmFileLink.h"

#include "app/FileAssociation.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/texts/UiTexts.h"

#include <QPushButton>
#include <QVBoxLayout>

TFmFileLink::TFmFileLink(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmFileLink"));
    FbtLink = new QPushButton(this);
    FbtLink->setObjectName(QStringLiteral("btLink"));
    FbtUnLink = new QPushButton(this);
    FbtUnLink->setObjectName(QStringLiteral("btUnLink"));
    // Neither button takes Enter by default, and both get the same minimum height.
    for (QPushButton* button : {FbtLink, FbtUnLink}) {
        button->setAutoDefault(false);
        button->setMinimumHeight(36);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FbtLink);
    layout->addWidget(FbtUnLink);
    // The window keeps the size the two buttons need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FbtLink, &QPushButton::clicked, this, &TFmFileLink::Link);
    connect(FbtUnLink, &QPushButton::clicked, this, &TFmFileLink::UnLink);
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmFileLink::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(u"FmFileLink", u"Caption"));
    FbtLink->setText(TUiTexts::Text(u"FmFileLink", u"btLink"));
    FbtUnLink->setText(TUiTexts::Text(u"FmFileLink", u"btUnLink"));
}

void TFmFileLink::Link() {
    Run(&TFileAssociation::Link, u"sMsgLinkComplete");
}

void TFmFileLink::UnLink() {
    Run(&TFileAssociation::Unlink, u"sMsgUnLinkComplete");
}

// Any exception from the step ends here with the error message and no completion box; only a step
// that returns reports it is done, captioned with the window title.
void TFmFileLink::Run(void (TFileAssociation::*step)() const, QStringView doneKey) {
    try {
        (TFileAssociation().*step)();
    } catch (...) {
        TDialogMessages::ShowError(this);
        return;
    }
    TDialogMessages::ShowInformation(this, windowTitle(), TUiTexts::Text(u"FmFileLink", doneKey));
}
