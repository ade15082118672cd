/*
 * Installs and removes the per-user desktop integration for one executable. Link writes the MIME
 * package, the icon and the desktop entry from built-in resources. It then puts the desktop id
 * into the default and added groups of mimeapps.list and runs the desktop's database tools. Unlink
 * deletes those three files, takes only this id out of the list, rewrites the list only when
 * something was removed, and refreshes in the same way. Paths are worked out from the XDG data and
 * config homes on every call. ExecArgument prepares the executable path in two layers: shell-style
 * quoting first, then desktop-file string escapes.
 */
#include "app/FileAssociation.h"

#include "app/MimeAppsList.h"
#include "platform/FileBytes.h"
#include "platform/KelvoraError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Large enough for any mimeapps.list; a bigger one is not ours to rewrite.
constexpr int64_t MimeAppsLimit = 4 * 1024 * 1024;
// How long a database refresh may take before we stop waiting for it.
constexpr int RefreshTimeoutMs = 30000;

QString XdgFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    // The XDG rules ignore a relative path.
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QDir::homePath() + u'/' + fallback;
}

TMimeAppsList ReadMimeApps() {
    // A missing list starts empty rather than failing. An existing one is read with the size cap
    // above.
    if (!QFileInfo::exists(TFileAssociation::MimeAppsPath()))
        return TMimeAppsList();
    return TMimeAppsList(
        QString::fromUtf8(TFileBytes::ReadOrThrow(TFileAssociation::MimeAppsPath(), MimeAppsLimit)));
}

void RunIfPresent(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return;
    QProcess process;
    // The tool's stderr passes through to ours, and its stdout is discarded.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(path, arguments);
    // A tool that is still running after the timeout is killed. The final wait then collects it,
    // and it returns at once when the process never started or has already finished.
    if (process.waitForStarted() && !process.waitForFinished(RefreshTimeoutMs))
        process.kill();
    process.waitForFinished();
}

} // namespace

void TFileAssociation::WriteFile(const QString& fileName, const QByteArray& bytes) {
    // Missing parent folders are created first. QSaveFile writes to a temporary file and replaces
    // the target only on commit, so a failed write leaves the old file in place.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EKelvoraError(QStringLiteral("%1: %2").arg(fileName, file.errorString()), TErrorKind::File);
}

void TFileAssociation::RemoveFile(const QString& fileName) {
    QFile file(fileName);
    // The existence check makes a missing file no error; only a failed removal throws.
    if (file.exists() && !file.remove())
        throw EKelvoraError(QStringLiteral("%1: %2").arg(fileName, file.errorString()), TErrorKind::File);
}

TFileAssociation::TFileAssociation(QString executable) : FExecutable(std::move(executable)) {}

QByteArray TFileAssociation::Resource(const QString& name) {
    // Resources of a static library are linked only when referenced.
    Q_INIT_RESOURCE(packaging);
    QFile file(QStringLiteral(":/packaging/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw EKelvoraError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
    return file.readAll();
}

QString TFileAssociation::DataHome() {
    return XdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString TFileAssociation::ConfigHome() {
    return XdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString TFileAssociation::DesktopFilePath() {
    return DataHome() + QStringLiteral("/applications/") + DesktopId.toString();
}

QString TFileAssociation::MimeFilePath() {
    return DataHome() + QStringLiteral("/mime/packages/kelvora.xml");
}

QString TFileAssociation::IconFilePath() {
    return DataHome() + QStringLiteral("/icons/hicolor/scalable/apps/kelvora.svg");
}

QString TFileAssociation::MimeAppsPath() {
    return ConfigHome() + QStringLiteral("/mimeapps.list");
}

void TFileAssociation::Link() const {
    WriteFile(MimeFilePath(), Resource(QStringLiteral("kelvora.xml")));
    WriteFile(IconFilePath(), Resource(QStringLiteral("kelvora.svg")));
    WriteFile(DesktopFilePath(), DesktopEntry(FExecutable).toUtf8());
    TMimeAppsList list = ReadMimeApps();
    // The id goes into both the default and the added group for the type, as text; Unlink removes
    // it from the same two groups.
    list.Prepend(TMimeAppsList::DefaultGroup, MimeType, DesktopId.toString());
    list.Prepend(TMimeAppsList::AddedGroup, MimeType, DesktopId.toString());
    WriteFile(MimeAppsPath(), list.Text().toUtf8());
    // The refresh runs last, after every file is in place, so the databases see all of them.
    Refresh();
}

void TFileAssociation::Unlink() const {
    RemoveFile(DesktopFilePath());
    RemoveFile(MimeFilePath());
    RemoveFile(IconFilePath());
    TMimeAppsList list = ReadMimeApps();
    const bool removedDefault = list.Remove(TMimeAppsList::DefaultGroup, MimeType, DesktopId);
    const bool removedAdded = list.Remove(TMimeAppsList::AddedGroup, MimeType, DesktopId);
    // An unchanged list is not rewritten, so a user's file stays exactly as it was when Kelvora
    // was never linked.
    if (removedDefault || removedAdded)
        WriteFile(MimeAppsPath(), list.Text().toUtf8());
    Refresh();
}

QString TFileAssociation::DesktopEntry(const QString& executable) {
    QStringList lines = QString::fromUtf8(Resource(QStringLiteral("kelvora.desktop"))).split(u'\n');
    for (QString& line : lines)
        if (line.startsWith(u"Exec="))
            line = QStringLiteral("Exec=") + ExecArgument(executable) + QStringLiteral(" %f");
    return lines.join(u'\n');
}

QString TFileAssociation::ExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString quoted = argument;
    if (std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); })) {
        quoted.clear();
        for (QChar c : argument) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        quoted = u'"' + quoted + u'"';
    }
    // Percent signs are doubled whether or not the argument was quoted, since a single % starts a
    // field code such as %f.
    quoted.replace(u'%', QStringLiteral("%%"));
    // The value is a string of the desktop file too, whose own escapes apply
    // before the quoting is read.
    QString escaped;
    // Worked example: a$b is quoted to "a\$b", and this loop doubles the backslash, giving "a\\$b"
    // in the file.
    for (QChar c : quoted) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

void TFileAssociation::Refresh() {
    // Each tool is given the folder it indexes. A tool that is not installed is skipped silently.
    RunIfPresent(QStringLiteral("update-mime-database"), {DataHome() + QStringLiteral("/mime")});
    RunIfPresent(QStringLiteral("update-desktop-database"), {DataHome() + QStringLiteral("/applications")});
}
