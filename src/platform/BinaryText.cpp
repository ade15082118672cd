#include "platform/BinaryText.h"

#include <zlib.h>

QString TBinaryText::EncodeBase64Lines(const QByteArray& bytes) {
    const QByteArray flat = bytes.toBase64();
    QString text;
    text.reserve(flat.size() + flat.size() / LineLength * 2 + 2);
    for (qsizetype pos = 0; pos < flat.size(); pos += LineLength) {
        if (pos > 0)
            text += u"\r\n";
        text += QLatin1StringView(flat.constData() + pos, std::min<qsizetype>(LineLength, flat.size() - pos));
    }
    return text;
}

QByteArray TBinaryText::DecodeBase64(QStringView text) {
    QByteArray ascii;
    ascii.resize(text.size());
    char* out = ascii.data();
    qsizetype n = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+' ||
            u == u'/' || u == u'=')
            out[n++] = char(u);
    }
    ascii.truncate(n);
    return QByteArray::fromBase64(ascii);
}

QByteArray TBinaryText::Deflate(const QByteArray& bytes) {
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out;
    out.resize(qsizetype(size));
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
                  uLong(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

std::optional<QByteArray> TBinaryText::Inflate(const QByteArray& bytes) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return std::nullopt;
    QByteArray out;
    out.resize(std::max<qsizetype>(bytes.size() * 4, 4096));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    int status = Z_OK;
    qsizetype produced = 0;
    while (status == Z_OK) {
        if (produced == out.size()) {
            if (out.size() > (qsizetype(1) << 30)) {
                inflateEnd(&zs);
                return std::nullopt;
            }
            out.resize(out.size() * 2);
        }
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = uInt(out.size() - produced);
        status = inflate(&zs, Z_NO_FLUSH);
        produced = out.size() - qsizetype(zs.avail_out);
        if (status == Z_BUF_ERROR && zs.avail_in == 0)
            break;
        if (status == Z_BUF_ERROR)
            status = Z_OK;
    }
    inflateEnd(&zs);
    if (status != Z_STREAM_END)
        return std::nullopt;
    out.truncate(produced);
    return out;
}
