/*
 * Builds the settings dialog around one check box loaded from the stored option and relabels it
 * whenever the interface texts change. On OK it writes the option before closing. A failed write
 * puts the old value back and keeps the dialog open. ShareDataChanged is emitted only when the
 * write succeeded and the value really changed.
 */
#include "ui/dialogs/FmSetting.h"

#include "app/GSet.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/OkCancelButtons.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TFmSetting::TFmSetting(TGSET& settings, QWidget* parent) : QDialog(parent), FSettings(settings) {
    setObjectName(QStringLiteral("FmSetting"));
    FckShareData = new QCheckBox(this);
    FckShareData->setObjectName(QStringLiteral("ckShareData"));
    FckShareData->setChecked(FSettings.ShareData);
    // Room for the title bar's caption beside its buttons.
    FckShareData->setMinimumWidth(280);
    auto* content = new QVBoxLayout;
    content->addWidget(FckShareData);
    const TOkCancelButtons buttons =
        TOkCancelButtons::Create(this, content, QStringLiteral("btOK"), QStringLiteral("btCancel"));
    FbtOK = buttons.OK;
    FbtCancel = buttons.Cancel;
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmSetting::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(u"FmSetting", u"Caption"));
    FckShareData->setText(TUiTexts::Text(u"FmSetting", u"ckShareData"));
    FbtOK->setText(TUiTexts::Text(u"FmSetting", u"btOK"));
    FbtCancel->setText(TUiTexts::Text(u"FmSetting", u"btCancel"));
}

void TFmSetting::accept() {
    // Kept so a failed write can be undone and so the signal fires only on a real change.
    const bool before = FSettings.ShareData;
    FSettings.ShareData = FckShareData->isChecked();
    try {
        FSettings.WriteSetting();
    } catch (...) {
        // Memory must match the file again, since the file kept the old value.
        FSettings.ShareData = before;
        TDialogMessages::ShowError(this);
        return;
    }
    // The dialog is accepted before the signal goes out.
    QDialog::accept();
    if (FSettings.ShareData != before)
        emit ShareDataChanged(FSettings.ShareData);
}
