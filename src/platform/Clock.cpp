#include "platform/Clock.h"

#include <QMutex>

namespace {
QMutex GMutex;
std::function<QDateTime()> GSource;
} // namespace

QDateTime TClock::Now() {
    QMutexLocker lock(&GMutex);
    return GSource ? GSource() : QDateTime::currentDateTime();
}

void TClock::SetSource(std::function<QDateTime()> source) {
    QMutexLocker lock(&GMutex);
    GSource = std::move(source);
}
