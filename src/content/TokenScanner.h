#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Content tokens: "[#", an opening marker, the content (at least one
// character, no line break), the closing marker, "#]".
class TTokenScanner {
public:
    // The contents of the tokens of one kind, left to right: at each opening,
    // the shortest content followed by the closing marker and "#]"; the scan
    // goes on after the end of each token found.
    static QStringList Contents(QStringView text, QChar open, QChar close);
    static bool Contains(QStringView text, QChar open, QChar close);
    static QString MakeToken(QChar open, QStringView content, QChar close);

    // Replaces the tokens of one kind, each distinct token once, every
    // occurrence of it at the same time, by the value value(content) gives;
    // values are inserted literally.
    template <class TValueOf>
    static QString ReplaceAll(const QString& text, QChar open, QChar close, TValueOf&& value) {
        QString working = text;
        for (const QString& content : Contents(text, open, close)) {
            const QString token = MakeToken(open, content, close);
            if (!working.contains(token))
                continue;
            working.replace(token, value(content));
        }
        return working;
    }

private:
    // Where the next token of a kind starts at or after from; -1 when none.
    // On success contentStart and contentEnd delimit its content.
    static qsizetype Next(QStringView text, qsizetype from, QChar open, QChar close, qsizetype& contentStart,
                          qsizetype& contentEnd);
};
