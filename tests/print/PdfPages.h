#pragma once

// Reading printed PDF files back in tests, through poppler's pdfinfo and
// pdftoppm.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>
#include <vector>

namespace TPdfPages {

// The size of every page in points, as its media box declares it (turned
// when the page carries a rotation of 90 or 270 degrees); empty when the file
// does not read.
inline std::vector<QSizeF> Sizes(const QString& fileName) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("100000"), fileName});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return {};
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    static const QRegularExpression sizeLine(QStringLiteral(R"(^Page\s+\d+\s+size:\s+([\d.]+) x ([\d.]+))"),
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression rotLine(QStringLiteral(R"(^Page\s+\d+\s+rot:\s+(\d+))"),
                                            QRegularExpression::MultilineOption);
    std::vector<QSizeF> sizes;
    for (auto it = sizeLine.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        sizes.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    size_t page = 0;
    for (auto it = rotLine.globalMatch(text); it.hasNext() && page < sizes.size(); ++page)
        if (it.next().captured(1).toInt() % 180 == 90)
            sizes[page].transpose();
    return sizes;
}

inline double MmToPoints(double mm) {
    return mm * 72.0 / 25.4;
}

// One page rendered in grey at dpi; null when it cannot be rendered.
inline QImage Render(const QString& fileName, int page, int dpi) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                  QString::number(page), QStringLiteral("-l"), QString::number(page),
                  QStringLiteral("-singlefile"), fileName, prefix});
    if (!render.waitForFinished(30000) || render.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".pgm"));
}

// The newest PDF file in a folder modified at or after since; empty when there is none.
inline QString Newest(const QString& folder, const QDateTime& since) {
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    if (files.isEmpty() || files.first().lastModified() < since)
        return {};
    return files.first().absoluteFilePath();
}

} // namespace TPdfPages
