#include "ui/panels/NumberEdit.h"

#include <QKeyEvent>

void TNumberEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit Applied();
        return;
    }
    const bool typesNothing =
        event->text().isEmpty() || event->key() == Qt::Key_Backspace ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString typed = event->text();
    if (typesNothing || (typed.size() == 1 && AcceptsTyped(typed[0])))
        QLineEdit::keyPressEvent(event);
}

void TNumberEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit Applied();
}
