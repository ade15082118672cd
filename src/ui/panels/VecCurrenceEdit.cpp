#include "ui/panels/VecCurrenceEdit.h"

#include "ui/panels/NumberKeys.h"

TVecCurrenceEdit::TVecCurrenceEdit(QWidget* parent) : QLineEdit(parent) {}

bool TVecCurrenceEdit::Accepts(const QString& text, int cursor, QChar ch) {
    if (ch >= u'0' && ch <= u'9') {
        // No second leading zero.
        return !(ch == u'0' && (text == u"0" || text == u"-0"));
    }
    if (ch == u'.')
        return cursor > 0 && !text.contains(u'.');
    if (ch == u'-')
        return cursor == 0 && !text.contains(u'-');
    return false;
}

void TVecCurrenceEdit::keyPressEvent(QKeyEvent* event) {
    if (TNumberKeys::IsEnter(*event)) {
        emit Applied();
        return;
    }
    if (TNumberKeys::TypesNothing(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && Accepts(text(), cursorPosition(), typed[0]))
        QLineEdit::keyPressEvent(event);
}

void TVecCurrenceEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit Applied();
}
