/*
 * Lets only digits be typed into a count field, and raises Applied on Enter and when the field
 * loses the focus.
 */
#include "ui/panels/VecIntegerEdit.h"

#include "ui/panels/NumberKeys.h"

TVecIntegerEdit::TVecIntegerEdit(QWidget* parent) : QLineEdit(parent) {}

void TVecIntegerEdit::keyPressEvent(QKeyEvent* event) {
    if (TNumberKeys::IsEnter(*event)) {
        emit Applied();
        return;
    }
    // Keys that type no character keep the line edit's own handling.
    if (TNumberKeys::TypesNothing(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // Any other key is passed on only when it types exactly one digit; everything else is dropped.
    if (typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9')
        QLineEdit::keyPressEvent(event);
}

void TVecIntegerEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The base handler runs first, then Applied, so leaving the field applies its value just as
    // Enter does.
    emit Applied();
}
