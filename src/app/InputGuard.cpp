/*
 * Set raises the flag under the mutex and wakes every WaitFor waiter after releasing it, Reset
 * clears it without waking anyone, and WaitFor's predicate keeps spurious wakeups from counting.
 */
#include "app/InputGuard.h"

#include <chrono>

void TInputGuard::Set() {
    {
        std::lock_guard lock(FMutex);
        FSet = true;
    }
    FChanged.notify_all();
}

void TInputGuard::Reset() {
    std::lock_guard lock(FMutex);
    FSet = false;
}

bool TInputGuard::IsSet() const {
    std::lock_guard lock(FMutex);
    return FSet;
}

bool TInputGuard::WaitFor(int milliseconds) const {
    std::unique_lock lock(FMutex);
    return FChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return FSet; });
}
