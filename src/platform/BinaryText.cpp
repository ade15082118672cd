#include "platform/BinaryText.h"

#include <array>
#include <cstdint>
#include <limits>
#include <zlib.h>

// Straight into the UTF-16 text, without an intermediate Base64 byte array:
// data tables make this tens of megabytes.
QString TBinaryText::EncodeBase64Lines(const QByteArray& bytes) {
    static constexpr char16_t alphabet[] =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const qsizetype n = bytes.size();
    const qsizetype chars = (n + 2) / 3 * 4;
    const qsizetype breaks = chars == 0 ? 0 : (chars - 1) / LineLength;
    QString text(chars + breaks * 2, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
    int column = 0;
    auto put = [&](char16_t c) {
        if (column == LineLength) {
            *out++ = u'\r';
            *out++ = u'\n';
            column = 0;
        }
        *out++ = c;
        ++column;
    };
    qsizetype i = 0;
    for (; i + 2 < n; i += 3) {
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        put(alphabet[v >> 18]);
        put(alphabet[(v >> 12) & 63]);
        put(alphabet[(v >> 6) & 63]);
        put(alphabet[v & 63]);
    }
    if (i < n) {
        const uint32_t v = (uint32_t(in[i]) << 16) | (i + 1 < n ? uint32_t(in[i + 1]) << 8 : 0);
        put(alphabet[v >> 18]);
        put(alphabet[(v >> 12) & 63]);
        put(i + 1 < n ? alphabet[(v >> 6) & 63] : u'=');
        put(u'=');
    }
    return text;
}

namespace {

// Digit values of the Base64 alphabet; -1 for everything else, which the
// decoder skips (line breaks, padding, stray characters).
constexpr std::array<int8_t, 128> MakeDecodeTable() {
    std::array<int8_t, 128> table{};
    for (auto& v : table)
        v = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[size_t(alphabet[i])] = int8_t(i);
    return table;
}
constexpr std::array<int8_t, 128> DecodeTable = MakeDecodeTable();

} // namespace

// One pass straight from the UTF-16 text: label files carry tens of megabytes
// of it in their data tables.
QByteArray TBinaryText::DecodeBase64(QStringView text) {
    QByteArray out;
    out.resize(text.size() / 4 * 3 + 3);
    auto* dst = reinterpret_cast<uchar*>(out.data());
    qsizetype n = 0;
    uint32_t acc = 0;
    int bits = 0;
    const char16_t* p = text.utf16();
    const char16_t* end = p + text.size();
    for (; p != end; ++p) {
        const char16_t c = *p;
        if (c == u'=')
            break;
        const int v = c < 128 ? DecodeTable[c] : -1;
        if (v < 0)
            continue;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            dst[n++] = uchar(acc >> bits);
        }
    }
    out.truncate(n);
    return out;
}

QByteArray TBinaryText::Deflate(const QByteArray& bytes) {
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out;
    out.resize(qsizetype(size));
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    // The bound is about the size of the input; give the rest back.
    out.squeeze();
    return out;
}

namespace {
enum class TInflated { Done, Damaged, TooLarge };

// Runs the stream through zlib, stopping once it has grown past cap bytes.
// With out, into it, growing it as needed; without, through a small scratch
// buffer, only to learn the size. produced tells how many bytes came out.
TInflated RunInflate(const QByteArray& bytes, int64_t cap, QByteArray* out, int64_t& produced) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return TInflated::Damaged;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    char scratch[1 << 16];
    produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        char* at = scratch;
        int64_t room = int64_t(sizeof scratch);
        if (out) {
            // One byte past cap tells a stream that is too large from one
            // that fills cap exactly.
            if (produced == out->size())
                out->resize(qsizetype(std::min(cap + 1, std::max<int64_t>(2 * produced, 4096))));
            at = out->data() + produced;
            room = out->size() - produced;
        }
        zs.next_out = reinterpret_cast<Bytef*>(at);
        zs.avail_out = uInt(std::min<int64_t>(room, std::numeric_limits<uInt>::max()));
        status = inflate(&zs, Z_NO_FLUSH);
        produced += int64_t(reinterpret_cast<char*>(zs.next_out) - at);
        if (produced > cap)
            break;
        if (status == Z_BUF_ERROR && zs.avail_in > 0)
            status = Z_OK;
    }
    inflateEnd(&zs);
    if (status == Z_STREAM_END)
        return produced > cap ? TInflated::TooLarge : TInflated::Done;
    return status == Z_OK ? TInflated::TooLarge : TInflated::Damaged;
}
} // namespace

std::optional<QByteArray> TBinaryText::Inflate(const QByteArray& bytes, int64_t limit) {
    // One pass into a growing buffer. Real data packs a few times over; a
    // stream that grows past 64 times its size is measured before any more
    // of it is held, so a small stream that would become gigabytes is
    // refused without taking them.
    constexpr int64_t TrustedRatio = 64;
    const int64_t trusted = std::min(limit, std::max<int64_t>(int64_t(bytes.size()) * TrustedRatio, 1 << 20));
    QByteArray out;
    int64_t produced = 0;
    TInflated result = RunInflate(bytes, trusted, &out, produced);
    if (result == TInflated::TooLarge && trusted < limit) {
        if (RunInflate(bytes, limit, nullptr, produced) != TInflated::Done)
            return std::nullopt;
        out = QByteArray();
        result = RunInflate(bytes, produced, &out, produced);
    }
    if (result != TInflated::Done)
        return std::nullopt;
    out.truncate(qsizetype(produced));
    out.squeeze();
    return out;
}
