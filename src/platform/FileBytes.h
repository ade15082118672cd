#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// Reads a whole file into memory with a ceiling: a file larger than the
// limit, and anything that is not a regular file (a device such as
// /dev/zero never ends), is refused with a clear message before any of it
// is read.
class TFileBytes {
public:
    // The bytes, or none with the reason in error.
    static std::optional<QByteArray> Read(const QString& fileName, int64_t limit, QString* error = nullptr);
    // The same, throwing EKelvoraError with the reason.
    static QByteArray ReadOrThrow(const QString& fileName, int64_t limit);
};
