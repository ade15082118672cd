#include "ui/dialogs/FmSetting.h"

#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFmSetting::TFmSetting(TGSET& settings, QWidget* parent) : QDialog(parent), FSettings(settings) {
    setObjectName(QStringLiteral("FmSetting"));
    FckShareData = new QCheckBox(this);
    FckShareData->setObjectName(QStringLiteral("ckShareData"));
    FckShareData->setChecked(FSettings.ShareData);
    FbtOK = new QPushButton(this);
    FbtOK->setObjectName(QStringLiteral("btOK"));
    FbtOK->setDefault(true);
    FbtCancel = new QPushButton(this);
    FbtCancel->setObjectName(QStringLiteral("btCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FbtOK);
    buttons->addWidget(FbtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FckShareData);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(FbtOK, &QPushButton::clicked, this, &TFmSetting::accept);
    connect(FbtCancel, &QPushButton::clicked, this, &TFmSetting::reject);
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmSetting::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(u"FmSetting", u"Caption"));
    FckShareData->setText(TUiTexts::Text(u"FmSetting", u"ckShareData"));
    FbtOK->setText(TUiTexts::Text(u"FmSetting", u"btOK"));
    FbtCancel->setText(TUiTexts::Text(u"FmSetting", u"btCancel"));
}

void TFmSetting::accept() {
    const bool before = FSettings.ShareData;
    FSettings.ShareData = FckShareData->isChecked();
    try {
        FSettings.WriteSetting();
    } catch (...) {
        FSettings.ShareData = before;
        TKelvoraApp::HandleException();
        return;
    }
    QDialog::accept();
    if (FSettings.ShareData != before)
        emit ShareDataChanged(FSettings.ShareData);
}
