#include "items/PrintCopies.h"

#include <QFile>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QWaitCondition>
#include <QtEndian>
#include <unistd.h>
#include <vector>

namespace {
// Queued copies beyond this make the printing thread wait, which bounds the
// memory held by pictures not yet written.
constexpr int MaxQueued = 64;

// Copies are handed to the writing thread in batches: waking it for every
// symbol costs more than writing a small file.
constexpr int BatchSize = 16;

struct TCopy {
    QString name;
    QImage image;
};

struct TWriter {
    QMutex lock;
    QWaitCondition changed;
    QSet<QString> pending;
    std::vector<TCopy> batch;
    QThreadPool pool;

    TWriter() { pool.setMaxThreadCount(1); }
    ~TWriter() { pool.waitForDone(); }
};

// Whether every pixel is pure black or pure white, as a symbol's are.
bool BlackAndWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x] & 0xffffffu;
            if (pixel != 0 && pixel != 0xffffffu)
                return false;
        }
    }
    return true;
}

// A BMP file, written directly: the image plugin machinery costs more than
// encoding a picture this small. A black-and-white picture is stored with one
// bit a pixel (a palette of black and white), anything else with 24.
bool SaveBmp(const QString& fileName, const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const bool mono = BlackAndWhite(image);
    const int bits = mono ? 1 : 24;
    const int stride = ((w * bits + 31) / 32) * 4;
    const quint32 offset = 54 + (mono ? 8 : 0);
    const quint32 dataSize = quint32(stride) * quint32(h);
    QByteArray bytes(qsizetype(offset + dataSize), '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, bytes.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, bytes.data() + at); };
    bytes[0] = 'B', bytes[1] = 'M';
    put32(2, offset + dataSize);
    put32(10, offset);
    put32(14, 40);
    put32(18, quint32(w));
    put32(22, quint32(h));
    put16(26, 1);
    put16(28, quint16(bits));
    put32(34, dataSize);
    const quint32 dotsPerMeter = 2835; // 72 dpi, as the image writer records
    put32(38, dotsPerMeter);
    put32(42, dotsPerMeter);
    if (mono) {
        put32(46, 2);
        put32(54, 0x00000000u); // index 0: black
        put32(58, 0x00ffffffu); // index 1: white
    }
    for (int y = 0; y < h; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* to = reinterpret_cast<uchar*>(bytes.data()) + offset + qsizetype(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            if (mono) {
                if (from[x] & 0xffffffu)
                    to[x >> 3] |= uchar(0x80 >> (x & 7));
            } else {
                to[3 * x] = uchar(qBlue(from[x]));
                to[3 * x + 1] = uchar(qGreen(from[x]));
                to[3 * x + 2] = uchar(qRed(from[x]));
            }
        }
    }
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A plain existence check: QFileInfo builds far more than a print needs.
bool Exists(const QString& fileName) {
    return ::access(QFile::encodeName(fileName).constData(), F_OK) == 0;
}

TWriter& Writer() {
    static TWriter writer;
    return writer;
}

void Submit(std::vector<TCopy> copies) {
    Writer().pool.start([copies = std::move(copies)] {
        for (const TCopy& copy : copies)
            SaveBmp(copy.name, copy.image);
        TWriter& w = Writer();
        QMutexLocker guard(&w.lock);
        for (const TCopy& copy : copies)
            w.pending.remove(copy.name);
        w.changed.wakeAll();
    });
}
} // namespace

namespace TPrintCopies {
void Keep(const QString& name, const QImage& image) {
    TWriter& writer = Writer();
    QString free = name;
    {
        QMutexLocker guard(&writer.lock);
        while (writer.pending.size() >= MaxQueued)
            writer.changed.wait(&writer.lock);
        const QString stem = name.endsWith(u".bmp", Qt::CaseInsensitive) ? name.chopped(4) : name;
        for (int n = 2; writer.pending.contains(free) || Exists(free); ++n)
            free = stem + QStringLiteral("-%1.bmp").arg(n);
        writer.pending.insert(free);
    }
    std::vector<TCopy> full;
    {
        QMutexLocker guard(&writer.lock);
        writer.batch.push_back({free, image});
        if (int(writer.batch.size()) >= BatchSize)
            full.swap(writer.batch);
    }
    if (!full.empty())
        Submit(std::move(full));
}

void Flush() {
    TWriter& writer = Writer();
    std::vector<TCopy> rest;
    {
        QMutexLocker guard(&writer.lock);
        rest.swap(writer.batch);
    }
    if (!rest.empty())
        Submit(std::move(rest));
    writer.pool.waitForDone();
}
} // namespace TPrintCopies
