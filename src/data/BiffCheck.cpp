/*
 * Walks a workbook stream record by record, each record being a little-endian 2-byte type and
 * 2-byte length followed by its data, and returns at the first verdict. The first record's version
 * word decides whether string-carrying records are measured at all. StringFits adds up the bytes a
 * string claims and compares the total with its record's length.
 */
#include "data/BiffCheck.h"

#include <QtEndian>

namespace {

constexpr int KMaxRecord = 8224;

quint16 U16(const char* at) {
    return qFromLittleEndian<quint16>(at);
}

// Does a string with a `lengthBytes`-byte character count starting at
// `offset` fit the record? Rich-text runs and extension data count too.
bool StringFits(const char* data, int size, int offset, int lengthBytes) {
    if (offset + lengthBytes + 1 > size)
        return false;
    const int count = lengthBytes == 1 ? quint8(data[offset]) : U16(data + offset);
    const quint8 flags = quint8(data[offset + lengthBytes]);
    // Any flag bit other than the three read below makes the string unfit.
    if (flags & 0xF2)
        return false;
    qint64 need = offset + lengthBytes + 1;
    qint64 runs = 0;
    qint64 extension = 0;
    if (flags & 0x08) {
        if (need + 2 > size)
            return false;
        runs = U16(data + need);
        need += 2;
    }
    if (flags & 0x04) {
        if (need + 4 > size)
            return false;
        extension = qFromLittleEndian<quint32>(data + need);
        need += 4;
    }
    // Characters take one or two bytes each, and each rich-text run takes four. Example: 5 wide
    // characters with 2 runs at offset 2 need 5 + 2 + 10 + 8 = 25 bytes, a sum held in qint64 so
    // it cannot wrap.
    need += qint64(count) * ((flags & 0x01) ? 2 : 1) + runs * 4 + extension;
    return need <= size;
}

} // namespace

TBiffCheck::TResult TBiffCheck::Check(const QByteArray& stream) {
    bool biff8 = false;
    bool first = true;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = U16(stream.constData() + at);
        const int size = U16(stream.constData() + at + 2);
        // A length past KMaxRecord or past the stream's end counts as damaged, since the walk
        // cannot continue from a bad length.
        if (size > KMaxRecord || at + 4 + size > stream.size())
            return TResult::Damaged;
        const char* data = stream.constData() + at + 4;
        at += 4 + size;
        if (first) {
            if ((type & 0xFF) != 0x09 || size < 4)
                return TResult::Damaged;
            // Only records after a version word of 0x0600 are measured; streams of other versions
            // are walked but only stopped by FILEPASS or a bad length.
            biff8 = U16(data) == 0x0600;
            first = false;
            continue;
        }
        if (type == 0x002F) // FILEPASS: the rest is encrypted
            return TResult::Encrypted;
        if (!biff8)
            continue;
        bool fits = true;
        switch (type) {
        case 0x0293: // STYLE: built-in styles carry no name
            fits = size >= 4 && ((U16(data) & 0x8000) || StringFits(data, size, 2, 2));
            break;
        case 0x0085: // BOUNDSHEET
            fits = StringFits(data, size, 6, 1);
            break;
        case 0x041E: // FORMAT
            fits = StringFits(data, size, 2, 2);
            break;
        case 0x0031: // FONT
            fits = StringFits(data, size, 14, 1);
            break;
        case 0x0204: // LABEL
            fits = StringFits(data, size, 6, 2);
            break;
        default:
            break;
        }
        if (!fits)
            return TResult::Damaged;
    }
    // A stream too short for even one record header counts as damaged.
    return first ? TResult::Damaged : TResult::Ok;
}
