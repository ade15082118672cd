#include "platform/FileBytes.h"

#include "platform/KelvoraError.h"

#include <QFile>
#include <algorithm>

std::optional<QByteArray> TFileBytes::Read(const QString& fileName, int64_t limit, QString* error) {
    const auto fail = [&](const QString& reason) -> std::optional<QByteArray> {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, reason);
        return std::nullopt;
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const auto tooLarge = [&] {
        return fail(
            QStringLiteral("the file is larger than %1 MB, more than a label can use").arg(limit >> 20));
    };
    // A device or a pipe has no size to check beforehand, and may never end.
    if (file.isSequential())
        return fail(QStringLiteral("not a regular file"));
    if (file.size() > limit)
        return tooLarge();
    // Piece by piece, so a file that grows while it is read stops at the
    // limit.
    QByteArray bytes;
    bytes.reserve(qsizetype(file.size()));
    constexpr qint64 Piece = qint64(1) << 20;
    for (;;) {
        const QByteArray piece = file.read(std::min(Piece, limit + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
        if (bytes.size() > limit)
            return tooLarge();
    }
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return bytes;
}

QByteArray TFileBytes::ReadOrThrow(const QString& fileName, int64_t limit) {
    QString error;
    std::optional<QByteArray> bytes = Read(fileName, limit, &error);
    if (!bytes)
        throw EKelvoraError(error, TErrorKind::File, QStringLiteral("EFOpenError"));
    return std::move(*bytes);
}
