#include "items/PrintCopies.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QWaitCondition>

namespace {
// Queued copies beyond this make the printing thread wait, which bounds the
// memory held by pictures not yet written.
constexpr int MaxQueued = 64;

struct TWriter {
    QMutex lock;
    QWaitCondition changed;
    QSet<QString> pending;
    QThreadPool pool;

    TWriter() { pool.setMaxThreadCount(1); }
    ~TWriter() { pool.waitForDone(); }
};

TWriter& Writer() {
    static TWriter writer;
    return writer;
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
        for (int n = 2; writer.pending.contains(free) || QFileInfo::exists(free); ++n)
            free = stem + QStringLiteral("-%1.bmp").arg(n);
        writer.pending.insert(free);
    }
    writer.pool.start([free, image] {
        image.save(free, "BMP");
        TWriter& w = Writer();
        QMutexLocker guard(&w.lock);
        w.pending.remove(free);
        w.changed.wakeAll();
    });
}

void Flush() {
    Writer().pool.waitForDone();
}
} // namespace TPrintCopies
