#pragma once

#include <QString>
#include <QStringList>

// The user's "mimeapps.list": which desktop entry opens which file type. It is
// edited line by line, so that the comments, groups and entries of other
// programs come back exactly as they were.
class TMimeAppsList {
public:
    static constexpr QStringView DefaultGroup = u"Default Applications";
    static constexpr QStringView AddedGroup = u"Added Associations";

    // An empty text gives an empty list.
    explicit TMimeAppsList(const QString& text = {});

    QString Text() const;

    // The desktop entries a group names for a type, in order.
    QStringList Entries(QStringView group, QStringView mimeType) const;
    // Puts the entry first in the group's list for the type, creating the
    // group or the key when missing.
    void Prepend(QStringView group, QStringView mimeType, const QString& entry);
    // Takes the entry out of the group's list for the type; a key left without
    // entries goes, and so does a group left without keys (it means
    // nothing). False when it was not there.
    bool Remove(QStringView group, QStringView mimeType, QStringView entry);

private:
    // The line of the key in the group, or -1; a missing group gives -1 and
    // groupEnd -1.
    int FindKey(QStringView group, QStringView key, int* groupEnd) const;

    void RemoveIfEmpty(QStringView group);

    QStringList FLines;
};
