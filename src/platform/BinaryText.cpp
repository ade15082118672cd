#include "platform/BinaryText.h"

#include "platform/LargeMemory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <libdeflate.h>
#include <limits>
#include <memory>
#include <thread>
#include <type_traits>
#include <zlib.h>

namespace {

struct TFreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct TFreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Straight into the output text, without an intermediate Base64 byte array:
// data tables make this tens of megabytes.
template <typename TText, typename TChar> TText EncodeLines(const QByteArray& bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const qsizetype n = bytes.size();
    const qsizetype chars = (n + 2) / 3 * 4;
    const qsizetype breaks = chars == 0 ? 0 : (chars - 1) / TBinaryText::LineLength;
    const qsizetype size = chars + breaks * 2;
    TText text(size, Qt::Uninitialized);
    TLargeMemory::Advise(text.data(), size_t(size) * sizeof(TChar));
    TChar* out = reinterpret_cast<TChar*>(text.data());
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
    auto putGroup = [&out](const uchar* g) {
        const uint32_t v = (uint32_t(g[0]) << 16) | (uint32_t(g[1]) << 8) | g[2];
        out[0] = TChar(alphabet[v >> 18]);
        out[1] = TChar(alphabet[(v >> 12) & 63]);
        out[2] = TChar(alphabet[(v >> 6) & 63]);
        out[3] = TChar(alphabet[v & 63]);
        out += 4;
    };
    // Whole lines first: 57 bytes make 76 characters and a break.
    constexpr qsizetype LineBytes = TBinaryText::LineLength / 4 * 3;
    qsizetype i = 0;
    for (; i + LineBytes < n; i += LineBytes) {
        for (qsizetype k = i; k < i + LineBytes; k += 3)
            putGroup(in + k);
        *out++ = TChar('\r');
        *out++ = TChar('\n');
    }
    for (; i + 2 < n; i += 3)
        putGroup(in + i);
    if (i < n) {
        const uint32_t v = (uint32_t(in[i]) << 16) | (i + 1 < n ? uint32_t(in[i + 1]) << 8 : 0);
        *out++ = TChar(alphabet[v >> 18]);
        *out++ = TChar(alphabet[(v >> 12) & 63]);
        *out++ = TChar(i + 1 < n ? alphabet[(v >> 6) & 63] : '=');
        *out++ = TChar('=');
    }
    Q_ASSERT(out == reinterpret_cast<TChar*>(text.data()) + size);
    return text;
}

} // namespace

QString TBinaryText::EncodeBase64Lines(const QByteArray& bytes) {
    return EncodeLines<QString, char16_t>(bytes);
}

