#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringView>

// 8-bit text in the Windows code pages that label files and symbologies name
// by number. The "system" code page is a process-wide setting whose default
// follows the locale: GBK for Simplified Chinese, Big5 for Traditional, 949 for
// Korean, Windows-1252 otherwise. Characters that a code page cannot hold
// become '?'.
class TCodePage {
public:
    static constexpr char Substitute = '?';

    static int SystemCodePage();
    static void SetSystemCodePage(int codePage);
    static int CodePageForLocale(const QLocale& locale);

    // The converter name for a Windows code-page number; empty when unknown.
    static const char* ConverterName(int codePage);
    static bool IsSupported(int codePage);

    // Unknown code pages convert as Windows-1252.
    static QByteArray FromUnicode(QStringView text, int codePage);
    static QString ToUnicode(const QByteArray& bytes, int codePage);
};
