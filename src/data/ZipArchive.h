#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

// A zip archive read with minizip, bounded against archives that unpack to
// far more than they hold: an entry whose directory claims more than a limit
// is refused before it inflates, and inflating is counted against the limit
// as well (minizip itself stops at the claimed size). One entry is open at a
// time.
class TZipArchive {
public:
    static constexpr qint64 KMaxPartBytes = qint64(256) << 20;
    static constexpr qint64 KMaxSheetBytes = qint64(2) << 30;

    // Throws EKelvoraError when the file is not a zip archive.
    explicit TZipArchive(const QString& path);
    ~TZipArchive();

    // Entry names are compared without regard to case, as the package
    // format wants.
    bool Has(const QString& name);
    // The whole entry. Throws EKelvoraError when it is missing, damaged,
    // encrypted or larger than limit.
    QByteArray Read(const QString& name, qint64 limit = KMaxPartBytes);
    // The entry as a sequential device for a streaming parser; the device
    // must be destroyed before the next entry is opened. A read past the
    // limit or a damaged stream fails the device: check Error() after
    // parsing.
    std::unique_ptr<QIODevice> Stream(const QString& name, qint64 limit = KMaxSheetBytes);
    // Why the last streamed entry stopped early, or empty.
    QString Error() const { return FError; }

private:
    void Open(const QString& name, qint64 limit);

    void* FZip = nullptr;
    QString FPath;
    QString FError;
    friend class TZipEntryDevice;
};
