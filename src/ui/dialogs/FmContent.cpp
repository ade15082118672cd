/*
 * Edits an item's text in a plain editor beside token insert buttons, and below them shows,
 * read-only, the value the document computes from that text, recomputed on each edit. Control
 * characters in that value appear as their Unicode pictures, and a failed evaluation shows its
 * message instead. OK refuses an empty text and writes a changed text with one saved state; Edit
 * reports whether anything changed.
 */
#include "ui/dialogs/FmContent.h"

#include "model/LabelItem.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/InsertButtons.h"
#include "ui/texts/UiTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr QStringView Section = u"FmContent";

// Control characters that a value holds (a group separator, a tab) are shown
// by their pictures, so the panel shows that they are there.
QString Visible(QString value) {
    // Each character below 0x20 except the newline moves to the Control Pictures block at 0x2400
    // plus its code, so a tab (0x09) becomes U+2409; DEL (0x7F) has its picture at U+2421.
    for (QChar& c : value)
        if (c.unicode() < 0x20 && c != u'\n')
            c = QChar(char16_t(0x2400 + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(char16_t(0x2421));
    return value;
}
} // namespace

TFmContent::TFmContent(TLabelPrint& doc, TLabelItem& item, QWidget* parent)
    : QDialog(parent), FDoc(doc), FItem(item) {
    setObjectName(QStringLiteral("FmContent"));
    setModal(true);

    FEditor = new QPlainTextEdit(this);
    FEditor->setObjectName(QStringLiteral("memContent"));
    // A tab is content: it does not move the focus.
    FEditor->setTabChangesFocus(false);
    FEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    FButtons = new TInsertButtons(Section, doc, this, 1);
    FButtons->SetTarget(FEditor);
    FLabelValue = new QLabel(this);
    FLabelValue->setObjectName(QStringLiteral("LabelValue"));
    FValue = new QPlainTextEdit(this);
    FValue->setObjectName(QStringLiteral("memValue"));
    FValue->setReadOnly(true);
    FValue->setFocusPolicy(Qt::NoFocus);
    FValue->setMaximumHeight(FValue->fontMetrics().lineSpacing() * 4 + 12);
    // The panel's base takes the window colour, so it reads as not editable.
    FValue->setPalette([&] {
        QPalette shaded = FValue->palette();
        shaded.setColor(QPalette::Base, shaded.color(QPalette::Window));
        return shaded;
    }());
    FLabelValue->setBuddy(FValue);

    FOK = new QPushButton(this);
    FOK->setObjectName(QStringLiteral("btOK"));
    FOK->setAutoDefault(false);
    FCancel = new QPushButton(this);
    FCancel->setObjectName(QStringLiteral("btCancel"));
    FCancel->setAutoDefault(false);
    connect(FOK, &QPushButton::clicked, this, &TFmContent::accept);
    connect(FCancel, &QPushButton::clicked, this, &TFmContent::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(FEditor, 0, 0);
    grid->addWidget(FButtons, 0, 1, Qt::AlignTop);
    grid->addWidget(FLabelValue, 1, 0, 1, 2);
    grid->addWidget(FValue, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOK);
    buttons->addWidget(FCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);
    resize(640, 420);

    FEditor->setPlainText(item.Text());
    FEditor->moveCursor(QTextCursor::End);
    FEditor->setFocus();
    // Connected after the text is loaded and then run once by hand, so the first value is computed
    // exactly once.
    connect(FEditor, &QPlainTextEdit::textChanged, this, &TFmContent::ShowValue);
    ShowValue();

    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmContent::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    FLabelValue->setText(TUiTexts::Text(Section, u"LabelValue"));
    FOK->setText(TUiTexts::Text(Section, u"btOK"));
    FCancel->setText(TUiTexts::Text(Section, u"btCancel"));
}

void TFmContent::ShowValue() {
    QString value;
    try {
        // Evaluation goes through the document with the item's GS1 flag; the pictures are applied
        // only to a good value, never to an error message.
        value = Visible(FDoc.GetTextValue(FEditor->toPlainText(), FItem.IsGS1()));
    } catch (const EKelvoraError& error) {
        // A misspelt field shows why it has no value, as the item does.
        value = error.Message();
    }
    FValue->setPlainText(value);
}

QString TFmContent::ShownValue() const {
    return FValue->toPlainText();
}

void TFmContent::accept() {
    const QString text = FEditor->toPlainText();
    // Focus returns to the editor and the dialog stays open, since QDialog::accept is not reached.
    if (text.isEmpty()) {
        TDialogMessages::ShowWarning(this, TUiTexts::Text(Section, u"sMsgContentCannotEmpty"));
        FEditor->setFocus();
        return;
    }
    // An unchanged text makes no undo step that would undo nothing.
    if (text != FItem.Text()) {
        FItem.SetText(text);
        FDoc.SaveCurState();
        FChanged = true;
    }
    QDialog::accept();
}

bool TFmContent::Edit(TLabelPrint& doc, TLabelItem& item, QWidget* parent) {
    TFmContent dialog(doc, item, parent);
    // True only for OK with a changed text: OK with the same text, or cancel, gives false.
    return dialog.exec() == QDialog::Accepted && dialog.FChanged;
}
