/*
 * Offers twenty fixed data-table fields in a list. When partial read is checked, it also offers a
 * position, an optional length and a from-end switch, which are enabled only then. Token turns the
 * current controls into a field token. accept refuses to close while a partial read has no
 * position, so Choose, which reads Token after an accepted exec, always gets a token from an
 * accepted dialog. Double-clicking a field runs the same accept check. Captions, including the
 * numbered field rows, are rewritten whenever the interface texts change.
 */
#include "ui/dialogs/FmTableFieldSelect.h"

#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/OkCancelButtons.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
constexpr QStringView Section = u"FmTableFieldSelect";

QLineEdit* NumberBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Positions and lengths count characters of a field of at most 100.
    box->setValidator(new QIntValidator(0, 9999, box));
    box->setMaximumWidth(90);
    return box;
}
} // namespace

TFmTableFieldSelect::TFmTableFieldSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmTableFieldSelect"));
    setModal(true);

    FFields = new QListWidget(this);
    FFields->setObjectName(QStringLiteral("lbFields"));
    // Rows start blank; UpdateMsg writes their numbered captions.
    for (int field = 0; field < FieldCount; ++field)
        FFields->addItem(QString());
    // There is a current row from the start, so Token has a field even if the user never clicks
    // one.
    FFields->setCurrentRow(0);
    // All twenty fields at a glance.
    FFields->setMinimumHeight(FFields->sizeHintForRow(0) * FieldCount + 2 * FFields->frameWidth());
    FPartRead = new QCheckBox(this);
    FPartRead->setObjectName(QStringLiteral("ckPartRead"));
    FLabelPos = new QLabel(this);
    FLabelPos->setObjectName(QStringLiteral("LabelPos"));
    FPos = NumberBox(QStringLiteral("edPos"), this);
    FLabelPos->setBuddy(FPos);
    FLabelLen = new QLabel(this);
    FLabelLen->setObjectName(QStringLiteral("LabelLen"));
    FLen = NumberBox(QStringLiteral("edLen"), this);
    FLabelLen->setBuddy(FLen);
    FFromEnd = new QCheckBox(this);
    FFromEnd->setObjectName(QStringLiteral("ckFromEnd"));

    auto* grid = new QGridLayout;
    grid->addWidget(FFields, 0, 0, 5, 1);
    grid->addWidget(FPartRead, 0, 1, 1, 2);
    grid->addWidget(FLabelPos, 1, 1);
    grid->addWidget(FPos, 1, 2);
    grid->addWidget(FLabelLen, 2, 1);
    grid->addWidget(FLen, 2, 2);
    grid->addWidget(FFromEnd, 3, 1, 1, 2);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(0, 1);
    grid->setHorizontalSpacing(10);
    const auto buttons =
        TOkCancelButtons::Create(this, grid, QStringLiteral("btOK"), QStringLiteral("btCancel"));
    FOK = buttons.OK;
    FCancel = buttons.Cancel;
    connect(FFields, &QListWidget::itemDoubleClicked, this, &TFmTableFieldSelect::accept);
    connect(FPartRead, &QCheckBox::toggled, this, &TFmTableFieldSelect::ShowPartRead);
    // Runs once so the part-read controls start disabled, matching the unchecked box.
    ShowPartRead();

    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmTableFieldSelect::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    for (int row = 0; row < FFields->count(); ++row)
        FFields->item(row)->setText(TUiTexts::Text(Section, u"sFieldName") + QString::number(row + 1));
    FPartRead->setText(TUiTexts::Text(Section, u"ckPartRead"));
    FLabelPos->setText(TUiTexts::Text(Section, u"LabelPos"));
    FLabelLen->setText(TUiTexts::Text(Section, u"LabelLen"));
    FFromEnd->setText(TUiTexts::Text(Section, u"ckFromEnd"));
    FOK->setText(TUiTexts::Text(Section, u"btOK"));
    FCancel->setText(TUiTexts::Text(Section, u"btCancel"));
}

void TFmTableFieldSelect::ShowPartRead() {
    const bool part = FPartRead->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(FLabelPos), static_cast<QWidget*>(FPos), static_cast<QWidget*>(FLabelLen),
          static_cast<QWidget*>(FLen), static_cast<QWidget*>(FFromEnd)})
        control->setEnabled(part);
}

std::optional<QString> TFmTableFieldSelect::Token() const {
    // With no current row (-1), the first field is taken. Row 2 gives Field3.
    QString content = QStringLiteral("Field") + QString::number(std::max(FFields->currentRow(), 0) + 1);
    if (FPartRead->isChecked()) {
        const QString position = FPos->text().trimmed();
        if (position.isEmpty())
            return std::nullopt;
        // A from-end read puts B before the position. Field3 from the end at 2 with length 4 gives
        // [#(Field3,B,2,4)#]. Without from-end and without a length it gives [#(Field3,2)#].
        content += FFromEnd->isChecked() ? QStringLiteral(",B,") : QStringLiteral(",");
        content += position;
        const QString length = FLen->text().trimmed();
        // The length is optional; without it the token ends at the position.
        if (!length.isEmpty())
            content += u',' + length;
    }
    return QStringLiteral("[#(") + content + QStringLiteral(")#]");
}

void TFmTableFieldSelect::accept() {
    // Token is empty only for a partial read without a position, which is the case this warning
    // covers.
    if (!Token()) {
        // The dialog stays open for the position to be typed.
        TDialogMessages::ShowWarning(this, TUiTexts::Text(Section, u"sMsgFromCannot0"));
        FPos->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<QString> TFmTableFieldSelect::Choose(QWidget* parent) {
    TFmTableFieldSelect dialog(parent);
    // Cancel gives nothing, even when the controls would make a token.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Token();
}
