#pragma once

#include <QString>

// Secrets that must not travel inside label files (database passwords) are
// kept per user in a small file of the home folder that only its owner may
// read. Entries are keyed by a text the caller chooses.
class TCredentialStore {
public:
    // The secret stored under key; empty when there is none or the file
    // cannot be read.
    static QString Lookup(const QString& key);
    // Stores the secret under key, replacing an earlier one; an empty secret
    // removes the entry. Returns false when the file cannot be written.
    static bool Store(const QString& key, const QString& secret);

    static QString FileName();
};
