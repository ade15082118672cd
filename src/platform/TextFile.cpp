/*
 * Turns a user's text file into lines. ReadLines reads the bytes under the data-file size limit,
 * Decode picks the encoding from a byte-order mark, and SplitLines cuts at any of the three line
 * ends. A read failure goes to the load notes and leaves lines untouched.
 */
#include "platform/TextFile.h"

#include "platform/CodePage.h"
#include "platform/FileBytes.h"
#include "platform/FileLimits.h"
#include "platform/LoadNotes.h"

#include <QFile>

QString TTextFile::Decode(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        QString text;
        // An odd trailing byte is dropped by the division: 7 bytes give the mark and two UTF-16
        // units.
        const qsizetype n = (bytes.size() - 2) / 2;
        text.resize(n);
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + 2;
        for (qsizetype i = 0; i < n; ++i)
            text[i] = QChar(little ? char16_t(p[2 * i] | (p[2 * i + 1] << 8))
                                   : char16_t((p[2 * i] << 8) | p[2 * i + 1]));
        return text;
    }
    return TCodePage::ToUnicode(bytes, TCodePage::SystemCodePage());
}

QStringList TTextFile::SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            lines << text.mid(start, i - start);
            // CR LF counts as one break, but two CRs do not: "a\r\r\nb" gives "a", "" and "b".
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // A final line end adds no empty last line, and empty text gives no lines at all.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

bool TTextFile::ReadLines(const QString& fileName, QStringList& lines) {
    QString error;
    const std::optional<QByteArray> bytes = TFileBytes::Read(fileName, TFileLimits::DataFileBytes, &error);
    if (!bytes) {
        TLoadNotes::Add(error);
        return false;
    }
    lines = SplitLines(Decode(*bytes));
    return true;
}
