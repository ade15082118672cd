/*
 * Keeps the installed evaluator in one process-wide shared pointer guarded by a mutex. Current
 * hands out a shared copy that stays valid after a later Install.
 */
#include "model/ContentEvaluator.h"

#include <QMutex>

namespace {
QMutex GMutex;
std::shared_ptr<const TContentEvaluator> GEvaluator;
} // namespace

void TContentEvaluator::Install(std::shared_ptr<const TContentEvaluator> evaluator) {
    QMutexLocker lock(&GMutex);
    GEvaluator = std::move(evaluator);
}

std::shared_ptr<const TContentEvaluator> TContentEvaluator::Current() {
    QMutexLocker lock(&GMutex);
    return GEvaluator;
}
