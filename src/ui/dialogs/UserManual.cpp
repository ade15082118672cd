/*
 * Finds the user manual by trying each candidate name in each folder, names first. It opens the
 * first existing copy with the desktop's default handler and otherwise shows a message with the
 * path it expected.
 */
#include "ui/dialogs/UserManual.h"

#include "app/BuiltInTexts.h"
#include "ui/texts/UiTexts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

QString TUserManual::FileName() {
    return TBuiltInTexts::FindText(u"Main", u"ManualFileName")->Text.toString();
}

QStringList TUserManual::FileNames() {
    QStringList names{TUiTexts::Text(u"Main", u"ManualFileName"), FileName()};
    // When the language file gives the built-in name, that name is tried only once.
    names.removeDuplicates();
    // A name is a file name, never a path into another folder.
    names.removeIf([](const QString& name) { return name.isEmpty() || name.contains(u'/'); });
    return names;
}

QStringList TUserManual::Folders() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    return {exeDir, QDir::cleanPath(exeDir + QStringLiteral("/../share/doc/kelvora"))};
}

QString TUserManual::Path() {
    const QStringList folders = Folders();
    // Names form the outer loop, so a localized manual in either folder wins over the built-in one
    // beside the executable.
    for (const QString& name : FileNames())
        for (const QString& folder : folders) {
            const QString path = folder + u'/' + name;
            if (QFileInfo(path).isFile())
                return path;
        }
    // When nothing is found this gives the built-in name beside the executable, so the
    // missing-manual message still shows a path.
    return folders.first() + u'/' + FileName();
}

bool TUserManual::Open(QWidget* parent) {
    return Open(parent, Path());
}

bool TUserManual::Open(QWidget* parent, const QString& path) {
    if (QFileInfo(path).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    QMessageBox::information(parent, TUiTexts::Text(u"Main", u"sMsgHint"),
                             TUiTexts::Text(u"Main", u"sMsgManualMissing") + u'\n' + path);
    return false;
}
