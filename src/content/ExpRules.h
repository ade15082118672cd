#pragma once

#include <QString>

class TLabelCheck;
class TLabelContent;
class TLabelExp;

// What an expression or a data check must satisfy before the definition
// dialogs store it, and the names they give new ones.
class TExpRules {
public:
    struct TExpSave {
        // Empty when the expression may be stored.
        QString Error;
        // The dependency list to store in the expression's SonExps.
        QString SonExps;
        bool Ok() const { return Error.isEmpty(); }
    };
    // Checks an edited expression against the other expressions of the label
    // as they are stored now: its name must not be empty and it must not
    // depend on itself, directly or through others.
    static TExpSave CheckExp(const TLabelContent& content, const TLabelExp& exp);
    // The message that refuses a check, or the empty text.
    static QString CheckCheck(const TLabelCheck& check);

    // The dialog's title followed by count + 1: 表达式1 for the first. Without
    // a title, the list dialog's title in the UI language.
    static QString NewExpName(qsizetype count);
    static QString NewExpName(qsizetype count, const QString& title);
    static QString NewCheckName(qsizetype count);
    static QString NewCheckName(qsizetype count, const QString& title);
};
