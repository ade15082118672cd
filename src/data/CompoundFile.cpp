/*
 * Builds the bytes of a single-stream compound document in one pass, laid out as header, stream
 * sectors, one directory sector, FAT sectors and DIFAT sectors, so sector number n always sits at
 * file offset (n + 1) * 512. Build first settles how many FAT and DIFAT sectors that layout needs,
 * then writes the header that points at them, the directory, the FAT chains and the DIFAT links in
 * the same order. Entry makes each 128-byte directory record.
 */
#include "data/CompoundFile.h"

#include <QtEndian>
#include <vector>

namespace {

constexpr int KSector = 512;
// Special values in FAT and directory fields: a free sector, the end of a chain, a sector holding
// the FAT, one holding the DIFAT, and no sibling or child entry.
constexpr quint32 KFree = 0xFFFFFFFF;
constexpr quint32 KEndOfChain = 0xFFFFFFFE;
constexpr quint32 KFatSector = 0xFFFFFFFD;
constexpr quint32 KDifatSector = 0xFFFFFFFC;
constexpr quint32 KNoStream = 0xFFFFFFFF;
constexpr int KHeaderDifat = 109;
// Sector numbers are four bytes, so 128 of them fit in one sector.
constexpr int KPerSector = KSector / 4;

void Put16(QByteArray& bytes, int at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}

void Put32(QByteArray& bytes, int at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}

// Type 0 leaves an unused record all zero apart from the sibling, child, start and size fields. A
// name is written as up to 31 UTF-16 units, and offset 64 holds its byte length with the
// terminating zero, so "Root Entry" gives (10 + 1) * 2 = 22.
QByteArray Entry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
    QByteArray entry(128, '\0');
    if (type != 0) {
        for (int i = 0; i < name.size() && i < 31; ++i)
            Put16(entry, 2 * i, name[i].unicode());
        Put16(entry, 64, quint16((std::min<int>(name.size(), 31) + 1) * 2));
        entry[66] = char(type);
        entry[67] = 1; // black: a tree of one node per level is balanced
    }
    // Neither sibling is set: the root has a single child and that child has no siblings.
    Put32(entry, 68, KNoStream);
    Put32(entry, 72, KNoStream);
    Put32(entry, 76, child);
    Put32(entry, 116, start);
    Put32(entry, 120, size);
    return entry;
}

} // namespace

QByteArray TCompoundFile::Build(const QString& streamName, QByteArray stream) {
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    // The size is taken after the 4096-byte padding but before sector padding, so a 100-byte
    // stream is recorded and read back as 4096 bytes.
    const quint32 size = quint32(stream.size());
    stream.append(QByteArray((KSector - stream.size() % KSector) % KSector, '\0'));
    const int streamSectors = int(stream.size() / KSector);
    // The FAT covers every sector, itself and the DIFAT included.
    int fat = 0;
    int difat = 0;
    // Adding FAT or DIFAT sectors can raise the number of sectors they must cover, so the counts
    // are recomputed until they stop changing. For a 4096-byte stream there are 8 stream sectors;
    // the first pass has total 9 and needs one FAT sector, the second has total 10 and still needs
    // one, so it stops with fat 1 and difat 0.
    for (;;) {
        const int total = streamSectors + 1 + fat + difat;
        const int needFat = (total + KPerSector - 1) / KPerSector;
        const int needDifat =
            needFat > KHeaderDifat ? (needFat - KHeaderDifat + KPerSector - 2) / (KPerSector - 1) : 0;
        if (needFat == fat && needDifat == difat)
            break;
        fat = needFat;
        difat = needDifat;
    }
    const int directorySector = streamSectors;
    const int firstFat = directorySector + 1;
    const int firstDifat = firstFat + fat;

    QByteArray header(KSector, '\0');
    header.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
    Put16(header, 24, 0x003E);
    Put16(header, 26, 0x0003);
    Put16(header, 28, 0xFFFE);
    // Sector shift 9, that is 512-byte sectors, the value the reader turns into its sector size.
    Put16(header, 30, 9);
    Put16(header, 32, 6);
    // Offset 44 holds the FAT sector count and 48 the directory's first sector; 56 is the mini
    // stream cutoff and 60 marks an empty mini FAT chain.
    Put32(header, 44, quint32(fat));
    Put32(header, 48, quint32(directorySector));
    Put32(header, 56, 4096);
    Put32(header, 60, KEndOfChain);
    Put32(header, 68, difat > 0 ? quint32(firstDifat) : KEndOfChain);
    Put32(header, 72, quint32(difat));
    // The header lists the first 109 FAT sectors; unused slots are marked free.
    for (int i = 0; i < KHeaderDifat; ++i)
        Put32(header, 76 + 4 * i, i < fat ? quint32(firstFat + i) : KFree);

    QByteArray directory;
    // The root's child is entry 1, the stream, which starts at sector 0; the two empty records
    // fill the directory to 512 bytes, exactly one sector.
    directory += Entry(QStringLiteral("Root Entry"), 5, 1, KEndOfChain, 0);
    directory += Entry(streamName, 2, KNoStream, 0, size);
    directory += Entry({}, 0, KNoStream, 0, 0);
    directory += Entry({}, 0, KNoStream, 0, 0);

    // The table has fat * 128 entries, which the loop above made at least the total sector count;
    // every entry past the last used sector stays free.
    std::vector<quint32> table(std::size_t(fat) * KPerSector, KFree);
    // The stream's chain runs 0, 1, 2 and so on, with its last sector ending the chain.
    for (int i = 0; i < streamSectors; ++i)
        table[std::size_t(i)] = i + 1 < streamSectors ? quint32(i + 1) : KEndOfChain;
    table[std::size_t(directorySector)] = KEndOfChain;
    for (int i = 0; i < fat; ++i)
        table[std::size_t(firstFat + i)] = KFatSector;
    for (int i = 0; i < difat; ++i)
        table[std::size_t(firstDifat + i)] = KDifatSector;
    QByteArray fatBytes(int(table.size()) * 4, '\0');
    for (std::size_t i = 0; i < table.size(); ++i)
        Put32(fatBytes, int(i) * 4, table[i]);

    // Each DIFAT sector lists 127 FAT sectors past the header's 109 and
    // ends with the next DIFAT sector.
    QByteArray difatBytes(difat * KSector, '\xff');
    for (int i = KHeaderDifat; i < fat; ++i) {
        const int index = i - KHeaderDifat;
        // FAT sector number i goes into slot index % 127 of DIFAT sector index / 127; with 240 FAT
        // sectors, FAT sector 236 (index 127) lands in slot 0 of the second DIFAT sector.
        Put32(difatBytes, (index / (KPerSector - 1)) * KSector + (index % (KPerSector - 1)) * 4,
              quint32(firstFat + i));
    }
    // The last word of each DIFAT sector links to the next one, and the final one ends the chain.
    for (int i = 0; i < difat; ++i)
        Put32(difatBytes, i * KSector + (KPerSector - 1) * 4,
              i + 1 < difat ? quint32(firstDifat + i + 1) : KEndOfChain);

    QByteArray file;
    file.reserve(header.size() + stream.size() + KSector + fatBytes.size() + difatBytes.size());
    // Appended in exactly the order the sector numbers above assume.
    file += header;
    file += stream;
    file += directory;
    file += fatBytes;
    file += difatBytes;
    return file;
}
