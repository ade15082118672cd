#include "data/ZipArchive.h"
#include "platform/KelvoraError.h"

#include <QFile>
#include <QIODevice>
#include <minizip/unzip.h>

namespace {

[[noreturn]] void Fail(const QString& path, const QString& why) {
    throw EKelvoraError(QStringLiteral("Cannot read the workbook %1: %2").arg(path, why), TErrorKind::File,
                        QStringLiteral("EWorkbookError"));
}

} // namespace

// The open entry, inflated piece by piece as the parser asks for more.
class TZipEntryDevice : public QIODevice {
public:
    TZipEntryDevice(TZipArchive& zip, qint64 limit) : FZip(zip), FLimit(limit) { open(QIODevice::ReadOnly); }
    ~TZipEntryDevice() override { unzCloseCurrentFile(FZip.FZip); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (FFailed)
            return -1;
        const int got = unzReadCurrentFile(FZip.FZip, data, unsigned(std::min<qint64>(maxSize, 1 << 20)));
        if (got < 0)
            return Stop(QStringLiteral("the archive is damaged"));
        FRead += got;
        if (FRead > FLimit)
            return Stop(QStringLiteral("a part unpacks to more than %1 MB").arg(FLimit >> 20));
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 Stop(const QString& why) {
        FFailed = true;
        FZip.FError = why;
        return -1;
    }

    TZipArchive& FZip;
    qint64 FLimit;
    qint64 FRead = 0;
    bool FFailed = false;
};

TZipArchive::TZipArchive(const QString& path) : FPath(path) {
    FZip = unzOpen64(QFile::encodeName(path).constData());
    if (!FZip)
        Fail(path, QStringLiteral("the file is not a zip archive or is damaged"));
}

TZipArchive::~TZipArchive() {
    unzClose(FZip);
}

bool TZipArchive::Has(const QString& name) {
    return unzLocateFile(FZip, name.toUtf8().constData(), 2) == UNZ_OK;
}

void TZipArchive::Open(const QString& name, qint64 limit) {
    if (!Has(name))
        Fail(FPath, QStringLiteral("the part %1 is missing").arg(name));
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(FZip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        Fail(FPath, QStringLiteral("the archive is damaged"));
    if (info.flag & 1)
        Fail(FPath, QStringLiteral("the workbook is password-protected"));
    if (qint64(info.uncompressed_size) > limit || info.uncompressed_size > (quint64(1) << 62))
        Fail(FPath, QStringLiteral("the part %1 unpacks to more than %2 MB").arg(name).arg(limit >> 20));
    if (unzOpenCurrentFile(FZip) != UNZ_OK)
        Fail(FPath, QStringLiteral("the part %1 cannot be unpacked").arg(name));
    FError.clear();
}

QByteArray TZipArchive::Read(const QString& name, qint64 limit) {
    Open(name, limit);
    TZipEntryDevice device(*this, limit);
    QByteArray bytes;
    char piece[65536];
    for (;;) {
        const qint64 got = device.read(piece, sizeof piece);
        if (got < 0)
            Fail(FPath, FError.isEmpty() ? QStringLiteral("the archive is damaged") : FError);
        if (got == 0)
            break;
        bytes.append(piece, got);
    }
    return bytes;
}

std::unique_ptr<QIODevice> TZipArchive::Stream(const QString& name, qint64 limit) {
    Open(name, limit);
    return std::make_unique<TZipEntryDevice>(*this, limit);
}
