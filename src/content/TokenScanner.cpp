#include "content/TokenScanner.h"

qsizetype TTokenScanner::Next(QStringView text, qsizetype from, QChar open, QChar close,
                              qsizetype& contentStart, qsizetype& contentEnd) {
    // The markers live on the stack: this runs for every kind of token of
    // every item of every label.
    const char16_t openingText[3] = {u'[', u'#', open.unicode()};
    const char16_t closingText[3] = {close.unicode(), u'#', u']'};
    const QStringView opening(openingText, 3);
    const QStringView closing(closingText, 3);
    while (true) {
        const qsizetype start = text.indexOf(opening, from);
        if (start < 0)
            return -1;
        const qsizetype content = start + 3;
        // The content holds at least one character, so the closing marker is
        // looked for one character on.
        const qsizetype end = content < text.size() ? text.indexOf(closing, content + 1) : -1;
        if (end < 0)
            return -1;
        bool lineBreak = false;
        for (qsizetype i = content; i < end && !lineBreak; ++i)
            lineBreak = text[i] == u'\r' || text[i] == u'\n';
        if (!lineBreak) {
            contentStart = content;
            contentEnd = end;
            return start;
        }
        from = start + 1;
    }
}

QStringList TTokenScanner::Contents(QStringView text, QChar open, QChar close) {
    QStringList contents;
    qsizetype from = 0, s = 0, e = 0;
    while (Next(text, from, open, close, s, e) >= 0) {
        contents << text.sliced(s, e - s).toString();
        from = e + 3;
    }
    return contents;
}

bool TTokenScanner::Contains(QStringView text, QChar open, QChar close) {
    qsizetype s = 0, e = 0;
    return Next(text, 0, open, close, s, e) >= 0;
}

QString TTokenScanner::MakeToken(QChar open, QStringView content, QChar close) {
    QString token;
    token.reserve(content.size() + 6);
    token += u"[#";
    token += open;
    token += content;
    token += close;
    token += u"#]";
    return token;
}
