/*
 * Saves the label as a JPEG picture with an optional border of a chosen width and colour. The
 * constructor builds the width spin box, a colour swatch button, and the OK and Cancel buttons.
 * Pressing OK runs accept, which asks for a file name and writes through TLabelExport. It closes
 * with Accepted only after the write succeeds and the completion message has been shown.
 */
#include "ui/dialogs/FmSaveToPic.h"

#include "app/GLang.h"
#include "print/LabelExport.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/OkCancelButtons.h"
#include "ui/texts/UiTexts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr QStringView Section = u"FmSaveToPic";

// The completion message is Chinese in a Chinese interface and English in
// every other, unless the language file words it.
QString CompletionText(QStringView key, const QString& english) {
    const TGLang& lang = TGLang::Current();
    // In an interface using either of these two language IDs the text comes from the language file
    // alone. Every other language falls back to the English given here.
    const bool chinese = lang.langID == 2052 || lang.langID == 1028;
    return chinese ? lang.Text(Section, key) : lang.Text(Section, key, english);
}
} // namespace

TFmSaveToPic::TFmSaveToPic(TLabelPrint* label, double zoom, QWidget* parent)
    : QDialog(parent), FLabel(label), FZoom(zoom > 0 ? zoom : 1.0) {
    setObjectName(QStringLiteral("FmSaveToPic"));
    setModal(true);

    FBorderWidthLabel = new QLabel(this);
    FBorderWidthLabel->setObjectName(QStringLiteral("BorderWidth"));
    FBorderWidth = new QSpinBox(this);
    FBorderWidth->setObjectName(QStringLiteral("edBorderWidth"));
    // Border width runs from 0 up to MaxBorderWidth pixels.
    FBorderWidth->setRange(0, MaxBorderWidth);
    FBorderWidth->setMinimumWidth(90);
    FBorderWidthLabel->setBuddy(FBorderWidth);
    FBorderColorLabel = new QLabel(this);
    FBorderColorLabel->setObjectName(QStringLiteral("BorderColor"));
    FColorSwatch = new QPushButton(this);
    FColorSwatch->setObjectName(QStringLiteral("pnBorderColor"));
    FColorSwatch->setMinimumSize(90, 24);
    FBorderColorLabel->setBuddy(FColorSwatch);
    connect(FColorSwatch, &QPushButton::clicked, this, &TFmSaveToPic::ChooseColor);

    auto* grid = new QGridLayout;
    grid->addWidget(FBorderWidthLabel, 0, 0);
    grid->addWidget(FBorderWidth, 0, 1);
    grid->addWidget(FBorderColorLabel, 1, 0);
    grid->addWidget(FColorSwatch, 1, 1);
    const auto buttons =
        TOkCancelButtons::Create(this, grid, QStringLiteral("btOK"), QStringLiteral("btCancel"));
    FOK = buttons.OK;
    FCancel = buttons.Cancel;

    // The border colour starts as the palette's button colour.
    SetBorderColor(palette().color(QPalette::Button));
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmSaveToPic::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    FBorderWidthLabel->setText(TUiTexts::Text(Section, u"BorderWidth"));
    FBorderColorLabel->setText(TUiTexts::Text(Section, u"BorderColor"));
    FOK->setText(TUiTexts::Text(Section, u"btOK"));
    FCancel->setText(TUiTexts::Text(Section, u"btCancel"));
}

int TFmSaveToPic::BorderWidth() const {
    return FBorderWidth->value();
}

void TFmSaveToPic::SetBorderColor(const QColor& color) {
    FBorderColor = color;
    // The swatch paints the colour through a style sheet using its #RRGGBB name.
    FColorSwatch->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }").arg(color.name()));
}

void TFmSaveToPic::ChooseColor() {
    const QColor color = QColorDialog::getColor(FBorderColor, this, FBorderColorLabel->text());
    // A cancelled colour dialog returns an invalid colour, which keeps the old one.
    if (color.isValid())
        SetBorderColor(color);
}

void TFmSaveToPic::accept() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SavePictureDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("JPEG Image File (*.jpg)"));
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    // Cancelling the file dialog also closes this dialog, as Rejected.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        reject();
        return;
    }
    // On failure the dialog stays open for another try; the error is already shown.
    if (!SavePicture(dialog.selectedFiles().constFirst()))
        return;
    TDialogMessages::ShowInformation(this, CompletionText(u"sMsgSaveTitle", QStringLiteral("Save as image")),
                                     CompletionText(u"sMsgSaveComplete", QStringLiteral("Save Complete")));
    QDialog::accept();
}

bool TFmSaveToPic::SavePicture(const QString& fileName) {
    // With no label nothing is written and the dialog stays open.
    if (!FLabel)
        return false;
    try {
        TLabelExport::SaveToJpeg(*FLabel, fileName, BorderWidth(), FBorderColor, FZoom);
        return true;
    } catch (...) {
        TDialogMessages::ShowError(this);
        return false;
    }
}
