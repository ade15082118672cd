#pragma once

#include <QStringList>

// The command-line verbs. Without a verb the program runs its main job.
class TCommandLine {
public:
    // The process exit code.
    static int Run(const QStringList& arguments);
};
