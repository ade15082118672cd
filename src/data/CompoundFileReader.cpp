/*
 * Parses a compound document's header, FAT, directory and mini stream once in the constructor,
 * then serves streams by name. The constructor follows the header and the DIFAT chain to collect
 * the FAT's sectors, reads the directory through Chain, and loads the mini stream and mini FAT
 * from the root entry; FValid is set only when every step before the mini stream succeeds. Stream
 * picks a matching entry and Chain walks its sectors in FFat or FMiniFat, giving no result on an
 * out-of-range sector, a cycle or a short chain.
 */
#include "data/CompoundFileReader.h"

#include <QtEndian>

namespace {

constexpr quint32 KEndOfChain = 0xFFFFFFFE;
constexpr quint32 KMaxRegular = 0xFFFFFFFA;
constexpr int KMiniSector = 64;
constexpr quint32 KMiniCutoff = 4096;

} // namespace

// Any read outside the file gives end of chain, so a truncated file ends a chain rather than
// reading past the end.
quint32 TCompoundFileReader::Word(qint64 at) const {
    if (at < 0 || at + 4 > FFile.size())
        return KEndOfChain;
    return qFromLittleEndian<quint32>(FFile.constData() + at);
}

TCompoundFileReader::TCompoundFileReader(QByteArray file) : FFile(std::move(file)) {
    if (FFile.size() < 512 || !FFile.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
        return;
    const int shift = qFromLittleEndian<quint16>(FFile.constData() + 30);
    if (shift != 9 && shift != 12)
        return;
    FSectorSize = 1 << shift;
    // Counts the sectors after the header sector, a partial last one included: a 5120-byte file
    // with 512-byte sectors has (4608 + 511) / 512 = 9.
    FSectorCount = (FFile.size() - FSectorSize + FSectorSize - 1) / FSectorSize;
    // Sector n starts after the header sector, which is one sector long.
    const auto sectorAt = [this](quint32 sector) { return qint64(sector + 1) * FSectorSize; };
    // The FAT's sectors: 109 listed in the header, the rest in the DIFAT chain.
    std::vector<quint32> fatSectors;
    const quint32 fatCount = Word(44);
    // A FAT count above the sector count cannot be right and would drive the loops below far past
    // the file.
    if (fatCount > quint32(FSectorCount))
        return;
    for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(Word(76 + 4 * i));
    quint32 difat = Word(68);
    // Each pass consumes one DIFAT sector, so more passes than there are sectors means a cycle. A
    // free or end-of-chain link stops the loop, and a list still short of the count is rejected
    // below.
    for (qint64 guard = 0; fatSectors.size() < fatCount && difat <= KMaxRegular; ++guard) {
        if (guard > FSectorCount || difat >= quint32(FSectorCount))
            return;
        // The last word of a DIFAT sector is the link to the next one, not a FAT sector.
        for (int i = 0; i < FSectorSize / 4 - 1 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(Word(sectorAt(difat) + 4 * i));
        difat = Word(sectorAt(difat) + FSectorSize - 4);
    }
    if (fatSectors.size() < fatCount)
        return;
    for (quint32 sector : fatSectors) {
        if (sector >= quint32(FSectorCount))
            return;
        for (int i = 0; i < FSectorSize / 4; ++i)
            FFat.push_back(Word(sectorAt(sector) + 4 * i));
    }
    // Asking for the size of the whole file area lets a directory chain of any length through,
    // since only that size excuses a chain that ends early.
    const std::optional<QByteArray> directory = Chain(Word(48), quint64(FSectorCount) * FSectorSize, false);
    if (!directory)
        return;
    for (qsizetype at = 0; at + 128 <= directory->size(); at += 128) {
        const char* e = directory->constData() + at;
        TEntry entry;
        // The byte length includes the terminating zero and is capped at 64, that is 32 units; 22
        // bytes gives 10 characters.
        const int nameBytes = std::min<int>(qFromLittleEndian<quint16>(e + 64), 64);
        entry.Name = QString::fromUtf16(reinterpret_cast<const char16_t*>(e), std::max(nameBytes / 2 - 1, 0));
        entry.Type = quint8(e[66]);
        entry.Start = qFromLittleEndian<quint32>(e + 116);
        entry.Size = qFromLittleEndian<quint64>(e + 120);
        // Files with 512-byte sectors keep only the low 32 bits of the size field.
        if (shift == 9)
            entry.Size &= 0xFFFFFFFF;
        FEntries.push_back(entry);
    }
    if (FEntries.empty() || FEntries.front().Type != 5)
        return;
    // The mini stream (small streams' home) is the root entry's stream.
    if (FEntries.front().Start <= KMaxRegular) {
        const std::optional<QByteArray> mini = Chain(FEntries.front().Start, FEntries.front().Size, false);
        // The mini FAT starts at the sector held at offset 60 and is as many sectors long as
        // offset 64 says.
        const std::optional<QByteArray> miniFat = Chain(Word(60), quint64(Word(64)) * FSectorSize, false);
        if (mini)
            FMiniStream = *mini;
        if (miniFat)
            for (qsizetype i = 0; i + 4 <= miniFat->size(); i += 4)
                FMiniFat.push_back(qFromLittleEndian<quint32>(miniFat->constData() + i));
    }
    FValid = true;
}

std::optional<QByteArray> TCompoundFileReader::Chain(quint32 start, quint64 size, bool mini) const {
    const std::vector<quint32>& table = mini ? FMiniFat : FFat;
    const int unit = mini ? KMiniSector : FSectorSize;
    // Mini sectors index straight into the mini stream; regular sectors skip the header sector.
    const qint64 units = mini ? FMiniStream.size() / KMiniSector : FSectorCount;
    QByteArray bytes;
    quint32 sector = start;
    // Free and other special values are never below units, so they fail the range check, as does a
    // sector with no table entry.
    for (qint64 guard = 0; sector != KEndOfChain && quint64(bytes.size()) < size; ++guard) {
        if (guard > units || sector >= quint64(units) || sector >= table.size())
            return std::nullopt;
        bytes.append(mini ? FMiniStream.mid(qsizetype(sector) * unit, unit)
                          : FFile.mid(qsizetype(sector + 1) * unit, unit));
        sector = table[sector];
    }
    // A chain shorter than the size is refused unless the caller asked for the whole area.
    if (quint64(bytes.size()) < size && size != quint64(units) * unit)
        return std::nullopt;
    // A 1000-byte stream in 512-byte sectors reads 1024 bytes and is cut back to 1000.
    bytes.truncate(qsizetype(std::min<quint64>(size, quint64(bytes.size()))));
    return bytes;
}

// Names are tried in the given order, so an earlier name wins even when a later one also exists;
// only stream entries (type 2) count, and sizes under 4096 are read from the mini stream.
std::optional<QByteArray> TCompoundFileReader::Stream(const QStringList& names) const {
    for (const QString& name : names)
        for (const TEntry& entry : FEntries)
            if (entry.Type == 2 && entry.Name.compare(name, Qt::CaseInsensitive) == 0)
                return Chain(entry.Start, entry.Size, entry.Size < KMiniCutoff);
    return std::nullopt;
}

// Unlike Stream, this matches entries of any type, the root and storages included.
bool TCompoundFileReader::HasEntry(const QString& name) const {
    for (const TEntry& entry : FEntries)
        if (entry.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
