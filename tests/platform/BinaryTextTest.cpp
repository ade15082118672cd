/*
 * Tests the base64 and zlib helpers. Base64 output is cut into 76-character lines joined by CR LF,
 * and decoding skips line breaks and spaces. Deflate writes a stream that plain zlib uncompress
 * reads, and Inflate returns nothing for a broken stream or for output that would go past its byte
 * limit.
 */
#include "platform/BinaryText.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <zlib.h>

TEST(BinaryText, Base64LinesAre76CharactersAndDecodeIgnoresBreaks) {
    QByteArray data;
    // Taking i * 7 as a char wraps through all byte values, including ones that are not valid
    // text.
    for (int i = 0; i < 1000; ++i)
        data.append(char(i * 7));
    const QString text = TBinaryText::EncodeBase64Lines(data);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 2);
    for (int i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 76);
    EXPECT_LE(lines.last().size(), 76);
    EXPECT_EQ(TBinaryText::DecodeBase64(text), data);
    // The byte version must equal the QString version's Latin-1 text.
    EXPECT_EQ(TBinaryText::EncodeBase64LinesAscii(data), text.toLatin1());
    EXPECT_EQ(TBinaryText::DecodeBase64(QByteArrayView(text.toLatin1())), data);
    // Lengths 0 to 199 cover every tail length, where the padding differs.
    for (int n = 0; n < 200; ++n)
        EXPECT_EQ(TBinaryText::DecodeBase64(TBinaryText::EncodeBase64Lines(data.left(n))), data.left(n)) << n;
    // Text whose breaks became a newline followed by two spaces must still decode.
    EXPECT_EQ(
        TBinaryText::DecodeBase64(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n  "))),
        data);
}

TEST(BinaryText, ZlibStreamsRoundTripAndBrokenOnesAreRefused) {
    QByteArray data(200000, 'a');
    const QByteArray packed = TBinaryText::Deflate(data);
    EXPECT_EQ(uchar(packed[0]), 0x78); // RFC 1950 header
    const int64_t limit = int64_t(1) << 30;
    EXPECT_EQ(TBinaryText::Inflate(packed, limit), data);
    // A stream cut in half is refused rather than returned in part.
    EXPECT_EQ(TBinaryText::Inflate(packed.left(packed.size() / 2), limit), std::nullopt);
    EXPECT_EQ(TBinaryText::Inflate("garbage", limit), std::nullopt);
    EXPECT_EQ(TBinaryText::Inflate(TBinaryText::Deflate(QByteArray()), limit), QByteArray());
    // A small stream that would grow past its limit is refused; one that
    // reaches it exactly is not.
    EXPECT_EQ(TBinaryText::Inflate(packed, data.size()), data);
    EXPECT_EQ(TBinaryText::Inflate(packed, data.size() - 1), std::nullopt);
    // A stream that grows far beyond its packed size (4 MB from a few
    // kilobytes) is measured first, then read whole or refused.
    const QByteArray zeros(4 << 20, '\0');
    const QByteArray bomb = TBinaryText::Deflate(zeros);
    // The stream must be over 64 times smaller than its output, so the limit check faces a large
    // ratio.
    ASSERT_LT(bomb.size() * 64, zeros.size());
    EXPECT_EQ(TBinaryText::Inflate(bomb, limit), zeros);
    EXPECT_EQ(TBinaryText::Inflate(bomb, zeros.size()), zeros);
    EXPECT_EQ(TBinaryText::Inflate(bomb, zeros.size() - 1), std::nullopt);
    // Cutting the last 8 bytes, which hold the stream's Adler-32 trailer, makes the stream
    // refused.
    EXPECT_EQ(TBinaryText::Inflate(bomb.left(bomb.size() - 8), limit), std::nullopt);
}

TEST(BinaryText, ZlibReadsWhatDeflateWrites) {
    // Small, and large enough to be packed in two parts on two threads.
    for (const qsizetype n : {qsizetype(300000), TBinaryText::SplitDeflateBytes + 12345}) {
        QByteArray data(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i)
            data[i] = char(i % 251 < 100 ? 'a' + i % 7 : i * 13);
        const QByteArray packed = TBinaryText::Deflate(data);
        uLongf size = uLongf(data.size());
        QByteArray unpacked(data.size(), '\0');
        // Plain zlib uncompress must read the stream, including one packed in two parts.
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size,
                             reinterpret_cast<const Bytef*>(packed.constData()), uLong(packed.size())),
                  Z_OK)
            << n;
        EXPECT_TRUE(unpacked == data) << n;
        EXPECT_LT(packed.size(), data.size() / 2);
        EXPECT_EQ(TBinaryText::Inflate(packed, n), data);
    }
}
