#pragma once

#include <QDateTime>
#include <functional>

// The local time as the program sees it. Tests fix it; everything that stamps
// or names something by the time asks here.
class TClock {
public:
    static QDateTime Now();
    // Replaces the clock; an empty function restores the system clock.
    static void SetSource(std::function<QDateTime()> source);
};
