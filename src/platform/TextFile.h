#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files of the user's (imports, data files): the byte-order mark tells
// UTF-8, UTF-16 LE or UTF-16 BE; without one the text is in the system's
// 8-bit code page.
class TTextFile {
public:
    static QString Decode(const QByteArray& bytes);
    // The file's lines without their line ends (CR LF, LF or CR); false when
    // the file cannot be read.
    static bool ReadLines(const QString& fileName, QStringList& lines);
    static QStringList SplitLines(const QString& text);
};
