#include "platform/Clock.h"

#include <QMutex>

namespace {
QMutex GMutex;
std::function<QDateTime()> GSource;
} // namespace

QDateTime TClock::Now() {
    QMutexLocker lock(&GMutex);
    if (GSource)
        return GSource();
    // Turning the system time into local time consults the time zone every
    // time; a print job asks several times within one millisecond.
    static qint64 lastMs = -1;
    static QDateTime last;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms != lastMs) {
        last = QDateTime::fromMSecsSinceEpoch(ms);
        lastMs = ms;
    }
    return last;
}

void TClock::SetSource(std::function<QDateTime()> source) {
    QMutexLocker lock(&GMutex);
    GSource = std::move(source);
}
