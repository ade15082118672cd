/*
 * Edits a label's search-and-print settings in a modal dialog: the table, the search field, the
 * copies, and the serial scanner's port and speed. The constructor fills the controls from the
 * settings, lays them out with captions named after their text keys and connects the buttons.
 * accept writes every control back and then closes with OK. UpdateMsg, run on language changes,
 * relabels the captions, the two table entries and the explanation panel and then resizes the
 * dialog to fit. SelectField fills the field box from the picker that matches the chosen table.
 */
#include "ui/dialogs/FmSearchSet.h"

#include "app/GLang.h"
#include "model/LabelSearchSet.h"
#include "platform/FileLimits.h"
#include "platform/SerialScanner.h"
#include "ui/dialogs/ButtonRow.h"
#include "ui/dialogs/FmFieldSelect.h"
#include "ui/dialogs/FmSqlFieldSelect.h"
#include "ui/dialogs/InsertButtons.h"
#include "ui/dialogs/NamedControl.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr QStringView Section = u"FmSearchSet";

// The list's index of a stored code, or the first entry for a code it does
// not offer.
int IndexOf(int code, int count) {
    return code >= 0 && code < count ? code : 0;
}
} // namespace

TFmSearchSet::TFmSearchSet(TLabelSearchSet& settings, const TLabelPrint& label, QWidget* parent)
    : QDialog(parent), FSettings(settings), FLabel(label) {
    setObjectName(QStringLiteral("FmSearchSet"));
    setModal(true);
    FcbTable = NewNamed<QComboBox>(this, "cbTable");
    // Two blank table entries whose texts come from UpdateMsg; SelectField tells them apart by
    // index 1.
    for (int i = 0; i < 2; ++i)
        FcbTable->addItem(QString());
    FedField = NewNamed<QLineEdit>(this, "edField");
    FbtSelectField = NewNamed<QPushButton>(this, "ActionSelectField");
    FbtSelectField->setAutoDefault(false);
    FedCopies = NewNamed<QSpinBox>(this, "edCopies");
    // Copies range from 1 up to TFileLimits::Records.
    FedCopies->setRange(1, TFileLimits::Records);
    FckEnableCom = NewNamed<QCheckBox>(this, "ckEnableCom");
    FcbPort = NewNamed<QComboBox>(this, "cbPort");
    FcbPort->addItems(TSerialScanner::PortNames());
    FcbBaud = NewNamed<QComboBox>(this, "cbBaud");
    FcbBaud->addItems(TSerialScanner::Speeds());
    FlbExplain = NewNamed<QLabel>(this, "lbExplain");
    FlbExplain->setFrameShape(QFrame::StyledPanel);
    FlbExplain->setMargin(8);

    FcbTable->setCurrentIndex(IndexOf(settings.TableIndex, FcbTable->count()));
    FedField->setText(settings.FieldName);
    FedCopies->setValue(settings.RepeatCnt);
    // EnableCom is kept as an integer; only 1 counts as checked, and accept writes back 1 or 0.
    FckEnableCom->setChecked(settings.EnableCom == 1);
    // A stored port or speed index outside the current list shows the first entry.
    FcbPort->setCurrentIndex(IndexOf(settings.ComPort, FcbPort->count()));
    FcbBaud->setCurrentIndex(IndexOf(settings.ComBaud, FcbBaud->count()));

    auto* form = new QGridLayout;
    // Each caption is named after its key so UpdateMsg can find it again with findChild.
    const auto addRow = [this, form](const char* key, QWidget* field, int row) {
        auto* caption = NewNamed<QLabel>(this, key);
        caption->setBuddy(field);
        form->addWidget(caption, row, 0);
        form->addWidget(field, row, 1);
    };
    addRow("DataTable", FcbTable, 0);
    addRow("SearchField", FedField, 1);
    form->addWidget(FbtSelectField, 1, 2);
    addRow("Copies", FedCopies, 2);
    form->addWidget(FckEnableCom, 3, 1, 1, 2);
    addRow("SerialPort", FcbPort, 4);
    addRow("Baud", FcbBaud, 5);
    form->setColumnStretch(1, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    FActions = TButtonRow::Add(this, actions, {"ActionSave", "ActionCancel"});
    // Save is the default button, so Return saves; the select button has auto-default off so it
    // does not take Return when focused.
    FActions[0]->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(FlbExplain);
    layout->addStretch();
    layout->addLayout(actions);

    connect(FbtSelectField, &QPushButton::clicked, this, &TFmSearchSet::SelectField);
    connect(FActions[0], &QPushButton::clicked, this, &TFmSearchSet::accept);
    connect(FActions[1], &QPushButton::clicked, this, &TFmSearchSet::reject);
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmSearchSet::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    for (const char* key : {"DataTable", "SearchField", "Copies", "SerialPort", "Baud"})
        findChild<QLabel*>(QString::fromLatin1(key))
            ->setText(TUiTexts::Text(Section, QString::fromLatin1(key)));
    FbtSelectField->setText(TUiTexts::Text(Section, u"ActionSelectField"));
    FckEnableCom->setText(TUiTexts::Text(Section, u"EnableCom"));
    TButtonRow::Relabel(Section, FActions);
    const QStringList tables = TGLang::Current().List(Section, u"TableItem");
    // Only as many entries as both lists share are relabelled.
    for (int i = 0; i < FcbTable->count() && i < tables.size(); ++i)
        FcbTable->setItemText(i, tables[i]);
    // The explanation panel shows the section's list under an empty key, one entry per line.
    FlbExplain->setText(TGLang::Current().List(Section, {}).join(u'\n'));
    // Resizes the dialog to fit the new language's texts.
    adjustSize();
}

void TFmSearchSet::SelectField() {
    // Table index 1 opens the picker on the label's SQL columns; any other index opens the data
    // field picker. An empty result leaves the field box unchanged.
    const std::optional<QString> field =
        FcbTable->currentIndex() == 1 ? TFmSqlFieldSelect::Choose(TInsertButtons::SqlFields(FLabel), this)
                                      : TFmFieldSelect::Choose(this);
    if (field)
        FedField->setText(*field);
}

void TFmSearchSet::accept() {
    FSettings.TableIndex = FcbTable->currentIndex();
    // Surrounding spaces are trimmed before the name is stored.
    FSettings.FieldName = FedField->text().trimmed();
    FSettings.RepeatCnt = FedCopies->value();
    FSettings.EnableCom = FckEnableCom->isChecked() ? 1 : 0;
    // Port and speed are stored as list indices, not as their texts.
    FSettings.ComPort = FcbPort->currentIndex();
    FSettings.ComBaud = FcbBaud->currentIndex();
    QDialog::accept();
}
