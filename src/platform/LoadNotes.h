#pragma once

#include <QString>
#include <QStringList>

// What the readers had to change in what they read, for the one load in
// progress on this thread: a count cut to what a label can use, a part that
// does not decode. A reader deep in a file notes it without a path back to
// the caller; the caller that opened the scope shows the notes to the user.
class TLoadNotes {
public:
    // Collects on this thread until destroyed; an inner scope collects for
    // itself and hands nothing to the outer one.
    TLoadNotes();
    ~TLoadNotes();
    TLoadNotes(const TLoadNotes&) = delete;
    TLoadNotes& operator=(const TLoadNotes&) = delete;

    // Goes to the innermost scope of this thread; dropped when there is none.
    static void Add(const QString& note);

    const QStringList& Notes() const { return FNotes; }

private:
    QStringList FNotes;
    TLoadNotes* FOuter;
};
