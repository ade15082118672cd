#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <ostream>

// Replies and log lines show as text when a comparison fails.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"' << bytes.toStdString() << '"';
}
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// What the print-service tests share: a label to print, a plain blocking
// client, and the labels read back from the PDF files a run printed.
namespace TServiceTest {

// A 40 x 30 mm label, one per sheet, printing "No.<SN> Q<qty>" through the
// built-in PDF printer: serial number "SN" of six digits from first on, and
// parameter "qty". Returns the file's path.
QString WriteLabel(const QString& path, int first = 100001);

// The serial number's next value in the label file; -1 when it does not load.
int NextSerial(const QString& path);

// Connects from bindAddress (any when empty) to 127.0.0.1:port, sends the
// pieces with pauseMs between them, and reads the reply up to the server's
// close. An empty text when the exchange failed; at most timeoutMs.
QByteArray Exchange(quint16 port, const QList<QByteArray>& pieces, int pauseMs = 0,
                    const QString& bindAddress = QString(), int timeoutMs = 60000);
inline QByteArray Exchange(quint16 port, const QByteArray& request) {
    return Exchange(port, QList<QByteArray>{request});
}

// How often each serial number appears in the PDF files of the folder
// ("No.<SN>" in their text); files that do not read (cut short by a killed
// run) count nothing. Needs pdfunite and pdftotext.
std::map<int, int> PrintedSerials(const QString& folder, int* files = nullptr);

} // namespace TServiceTest
