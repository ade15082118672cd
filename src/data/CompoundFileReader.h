#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

// One stream out of a compound document, every sector number, chain and
// size checked: a damaged container gives no stream instead of a read out
// of bounds or a loop.
class TCompoundFileReader {
public:
    explicit TCompoundFileReader(QByteArray file);

    bool IsValid() const { return FValid; }
    // The first stream whose name matches one of the names, ignoring case.
    std::optional<QByteArray> Stream(const QStringList& names) const;
    bool HasEntry(const QString& name) const;

private:
    struct TEntry {
        QString Name;
        int Type = 0;
        quint32 Start = 0;
        quint64 Size = 0;
    };
    std::optional<QByteArray> Chain(quint32 start, quint64 size, bool mini) const;
    quint32 Word(qint64 at) const;

    QByteArray FFile;
    int FSectorSize = 512;
    qint64 FSectorCount = 0;
    std::vector<quint32> FFat;
    std::vector<quint32> FMiniFat;
    QByteArray FMiniStream;
    std::vector<TEntry> FEntries;
    bool FValid = false;
};