QByteArray TBinaryText::EncodeBase64LinesAscii(const QByteArray& bytes) {
    return EncodeLines<QByteArray, char>(bytes);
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

namespace {

// One pass straight from the text: label files carry tens of megabytes of
// it in their data tables. Four digits at a time while they come in whole
// groups, which they do between the line breaks.
template <typename TChar> QByteArray Decode(const TChar* p, qsizetype size) {
    QByteArray out = TLargeMemory::Bytes(size / 4 * 3 + 3);
    auto* dst = reinterpret_cast<uchar*>(out.data());
    qsizetype n = 0;
    uint32_t acc = 0;
    int bits = 0;
    const TChar* end = p + size;
    auto digit = [](TChar c) {
        return std::make_unsigned_t<TChar>(c) < 128 ? int(DecodeTable[size_t(c)]) : -1;
    };
    while (p != end) {
        if (bits == 0 && end - p >= 4) {
            const int a = digit(p[0]), b = digit(p[1]), c = digit(p[2]), d = digit(p[3]);
            if ((a | b | c | d) >= 0) {
                const uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(d);
                dst[n] = uchar(v >> 16);
                dst[n + 1] = uchar(v >> 8);
                dst[n + 2] = uchar(v);
                n += 3;
                p += 4;
                continue;
            }
        }
        const TChar c = *p++;
        if (c == TChar('='))
            break;
        const int v = digit(c);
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

} // namespace

QByteArray TBinaryText::DecodeBase64(QStringView text) {
    return Decode(text.utf16(), text.size());
}

QByteArray TBinaryText::DecodeBase64(QByteArrayView text) {
    return Decode(text.data(), text.size());
}

namespace {

// The fastest level packs a data table only a few percent worse than the
// best, in a fraction of the time.
constexpr int DeflateLevel = 1;

QByteArray DeflateWhole(const QByteArray& bytes) {
    const std::unique_ptr<libdeflate_compressor, TFreeCompressor> compressor(
        libdeflate_alloc_compressor(DeflateLevel));
    if (!compressor)
        return {};
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), size_t(bytes.size()));
    QByteArray out = TLargeMemory::Bytes(qsizetype(bound));
    const size_t size = libdeflate_zlib_compress(compressor.get(), bytes.constData(), size_t(bytes.size()),
                                                 out.data(), bound);
    if (size == 0)
        return {};
    out.truncate(qsizetype(size));
    // The bound is about the size of the input; give the rest back.
    out.squeeze();
    return out;
}

// The head of the data as raw deflate blocks that do not end the stream:
// zlib's sync flush ends them on a byte boundary with an empty stored block,
// so that more blocks can follow.
std::optional<QByteArray> DeflateHead(const char* data, qsizetype size) {
    z_stream zs{};
    if (deflateInit2(&zs, DeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    QByteArray out = TLargeMemory::Bytes(qsizetype(deflateBound(&zs, uLong(size))) + 16);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs.avail_in = uInt(size);
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int status = deflate(&zs, Z_SYNC_FLUSH);
    const bool done = status == Z_OK && zs.avail_in == 0 && zs.avail_out > 0;
    out.truncate(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return done ? std::optional<QByteArray>(std::move(out)) : std::nullopt;
}

// Packs a large input on two threads into one zlib stream: zlib packs the
// head (it is the slower of the two, so its part is the smaller) while
// libdeflate packs the rest, which ends the stream. The parts share no
// history, which costs a few bytes where they meet.
std::optional<QByteArray> DeflateSplit(const QByteArray& bytes) {
    const qsizetype headSize = bytes.size() * 5 / 16;
    std::optional<QByteArray> head;
    uint32_t headAdler = 1;
    std::thread headThread([&] {
        try {
            head = DeflateHead(bytes.constData(), headSize);
            headAdler = libdeflate_adler32(1, bytes.constData(), size_t(headSize));
        } catch (...) {
            head.reset();
        }
    });
    const char* tail = bytes.constData() + headSize;
    const auto tailSize = size_t(bytes.size() - headSize);
    QByteArray tailPacked;
    const std::unique_ptr<libdeflate_compressor, TFreeCompressor> compressor(
        libdeflate_alloc_compressor(DeflateLevel));
    if (compressor) {
        const size_t bound = libdeflate_deflate_compress_bound(compressor.get(), tailSize);
        tailPacked = TLargeMemory::Bytes(qsizetype(bound));
        tailPacked.truncate(qsizetype(
            libdeflate_deflate_compress(compressor.get(), tail, tailSize, tailPacked.data(), bound)));
    }
    const uint32_t tailAdler = libdeflate_adler32(1, tail, tailSize);
    headThread.join();
    if (!head || tailPacked.isEmpty())
        return std::nullopt;

    // The zlib header of the fastest level, the blocks, and the checksum of
    // the whole input, most significant byte first.
    const auto adler = uint32_t(adler32_combine(headAdler, tailAdler, z_off_t(tailSize)));
    QByteArray out = TLargeMemory::Bytes(2 + head->size() + tailPacked.size() + 4);
    char* p = out.data();
    *p++ = char(0x78);
    *p++ = char(0x01);
    p = std::copy_n(head->constData(), head->size(), p);
    p = std::copy_n(tailPacked.constData(), tailPacked.size(), p);
    for (int shift = 24; shift >= 0; shift -= 8)
        *p++ = char(adler >> shift);
    return out;
}

} // namespace

QByteArray TBinaryText::Deflate(const QByteArray& bytes) {
    if (bytes.size() >= SplitDeflateBytes && bytes.size() <= std::numeric_limits<uInt>::max())
        if (std::optional<QByteArray> packed = DeflateSplit(bytes))
            return std::move(*packed);
    return DeflateWhole(bytes);
}

namespace {
enum class TInflated { Done, Damaged, TooLarge };

// Runs the stream through zlib, through a small scratch buffer, only to learn
// its size without holding it; stops once it has grown past cap bytes.
TInflated MeasureInflated(const QByteArray& bytes, int64_t cap, int64_t& produced) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return TInflated::Damaged;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    char scratch[1 << 16];
    produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(scratch);
        zs.avail_out = uInt(sizeof scratch);
        status = inflate(&zs, Z_NO_FLUSH);
        produced += int64_t(sizeof scratch - zs.avail_out);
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

// Inflates into a buffer of cap bytes, which libdeflate never writes past.
TInflated InflateInto(const QByteArray& bytes, int64_t cap, QByteArray& out) {
    const std::unique_ptr<libdeflate_decompressor, TFreeDecompressor> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor)
        return TInflated::Damaged;
    out = TLargeMemory::Bytes(qsizetype(cap));
    size_t produced = 0;
    switch (libdeflate_zlib_decompress(decompressor.get(), bytes.constData(), size_t(bytes.size()),
                                       out.data(), size_t(cap), &produced)) {
    case LIBDEFLATE_SUCCESS:
        out.truncate(qsizetype(produced));
        return TInflated::Done;
    case LIBDEFLATE_INSUFFICIENT_SPACE:
        out = QByteArray();
        return TInflated::TooLarge;
    default:
        out = QByteArray();
        return TInflated::Damaged;
    }
}

} // namespace

std::optional<QByteArray> TBinaryText::Inflate(const QByteArray& bytes, int64_t limit) {
    // libdeflate inflates whole buffers only, into room given beforehand, so
    // the size is guessed. Real data packs a few times over: a first guess
    // of 8 times the packed size holds it, and only memory written to is
    // taken, so a generous guess costs little. A stream that grows past 64
    // times its size is measured before any more of it is held, so a small
    // stream that would become gigabytes is refused without taking them.
    constexpr int64_t GuessRatio = 8;
    constexpr int64_t TrustedRatio = 64;
    const int64_t packed = int64_t(bytes.size());
    const int64_t trusted = std::min(limit, std::max<int64_t>(packed * TrustedRatio, 1 << 20));
    const int64_t guess = std::min(trusted, std::max<int64_t>(packed * GuessRatio, 1 << 16));
    QByteArray out;
    TInflated result = InflateInto(bytes, guess, out);
    if (result == TInflated::TooLarge && guess < trusted)
        result = InflateInto(bytes, trusted, out);
    if (result == TInflated::TooLarge && trusted < limit) {
        int64_t size = 0;
        if (MeasureInflated(bytes, limit, size) != TInflated::Done)
            return std::nullopt;
        result = InflateInto(bytes, size, out);
    }
    if (result != TInflated::Done)
        return std::nullopt;
    // Giving back the unused room of the guess does not move the bytes: the
    // buffer is a mapping of its own, which shrinks in place.
    out.squeeze();
    return out;
}
