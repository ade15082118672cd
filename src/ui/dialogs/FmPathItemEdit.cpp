/*
 * A small dialog for one label-file entry: a short name and a file path. In Edit mode the name
 * field is read-only, so only the path can change. Item returns both fields exactly as they are,
 * without trimming or checks. The "..." button fills the path from a file chooser. Every text is
 * looked up under the TFmPathItemEdit section, and UpdateMsg is registered with TUiTexts::Follow.
 */
#include "ui/dialogs/FmPathItemEdit.h"

#include "ui/dialogs/OkCancelButtons.h"
#include "ui/texts/UiTexts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFmPathItemEdit::TFmPathItemEdit(TMode mode, const TPathItem& item, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFmPathItemEdit"));
    FLabelName = new QLabel(this);
    FLabelName->setObjectName(QStringLiteral("LabelName"));
    FLabelPath = new QLabel(this);
    FLabelPath->setObjectName(QStringLiteral("LabelPath"));
    FedName = new QLineEdit(item.Name, this);
    FedName->setObjectName(QStringLiteral("edName"));
    FedName->setReadOnly(mode == TMode::Edit);
    FedPath = new QLineEdit(item.Path, this);
    FedPath->setObjectName(QStringLiteral("edPath"));
    FedPath->setMinimumWidth(360);
    FbtSelectFile = new QPushButton(QStringLiteral("..."), this);
    FbtSelectFile->setObjectName(QStringLiteral("btSelectFile"));
    FbtSelectFile->setAutoDefault(false);
    // The button is sized to its "..." text plus 24 pixels, so it stays narrow next to the path
    // field.
    FbtSelectFile->setFixedWidth(FbtSelectFile->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);

    auto* fields = new QGridLayout;
    fields->addWidget(FLabelName, 0, 0);
    fields->addWidget(FedName, 0, 1, 1, 2);
    fields->addWidget(FLabelPath, 1, 0);
    fields->addWidget(FedPath, 1, 1);
    fields->addWidget(FbtSelectFile, 1, 2);
    const TOkCancelButtons buttons =
        TOkCancelButtons::Create(this, fields, QStringLiteral("btOK"), QStringLiteral("btCancel"));
    FbtOK = buttons.OK;
    FbtCancel = buttons.Cancel;

    connect(FbtSelectFile, &QPushButton::clicked, this, &TFmPathItemEdit::SelectFile);
    // UpdateMsg writes to FbtOK and FbtCancel, so it is registered only after the buttons above
    // have been created.
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmPathItemEdit::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(u"TFmPathItemEdit", u"Caption"));
    FLabelName->setText(TUiTexts::Text(u"TFmPathItemEdit", u"LabelName"));
    FLabelPath->setText(TUiTexts::Text(u"TFmPathItemEdit", u"LabelPath"));
    FbtOK->setText(TUiTexts::Text(u"TFmPathItemEdit", u"btOK"));
    FbtCancel->setText(TUiTexts::Text(u"TFmPathItemEdit", u"btCancel"));
}

TPathItem TFmPathItemEdit::Item() const {
    return {FedName->text(), FedPath->text()};
}

void TFmPathItemEdit::SelectFile() {
    // The filter text is the translated caption followed directly by "(*.mpt)", so the chooser
    // lists only .mpt files.
    const QString filter = TUiTexts::Text(u"TFmPathItemEdit", u"sMsgLabelFile") + QStringLiteral("(*.mpt)");
    const QString fileName =
        QFileDialog::getOpenFileName(this, windowTitle(), QFileInfo(FedPath->text()).absolutePath(), filter);
    // Cancelling the chooser returns an empty name, which leaves the path field unchanged.
    if (!fileName.isEmpty())
        FedPath->setText(fileName);
}
