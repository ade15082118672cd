#pragma once

#include <QMutex>
#include <QString>

// The text log: one file per hour in the log folder, named by the hour
// ("yyyy-mm-dd-hh.txt", local time), UTF-8 beginning with a byte-order mark,
// one line per entry: the time "hh:nn:ss", a TAB and the text, ending in CR LF.
// Any thread may write; one process-wide lock serialises every write, so the
// lines of different threads never interleave.
class TLog {
public:
    // The log folder is the home folder's "Log/".
    TLog();
    // The log folder is basePath + "Log/".
    explicit TLog(const QString& basePath);

    TLog(const TLog&) = delete;
    TLog& operator=(const TLog&) = delete;

    // Appends one line; an empty text writes nothing and creates no file.
    // False when the file could not be written.
    bool WriteString(const QString& Text);
    // Appends the line time, TAB, Text1, TAB, Text2, empty texts included.
    bool WriteString(const QString& Text1, const QString& Text2);

    // The current hour's log file.
    QString GetFileName() const;
    // The picture copy of a printed 2D symbol for the present moment:
    // "yyyy-mm/BMP-yyyy-mm-dd-hhnnsszzz.bmp" in the log folder; the month
    // folder is created when missing.
    QString GetBmpFileName() const;

    // The log folder, ending in '/'.
    const QString& logPath() const { return FLogPath; }
    // The file of the last write.
    QString sFileName() const;

    // Time stamps with milliseconds ("hh:nn:ss.zzz"); off by default.
    void SetShowMilliseconds(bool on) { FShowMilliseconds = on; }

private:
    bool AppendLine(const QString& text);

    QString FLogPath;
    QString FFileName;
    bool FShowMilliseconds = false;
};
