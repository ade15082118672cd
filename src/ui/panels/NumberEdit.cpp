/*
 * Keeps FBefore as the fallback text. Enter and focus loss both lead to Apply, which either
 * commits the text and emits Applied or puts FBefore back.
 */
#include "ui/panels/NumberEdit.h"

#include <QKeyEvent>

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent) {
    // What the program shows becomes the value to fall back on; what the
    // user types or pastes does not until it is applied.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // setText from the program clears the modified flag, while typing sets it; only text set
        // by the program moves FBefore.
        if (!isModified())
            FBefore = text;
    });
}

void TNumberEdit::Apply() {
    if (!IsNumber(text().trimmed())) {
        // setText clears the modified flag, so the restored text counts as shown by the program,
        // and the next update from the program moves FBefore again.
        setText(FBefore);
        setModified(false);
        return;
    }
    setModified(false);
    FBefore = text();
    emit Applied();
}

void TNumberEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Apply();
        return;
    }
    const bool typesNothing =
        event->text().isEmpty() || event->key() == Qt::Key_Backspace ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString typed = event->text();
    // Only key text of a single character is checked against AcceptsTyped; longer key text is
    // dropped.
    if (typesNothing || (typed.size() == 1 && AcceptsTyped(typed[0])))
        QLineEdit::keyPressEvent(event);
}

void TNumberEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    setModified(false);
    FBefore = text();
}

void TNumberEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Apply();
}
