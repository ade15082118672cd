#include "platform/FileBytes.h"

#include "platform/KelvoraError.h"
#include "platform/LargeMemory.h"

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
    // Piece by piece, straight into the buffer, so a file that grows while
    // it is read stops at the limit. The byte to spare sees the end without
    // growing the buffer.
    QByteArray bytes = TLargeMemory::Bytes(qsizetype(file.size()) + 1);
    qsizetype size = 0;
    constexpr qint64 Piece = qint64(1) << 20;
    for (;;) {
        if (size == bytes.size())
            bytes.resize(std::min<qsizetype>(qsizetype(limit) + 1, size + Piece));
        const qint64 got = file.read(bytes.data() + size, std::min<qint64>(Piece, bytes.size() - size));
        if (got <= 0)
            break;
        size += qsizetype(got);
        if (size > limit)
            return tooLarge();
    }
    bytes.truncate(size);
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
