#pragma once

#include <condition_variable>
#include <mutex>

// A manual-reset event, initially not set. The designer sets it before a file
// or picture dialog opens and a short-lived thread clears it after the dialog
// has closed; while it is set the design canvas ignores the mouse, so the
// click that closed the dialog does not land on the label.
class TInputGuard {
public:
    void Set();
    void Reset();
    bool IsSet() const;
    // Waits until the event is set or the time has passed; true when set.
    bool WaitFor(int milliseconds) const;

private:
    mutable std::mutex FMutex;
    mutable std::condition_variable FChanged;
    bool FSet = false;
};
