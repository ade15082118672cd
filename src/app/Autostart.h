#pragma once

#include <QCoreApplication>
#include <QString>

// Starting the program when the user logs in: a desktop entry in the user's
// XDG autostart folder ($XDG_CONFIG_HOME/autostart), which every desktop that
// follows the freedesktop rules runs at login. The print service window
// writes it when its auto-run box is ticked.
class TAutostart {
public:
    // $XDG_CONFIG_HOME/autostart/kelvora.desktop (~/.config when unset).
    static QString EntryPath();
    static bool IsEnabled();

    // Writes the entry that starts the executable (an absolute path).
    // Throws EKelvoraError (TErrorKind::File) when it cannot be written.
    static void Enable(const QString& executable = QCoreApplication::applicationFilePath());
    // Removes the entry; none there is no error. Throws like Enable.
    static void Disable();
    // Enable or Disable.
    static void Set(bool enabled, const QString& executable = QCoreApplication::applicationFilePath());

    // The text of the entry.
    static QString Entry(const QString& executable);
};
