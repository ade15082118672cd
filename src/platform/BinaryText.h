#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Binary data inside the system's XML files: zlib streams (RFC 1950, default
// compression) carried as Base64 text broken into lines of 76 characters.
class TBinaryText {
public:
    static constexpr int LineLength = 76;

    static QString EncodeBase64Lines(const QByteArray& bytes);
    // Line breaks and other characters outside the alphabet are skipped.
    static QByteArray DecodeBase64(QStringView text);

    static QByteArray Deflate(const QByteArray& bytes);
    // Empty when the bytes are not a complete zlib stream, or when they
    // would grow to more than limit bytes.
    static std::optional<QByteArray> Inflate(const QByteArray& bytes, int64_t limit);
};
