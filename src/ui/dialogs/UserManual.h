#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The user manual, a PDF that ships with the program. A copy beside the
// executable (a build or a portable copy) comes first; an installed program
// keeps it with its documentation. A manual in the UI language, under the
// name its language file gives, is preferred to the one that ships.
class TUserManual {
public:
    // The name of the manual that ships (the built-in name).
    static QString FileName();
    // The names looked for, in order: the UI language's, then the built-in.
    static QStringList FileNames();
    // The folders looked in, in order.
    static QStringList Folders();
    // The first copy that exists, or the shipped name beside the executable
    // when there is none.
    static QString Path();
    // Opens the manual in the desktop's PDF viewer; when it is missing or no
    // viewer opens it, says so with the path in a message box over parent.
    static bool Open(QWidget* parent);
    static bool Open(QWidget* parent, const QString& path);
};
