/*
 * Manages a login desktop entry. EntryPath joins the config home and the shared desktop id. Enable
 * writes the text Entry builds, and Disable removes the file. IsEnabled only checks that the file
 * exists, not what it holds.
 */
#include "app/Autostart.h"

#include "app/FileAssociation.h"

#include <QFileInfo>

QString TAutostart::EntryPath() {
    return TFileAssociation::ConfigHome() + QStringLiteral("/autostart/") +
           TFileAssociation::DesktopId.toString();
}

bool TAutostart::IsEnabled() {
    return QFileInfo::exists(EntryPath());
}

// The Exec line takes the executable as TFileAssociation::ExecArgument renders it.
QString TAutostart::Entry(const QString& executable) {
    // No file argument: the program starts with a new label, and the print
    // service window decides whether to hide it.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Kelvora\n"
                          "Comment=Start the Kelvora print service\n"
                          "Exec=%1\n"
                          "Icon=kelvora\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(TFileAssociation::ExecArgument(executable));
}

void TAutostart::Enable(const QString& executable) {
    TFileAssociation::WriteFile(EntryPath(), Entry(executable).toUtf8());
}

void TAutostart::Disable() {
    TFileAssociation::RemoveFile(EntryPath());
}

// Set writes the entry again on each call with true, replacing the text already there.
void TAutostart::Set(bool enabled, const QString& executable) {
    if (enabled)
        Enable(executable);
    else
        Disable();
}
