#include "app/Log.h"

#include "platform/Clock.h"
#include "platform/HomeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// One lock for every log of the process: writers of any thread and any TLog
// object meet here.
QMutex GLogMutex;

// Appends value in decimal with at least width digits. The stamps are built
// by hand: QDateTime::toString parses its pattern again on every call, and a
// print job stamps two log lines and a file name for every label.
void Put(QString& out, int value, int width) {
    char16_t digits[10];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 10);
    while (n < width && n < 10)
        digits[n++] = u'0';
    while (n > 0)
        out += QChar(digits[--n]);
}

// "yyyy-MM-dd-hh"
QString HourOf(const QDate& date, const QTime& time) {
    QString out;
    out.reserve(13);
    Put(out, date.year(), 4);
    out += u'-';
    Put(out, date.month(), 2);
    out += u'-';
    Put(out, date.day(), 2);
    out += u'-';
    Put(out, time.hour(), 2);
    return out;
}

QString FileNameAt(const QString& logPath, const QDateTime& time) {
    return logPath + HourOf(time.date(), time.time()) + QStringLiteral(".txt");
}

// Whether the open file was deleted meanwhile; asking the open handle spares
// looking the path up again for every line.
bool Unlinked(const QFile& file) {
    struct stat info {};
    return ::fstat(file.handle(), &info) != 0 || info.st_nlink == 0;
}

// The month folder that was made last, so a folder is made once, not for
// every copy (under GLogMutex).
QString GMadeFolder;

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
    const QDate date = now.date();
    const QTime time = now.time();
    QString folder = FLogPath;
    Put(folder, date.year(), 4);
    folder += u'-';
    Put(folder, date.month(), 2);
    folder += u'/';
    {
        QMutexLocker lock(&GLogMutex);
        if (folder != GMadeFolder || !QFileInfo::exists(folder)) {
            QDir().mkpath(folder);
            GMadeFolder = folder;
        }
    }
    QString name = folder + QStringLiteral("BMP-") + HourOf(date, time);
    Put(name, time.minute(), 2);
    Put(name, time.second(), 2);
    Put(name, time.msec(), 3);
    return name + QStringLiteral(".bmp");
}

QString TLog::sFileName() const {
    QMutexLocker lock(&GLogMutex);
    return FFileName;
}

bool TLog::AppendLine(const QString& text) {
    QMutexLocker lock(&GLogMutex);
    const QDateTime now = TClock::Now();
    FFileName = FileNameAt(FLogPath, now);
    const QTime time = now.time();
    QString line;
    line.reserve(text.size() + 16);
    Put(line, time.hour(), 2);
    line += u':';
    Put(line, time.minute(), 2);
    line += u':';
    Put(line, time.second(), 2);
    if (FShowMilliseconds) {
        line += u'.';
        Put(line, time.msec(), 3);
    }
    line += u'\t';
    line += text;
    line += QStringLiteral("\r\n");
    // The file of the hour stays open between lines (a print job writes two
    // a label); it is opened again when the hour turns or the file went away.
    static QFile open;
    QByteArray bytes;
    if (!open.isOpen() || open.fileName() != FFileName || Unlinked(open)) {
        open.close();
        open.setFileName(FFileName);
        const bool created = !open.exists();
        if (!open.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        if (created)
            bytes = "\xEF\xBB\xBF";
    }
    bytes += line.toUtf8();
    const bool written = open.write(bytes) == bytes.size();
    return open.flush() && written;
}
