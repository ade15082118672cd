#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Binary data inside the system's XML files: zlib streams (RFC 1950) carried
// as Base64 text broken into lines of 76 characters.
class TBinaryText {
public:
    static constexpr int LineLength = 76;

    static QString EncodeBase64Lines(const QByteArray& bytes);
    // The same text as ASCII bytes: half the memory for tens of megabytes.
    static QByteArray EncodeBase64LinesAscii(const QByteArray& bytes);
    // Line breaks and other characters outside the alphabet are skipped.
    static QByteArray DecodeBase64(QStringView text);
    static QByteArray DecodeBase64(QByteArrayView text);

    // The fastest level: a data table of 65 MB packs in a tenth of the time
    // zlib's default level takes, into a stream a few percent larger. From
    // SplitDeflateBytes on, two threads share the work.
    static QByteArray Deflate(const QByteArray& bytes);
    static constexpr qsizetype SplitDeflateBytes = qsizetype(8) << 20;
    // Empty when the bytes are not a complete zlib stream, or when they
    // would grow to more than limit bytes.
    static std::optional<QByteArray> Inflate(const QByteArray& bytes, int64_t limit);
};
