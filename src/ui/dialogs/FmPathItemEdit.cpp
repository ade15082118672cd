#include "ui/dialogs/FmPathItemEdit.h"

#include "ui/texts/UiTexts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    FbtSelectFile->setFixedWidth(FbtSelectFile->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    FbtOK = new QPushButton(this);
    FbtOK->setObjectName(QStringLiteral("btOK"));
    FbtOK->setDefault(true);
    FbtCancel = new QPushButton(this);
    FbtCancel->setObjectName(QStringLiteral("btCancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(FLabelName, 0, 0);
    fields->addWidget(FedName, 0, 1, 1, 2);
    fields->addWidget(FLabelPath, 1, 0);
    fields->addWidget(FedPath, 1, 1);
    fields->addWidget(FbtSelectFile, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FbtOK);
    buttons->addWidget(FbtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(FbtSelectFile, &QPushButton::clicked, this, &TFmPathItemEdit::SelectFile);
    connect(FbtOK, &QPushButton::clicked, this, &TFmPathItemEdit::accept);
    connect(FbtCancel, &QPushButton::clicked, this, &TFmPathItemEdit::reject);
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
    const QString filter = TUiTexts::Text(u"TFmPathItemEdit", u"sMsgLabelFile") + QStringLiteral("(*.mpt)");
    const QString fileName =
        QFileDialog::getOpenFileName(this, windowTitle(), QFileInfo(FedPath->text()).absolutePath(), filter);
    if (!fileName.isEmpty())
        FedPath->setText(fileName);
}
