/*
 * Asks for the number of records and copies in a modal dialog with two spin boxes, a box that
 * hides the copies row, and OK and Cancel. The hide option starts from the application settings
 * and is written back to disk each time it is toggled. done reads both spin boxes whatever the
 * result, so PrintCount and RepeatCount hold values after Cancel as well.
 */
#include "ui/dialogs/FmPrintCountData.h"

#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/OkCancelButtons.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr QStringView Section = u"FmPrintCountData";

QSpinBox* CountBox(const QString& name, int maximum, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range starts at 1, so neither count can be zero.
    box->setRange(1, maximum);
    box->setValue(1);
    box->setMinimumWidth(120);
    return box;
}
} // namespace

TFmPrintCountData::TFmPrintCountData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmPrintCountData"));
    setModal(true);

    FPrintCountLabel = new QLabel(this);
    FPrintCountLabel->setObjectName(QStringLiteral("PrintCount"));
    FPrintCount = CountBox(QStringLiteral("edPrintCount"), MaxPrintCount, this);
    FPrintCountLabel->setBuddy(FPrintCount);
    FRepeatCountLabel = new QLabel(this);
    FRepeatCountLabel->setObjectName(QStringLiteral("RepeatCount"));
    FRepeatCount = CountBox(QStringLiteral("edRepeatCount"), MaxRepeatCount, this);
    FRepeatCountLabel->setBuddy(FRepeatCount);
    // Nothing reads this box: it is shown as the dialog always showed it.
    FPrintAll = new QCheckBox(this);
    FPrintAll->setObjectName(QStringLiteral("PrintAll"));
    FHideRepeatCnt = new QCheckBox(this);
    FHideRepeatCnt->setObjectName(QStringLiteral("ckHideRepeatCnt"));

    auto* grid = new QGridLayout;
    grid->addWidget(FPrintCountLabel, 0, 0);
    grid->addWidget(FPrintCount, 0, 1);
    grid->addWidget(FPrintAll, 0, 2);
    grid->addWidget(FRepeatCountLabel, 1, 0);
    grid->addWidget(FRepeatCount, 1, 1);
    grid->addWidget(FHideRepeatCnt, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    const auto buttons = TOkCancelButtons::Create(this, grid, QStringLiteral("OK"), QStringLiteral("Cancel"));
    FOK = buttons.OK;
    FCancel = buttons.Cancel;

    const TGSET* settings = TKelvoraApp::GSet();
    // Without settings the hide box starts unchecked and the copies row shows.
    const bool hidden = settings && settings->HideRepeatCnt;
    FHideRepeatCnt->setChecked(hidden);
    ShowRepeat(!hidden);
    // Connected after setChecked, so the starting state writes nothing to disk.
    connect(FHideRepeatCnt, &QCheckBox::toggled, this, &TFmPrintCountData::HideRepeatToggled);

    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmPrintCountData::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    FPrintCountLabel->setText(TUiTexts::Text(Section, u"PrintCount"));
    FRepeatCountLabel->setText(TUiTexts::Text(Section, u"RepeatCount"));
    FPrintAll->setText(TUiTexts::Text(Section, u"PrintAll"));
    FHideRepeatCnt->setText(TUiTexts::Text(Section, u"ckHideRepeatCnt"));
    FOK->setText(TUiTexts::Text(Section, u"OK"));
    FCancel->setText(TUiTexts::Text(Section, u"Cancel"));
}

void TFmPrintCountData::SetRepeatEnabled(bool enabled) {
    FRepeatCount->setEnabled(enabled);
}

void TFmPrintCountData::ShowRepeat(bool visible) {
    FRepeatCountLabel->setVisible(visible);
    FRepeatCount->setVisible(visible);
}

void TFmPrintCountData::HideRepeatToggled(bool hidden) {
    // The row is shown or hidden even when there are no settings to store the choice.
    ShowRepeat(!hidden);
    TGSET* settings = TKelvoraApp::GSet();
    if (!settings)
        return;
    settings->HideRepeatCnt = hidden;
    try {
        settings->WriteSetting();
    } catch (...) {
        // A failed write is reported; the check box and the stored value keep the new state.
        TDialogMessages::ShowError(this);
    }
}

void TFmPrintCountData::done(int result) {
    // A number still being typed counts; one below the minimum falls back
    // to the last value the box accepted.
    FPrintCount->interpretText();
    FRepeatCount->interpretText();
    // The values are read for Accepted and Rejected alike.
    FPrintCountResult = FPrintCount->value();
    FRepeatCountResult = FRepeatCount->value();
    QDialog::done(result);
}
