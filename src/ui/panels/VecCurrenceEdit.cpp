/*
 * Decides, one typed character at a time, what a length field accepts, and checks a whole text
 * with the shared fixed-point parser.
 */
#include "ui/panels/VecCurrenceEdit.h"

#include "platform/NumberFormat.h"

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

bool TVecCurrenceEdit::IsNumber(const QString& text) const {
    return TNumberFormat::ParseFixed4Either(text).has_value();
}
