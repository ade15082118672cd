#include "platform/Fixed4.h"

#include <cmath>
#include <limits>

int64_t RoundHalfEven(double x) {
    if (!std::isfinite(x))
        return 0;
    constexpr double limit = 9.2e18;
    if (x >= limit)
        return std::numeric_limits<int64_t>::max();
    if (x <= -limit)
        return std::numeric_limits<int64_t>::min();
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; rint-style rounding is what we want.
    return int64_t(std::nearbyint(x));
}

int64_t DivRoundHalfEven(int64_t a, int64_t b) {
    int64_t q = a / b;
    int64_t r = a % b;
    if (r == 0)
        return q;
    // Work on magnitudes so that the tie test is the same on both sides of zero.
    const bool negative = a < 0;
    const int64_t twice = (r < 0 ? -r : r) * 2;
    if (twice > b || (twice == b && (q % 2 != 0)))
        q += negative ? -1 : 1;
    return q;
}

Fixed4 Fixed4::FromMM(double mm) {
    return Fixed4(RoundHalfEven(mm * PerMM));
}
