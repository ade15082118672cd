#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringView>

// Opening label files from the desktop: the per-user desktop entry that
// starts this executable, the ".mpt" file type, the icon, and Kelvora as the
// type's default application. Everything lies in the user's XDG folders
// ($XDG_DATA_HOME, $XDG_CONFIG_HOME), so no administrator is needed and a
// portable copy can link itself.
class TFileAssociation {
public:
    static constexpr QStringView MimeType = u"application/x-kelvora-label";
    static constexpr QStringView DesktopId = u"kelvora.desktop";

    // executable: the program the desktop entry starts.
    explicit TFileAssociation(QString executable = QCoreApplication::applicationFilePath());

    // $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute.
    static QString DataHome();
    // $XDG_CONFIG_HOME, or ~/.config likewise.
    static QString ConfigHome();

    static QString DesktopFilePath();
    static QString MimeFilePath();
    static QString IconFilePath();
    static QString MimeAppsPath();

    // Writes the desktop entry, the file type and the icon, makes Kelvora the
    // type's default application, then refreshes the desktop's databases.
    // Throws EKelvoraError (TErrorKind::File) when a file cannot be written.
    void Link() const;
    // Removes what Link wrote and only that: other programs' entries in
    // mimeapps.list stay. Throws like Link.
    void Unlink() const;

    // The desktop entry whose Exec line starts the executable.
    static QString DesktopEntry(const QString& executable);
    // One argument of an Exec line, quoted and escaped as desktop entries
    // require, ready to stand in the file.
    static QString ExecArgument(const QString& argument);

    // Writes the whole file at once, making its folder first. Throws
    // EKelvoraError (TErrorKind::File) with the file system's message.
    static void WriteFile(const QString& fileName, const QByteArray& bytes);
    // Removes the file; one that is not there is no error. Throws likewise.
    static void RemoveFile(const QString& fileName);

    // A file of the packaging folder, built into the program.
    static QByteArray Resource(const QString& name);

private:
    // Runs update-mime-database and update-desktop-database where they exist;
    // a desktop without them picks the files up at its next start.
    static void Refresh();

    QString FExecutable;
};
