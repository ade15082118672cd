/*
 * Builds a label file with one label per sheet, a six-digit serial number and a parameter, reads
 * that serial's counter back from a label file, runs a raw blocking TCP exchange with a local
 * server, and counts the serial numbers found in printed PDF files. WriteLabel and PrintedSerials
 * share one convention: the label text puts "No." before the serial, and PrintedSerials finds a
 * serial only as "No." followed by exactly six digits. Counting relies on the external pdfunite,
 * pdfinfo and pdftotext programs.
 */
#include "ServiceTestSupport.h"

#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"
#include "platform/Fixed4.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <cerrno>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TServiceTest {

QString WriteLabel(const QString& path, int first) {
    TLabelPrint label;
    label.FPaperWidth = 40_mm;
    label.FPaperHeight = 30_mm;
    label.FWidth = 40_mm;
    label.FHeight = 30_mm;
    // Paper and label are the same size, with one row and one column, so each sheet carries
    // exactly one label.
    label.FRowCount = 1;
    label.FColumnCount = 1;
    label.FIsDefPrinter = false;
    label.FPrinterName = QStringLiteral("Kelvora PDF");
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN"));
    sn->SNLen = 6;
    // The current value starts equal to the first, so the first label printed carries first.
    sn->ValueFirst = sn->ValueCur = QString::number(first);
    sn->ValueLast = QStringLiteral("999999");
    sn->ValueStep = 1;
    label.AddSN(std::move(sn));
    auto qty = std::make_unique<TLabelPara>();
    qty->Name = QStringLiteral("qty");
    qty->Value = QStringLiteral("1");
    label.AddPara(std::move(qty));
    auto text = std::make_unique<TLabelText>(&label);
    text->SetText(QStringLiteral("No.[#&SN&#] Q[#%qty%#]"));
    text->FFontName = QStringLiteral("DejaVu Sans");
    text->FFontHeight = 3_mm;
    text->SetLeft(2_mm);
    text->SetTop(2_mm);
    text->SetRight(38_mm);
    text->SetBottom(10_mm);
    label.AppendItem(std::move(text));
    label.UpdateTextValue();
    label.SaveToFile(path);
    return path;
}

// A file that does not load and a label without an "SN" serial both give -1; a current value that
// is not a number gives 0 through toInt.
int NextSerial(const QString& path) {
    TLabelPrint label;
    if (!label.LoadFromFile(path))
        return -1;
    const TLabelSN* sn = label.FindSN(QStringLiteral("SN"));
    return sn ? sn->ValueCur.toInt() : -1;
}

QByteArray Exchange(quint16 port, const QList<QByteArray>& pieces, int pauseMs, const QString& bindAddress,
                    int timeoutMs) {
    // SOCK_CLOEXEC keeps the socket out of the child processes the tests start.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Apart from the family, the address is still all zero here, so bind fixes only the source
    // address and the kernel picks the source port; the same struct is then reused as the
    // destination.
    if (!bindAddress.isEmpty()) {
        ::inet_pton(AF_INET, bindAddress.toLatin1().constData(), &address.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return {};
    }
    address.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return {};
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // The pause falls only between pieces, never before the first, so a split request reaches
        // the server in separate writes.
        if (i > 0 && pauseMs > 0)
            QThread::msleep(pauseMs);
        const QByteArray& piece = pieces[i];
        for (qsizetype sent = 0; sent < piece.size();) {
            // MSG_NOSIGNAL makes a write to a connection the server has already closed return an
            // error instead of raising SIGPIPE, which would end the test process.
            const ssize_t n = ::send(fd, piece.constData() + sent, size_t(piece.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break; // the server may answer before it has read everything
            sent += n;
        }
    }
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    // timeoutMs bounds the whole read phase, not each recv: poll gets only the time left, so with
    // 60000 ms and 59000 elapsed it waits at most 1000 more. The server's close, an error or the
    // deadline ends the loop, and whatever arrived so far is returned.
    while (clock.elapsed() < timeoutMs) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, int(timeoutMs - clock.elapsed())) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        reply.append(buffer, n);
    }
    return reply;
}

std::map<int, int> PrintedSerials(const QString& folder, int* files) {
    std::map<int, int> serials;
    QStringList pdfs;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        pdfs.append(QDir(folder).filePath(name));
    QTemporaryDir scratch;
    const QString joined = scratch.filePath(QStringLiteral("all.pdf"));
    const auto unite = [&] {
        return pdfs.size() == 1
                   ? QFile::copy(pdfs.front(), joined)
                   : QProcess::execute(QStringLiteral("pdfunite"), pdfs + QStringList{joined}) == 0;
    };
    // When the join fails, each file is checked with pdfinfo, unreadable ones are dropped and the
    // join is tried once more; a second failure counts nothing.
    if (!pdfs.isEmpty() && !unite()) {
        // A file a killed run left half written does not read; it counts nothing.
        QStringList whole;
        for (const QString& pdf : pdfs)
            if (QProcess::execute(QStringLiteral("pdfinfo"), {pdf}) == 0)
                whole.append(pdf);
        pdfs = whole;
        if (!pdfs.isEmpty() && !unite())
            pdfs.clear();
    }
    if (files)
        *files = int(pdfs.size());
    if (pdfs.isEmpty())
        return serials;
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {joined, QStringLiteral("-")});
    reader.waitForFinished(120000);
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // Each match adds one to that serial's count, so a serial printed twice maps to 2; for example
    // "No.100001 Q1" counts 100001 once.
    static const QRegularExpression serial(QStringLiteral("No\\.(\\d{6})"));
    for (auto match = serial.globalMatch(text); match.hasNext();)
        ++serials[match.next().captured(1).toInt()];
    return serials;
}

} // namespace TServiceTest
