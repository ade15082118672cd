/*
 * Keeps the list's text as lines and edits only the lines it must. FindKey locates a key within a
 * group and where the group's content ends, and Entries parses a key's semicolon list. Prepend and
 * Remove rewrite that one line, add a group at the end, or drop a key and a group left empty. Text
 * joins the lines back with a final line break.
 */
#include "app/MimeAppsList.h"

namespace {

bool IsGroupLine(QStringView line) {
    const QStringView trimmed = line.trimmed();
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

// Drops empty and blank parts and trims the rest: "a.desktop; ;b.desktop;" gives a.desktop and
// b.desktop.
QStringList SplitEntries(QStringView value) {
    QStringList entries;
    for (QStringView entry : value.split(u';', Qt::SkipEmptyParts))
        if (!entry.trimmed().isEmpty())
            entries << entry.trimmed().toString();
    return entries;
}

// Ends in ';', as in "text/plain=a.desktop;b.desktop;".
QString KeyLine(QStringView key, const QStringList& entries) {
    return key.toString() + u'=' + entries.join(u';') + u';';
}

} // namespace

TMimeAppsList::TMimeAppsList(const QString& text) {
    if (text.isEmpty())
        return;
    FLines = text.split(u'\n');
    // A final line break leaves an empty last element; Text() adds it back.
    if (FLines.last().isEmpty())
        FLines.removeLast();
}

QString TMimeAppsList::Text() const {
    return FLines.isEmpty() ? QString() : FLines.join(u'\n') + u'\n';
}

int TMimeAppsList::FindKey(QStringView group, QStringView key, int* groupEnd) const {
    *groupEnd = -1;
    const QString header = QStringLiteral("[%1]").arg(group);
    int found = -1;
    bool inGroup = false;
    for (int i = 0; i < FLines.size(); ++i) {
        const QStringView line = QStringView(FLines[i]).trimmed();
        if (IsGroupLine(line)) {
            // A header seen again re-enters the group; the first match of the key in any of its
            // sections wins, while groupEnd ends in the last section.
            inGroup = line == header;
            if (inGroup)
                *groupEnd = i + 1;
            continue;
        }
        if (!inGroup)
            continue;
        // groupEnd follows the last non-blank line of the group, so a new key goes right after the
        // last entry and before the blank lines that part it from the next group; with "[G]",
        // "a=x;", "", "[H]" it is 2.
        if (!line.isEmpty())
            *groupEnd = i + 1;
        const qsizetype equals = line.indexOf(u'=');
        // Keys compare trimmed and case-sensitive; equals > 0 skips lines that start with '='.
        if (found < 0 && equals > 0 && line.first(equals).trimmed() == key)
            found = i;
    }
    return found;
}

QStringList TMimeAppsList::Entries(QStringView group, QStringView mimeType) const {
    int groupEnd = 0;
    const int line = FindKey(group, mimeType, &groupEnd);
    if (line < 0)
        return {};
    const QString& text = FLines[line];
    return SplitEntries(QStringView(text).sliced(text.indexOf(u'=') + 1));
}

void TMimeAppsList::Prepend(QStringView group, QStringView mimeType, const QString& entry) {
    int groupEnd = 0;
    const int line = FindKey(group, mimeType, &groupEnd);
    if (line >= 0) {
        QStringList entries = Entries(group, mimeType);
        // removeAll before prepend keeps an entry that was already listed from appearing twice.
        entries.removeAll(entry);
        entries.prepend(entry);
        FLines[line] = KeyLine(mimeType, entries);
        return;
    }
    if (groupEnd < 0) {
        if (!FLines.isEmpty() && !FLines.last().trimmed().isEmpty())
            FLines << QString();
        FLines << QStringLiteral("[%1]").arg(group);
        groupEnd = int(FLines.size());
    }
    FLines.insert(groupEnd, KeyLine(mimeType, {entry}));
}

bool TMimeAppsList::Remove(QStringView group, QStringView mimeType, QStringView entry) {
    int groupEnd = 0;
    const int line = FindKey(group, mimeType, &groupEnd);
    if (line < 0)
        return false;
    QStringList entries = Entries(group, mimeType);
    if (entries.removeAll(entry.toString()) == 0)
        return false;
    if (!entries.isEmpty()) {
        FLines[line] = KeyLine(mimeType, entries);
        return true;
    }
    FLines.removeAt(line);
    RemoveIfEmpty(group);
    return true;
}

void TMimeAppsList::RemoveIfEmpty(QStringView group) {
    const QString header = QStringLiteral("[%1]").arg(group);
    int start = 0;
    while (start < FLines.size() && QStringView(FLines[start]).trimmed() != header)
        ++start;
    if (start == FLines.size())
        return;
    int end = start + 1;
    for (; end < FLines.size() && !IsGroupLine(FLines[end]); ++end)
        if (!FLines[end].trimmed().isEmpty())
            return;
    // The blank line that set the group apart goes with it.
    if (start > 0 && FLines[start - 1].trimmed().isEmpty())
        --start;
    FLines.remove(start, end - start);
}
