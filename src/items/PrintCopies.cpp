#include "items/PrintCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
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
    int queued = 0;
    std::vector<TCopy> batch;
    // How far the last name went (the writing thread's alone). Kept here, so
    // that a batch still being written when the program ends finds them: the
    // pool is waited for before any member goes.
    QString lastName;
    int lastNumber = 1;
    QThreadPool pool;
    TWriter() { pool.setMaxThreadCount(1); }
    ~TWriter() { pool.waitForDone(); }
};

// Whether every pixel is pure black or pure white, as a symbol's are.
bool BlackAndWhite(const QImage& image) {
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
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
QByteArray EncodeBmp(const QImage& source) {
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
        if (mono) {
            for (int x = 0; x < w; x += 8) {
                uchar packed = 0;
                for (int bit = 0; bit < 8 && x + bit < w; ++bit)
                    packed |= uchar((from[x + bit] & 1u) << (7 - bit)); // white is 1, black 0
                to[x >> 3] = packed;
            }
        } else {
            for (int x = 0; x < w; ++x) {
                to[3 * x] = uchar(qBlue(from[x]));
                to[3 * x + 1] = uchar(qGreen(from[x]));
                to[3 * x + 2] = uchar(qRed(from[x]));
            }
        }
    }
    return bytes;
}

// Creates the file under name, or under name with "-2", "-3", ... when that
// exists: creating only what does not exist yet decides the name and writes
// it in one step. A month folder that went away is made again.
//
// Names come in time order, many within one millisecond when labels print
// fast; the writer remembers how far the last name went, so it does not try
// every taken name again.
bool SaveBmp(TWriter& writer, const QString& name, const QImage& image) {
    QString& lastName = writer.lastName;
    int& lastNumber = writer.lastNumber;
    const QByteArray bytes = EncodeBmp(image);
    const QString stem = name.endsWith(u".bmp", Qt::CaseInsensitive) ? name.chopped(4) : name;
    bool madeFolder = false;
    int n = name == lastName ? lastNumber + 1 : 1;
    lastName = name;
    for (;;) {
        lastNumber = n;
        QFile file(n == 1 ? name : stem + QStringLiteral("-%1.bmp").arg(n));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.write(bytes) == bytes.size();
        const QByteArray path = QFile::encodeName(file.fileName());
        if (::access(path.constData(), F_OK) == 0) {
            ++n;
        } else if (!madeFolder) {
            madeFolder = true;
            QDir().mkpath(QFileInfo(file).absolutePath());
        } else {
            return false;
        }
    }
}

TWriter& Writer() {
    static TWriter writer;
    return writer;
}

void Submit(std::vector<TCopy> copies) {
    Writer().pool.start([copies = std::move(copies)] {
        TWriter& w = Writer();
        for (const TCopy& copy : copies)
            SaveBmp(w, copy.name, copy.image);
        QMutexLocker guard(&w.lock);
        w.queued -= int(copies.size());
        w.changed.wakeAll();
    });
}
} // namespace

namespace TPrintCopies {
void Keep(const QString& name, const QImage& image) {
    TWriter& writer = Writer();
    std::vector<TCopy> full;
    {
        QMutexLocker guard(&writer.lock);
        while (writer.queued >= MaxQueued)
            writer.changed.wait(&writer.lock);
        ++writer.queued;
        writer.batch.push_back({name, image});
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
