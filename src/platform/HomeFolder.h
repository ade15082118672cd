#pragma once

#include <QString>

// The folder that holds everything the program keeps: settings, paper list,
// language files, logs and local databases. It is the folder of the executable
// when that folder is writable, otherwise the user's data folder;
// KELVORA_HOME overrides both.
class THomeFolder {
public:
    // The home folder with a trailing separator; created when missing.
    static QString Path();
    // A file or folder inside the home folder.
    static QString FilePath(const QString& name) { return Path() + name; }
    // Forgets the cached folder, so that the next call looks again (tests).
    static void Reset();
};
