#include "platform/HomeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace {
QMutex GMutex;
QString GPath;

QString Locate() {
    const QByteArray env = qgetenv("KELVORA_HOME");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    // The executable's folder only for a portable copy, one that already
    // keeps its settings there: an installed program (/usr/bin) run by root
    // must not fill that folder with settings, logs and credentials.
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        if (QFileInfo(exeDir).isWritable() && QFileInfo::exists(exeDir + QStringLiteral("/Setting.ini")))
            return exeDir;
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return (data.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : data) +
           QStringLiteral("/kelvora");
}
} // namespace

QString THomeFolder::Path() {
    QMutexLocker lock(&GMutex);
    if (GPath.isEmpty()) {
        QString path = QDir::cleanPath(Locate());
        QDir().mkpath(path);
        GPath = path.endsWith(u'/') ? path : path + u'/';
    }
    return GPath;
}

void THomeFolder::Reset() {
    QMutexLocker lock(&GMutex);
    GPath.clear();
}
