#include "app/Log.h"

#include "platform/Clock.h"
#include "platform/HomeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One lock for every log of the process: writers of any thread and any TLog
// object meet here.
QMutex GLogMutex;

QString FileNameAt(const QString& logPath, const QDateTime& time) {
    return logPath + time.toString(QStringLiteral("yyyy-MM-dd-hh")) + QStringLiteral(".txt");
}

} // namespace

TLog::TLog() : TLog(THomeFolder::Path()) {}

TLog::TLog(const QString& basePath) {
    const QString base = basePath.endsWith(u'/') ? basePath : basePath + u'/';
    FLogPath = base + QStringLiteral("Log/");
    QDir().mkpath(FLogPath);
}

bool TLog::WriteString(const QString& Text) {
    if (Text.isEmpty()) {
        QMutexLocker lock(&GLogMutex);
        FFileName = GetFileName();
        return true;
    }
    return AppendLine(Text);
}

bool TLog::WriteString(const QString& Text1, const QString& Text2) {
    return AppendLine(Text1 + u'\t' + Text2);
}

QString TLog::GetFileName() const {
    return FileNameAt(FLogPath, TClock::Now());
}

QString TLog::GetBmpFileName() const {
    const QDateTime now = TClock::Now();
    const QString folder = FLogPath + now.toString(QStringLiteral("yyyy-MM")) + u'/';
    QDir().mkpath(folder);
    return folder + now.toString(QStringLiteral("'BMP-'yyyy-MM-dd-hhmmsszzz'.bmp'"));
}

QString TLog::sFileName() const {
    QMutexLocker lock(&GLogMutex);
    return FFileName;
}

bool TLog::AppendLine(const QString& text) {
    QMutexLocker lock(&GLogMutex);
    const QDateTime now = TClock::Now();
    FFileName = FileNameAt(FLogPath, now);
    const QString stamp =
        now.toString(FShowMilliseconds ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss"));
    // The file of the hour stays open between lines (a print job writes two
    // a label); it is opened again when the hour turns or the file went away.
    static QFile open;
    QByteArray bytes;
    if (!open.isOpen() || open.fileName() != FFileName || !QFileInfo::exists(FFileName)) {
        open.close();
        open.setFileName(FFileName);
        const bool created = !open.exists();
        if (!open.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        if (created)
            bytes = "\xEF\xBB\xBF";
    }
    bytes += (stamp + u'\t' + text + QStringLiteral("\r\n")).toUtf8();
    const bool written = open.write(bytes) == bytes.size();
    return open.flush() && written;
}
