/*
 * Checks that Fixed4 holds ten-thousandths of a millimetre, rounds both reals and integer
 * quotients half to even, and adds, subtracts and compares on those counts.
 */
#include "platform/Fixed4.h"

#include <gtest/gtest.h>

TEST(Fixed4, RealsComeBackRoundedHalfToEven) {
    struct Case {
        double mm;
        int64_t count;
    } cases[] = {
        {10.0, 100000}, {4.92, 49200}, {3.163, 31630}, {1.23456, 12346}, {-1.23454, -12345},
    };
    // For example, 1.23456 mm is 12345.6 counts and rounds up to 12346, while -1.23454 mm is
    // -12345.4 and rounds to -12345.
    for (const auto& c : cases)
        EXPECT_EQ(Fixed4::FromMM(c.mm).Count(), c.count) << c.mm;
    // Ties on exactly representable halves.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
}

TEST(Fixed4, IntegerDivisionRoundsHalfToEven) {
    // 15000 / 10000 is the tie 1.5, which goes to the even 2, and 25000 / 10000 is the tie 2.5,
    // which also goes to 2.
    EXPECT_EQ(DivRoundHalfEven(15000, 10000), 2);
    EXPECT_EQ(DivRoundHalfEven(25000, 10000), 2);
    EXPECT_EQ(DivRoundHalfEven(-15000, 10000), -2);
    EXPECT_EQ(DivRoundHalfEven(-25000, 10000), -2);
    // 14999 falls just short of the tie, so it rounds down to 1.
    EXPECT_EQ(DivRoundHalfEven(14999, 10000), 1);
    EXPECT_EQ(DivRoundHalfEven(-15001, 10000), -2);
}

TEST(Fixed4, ArithmeticStaysOnCounts) {
    // 10_mm is 100000 counts, so adding 2500 counts gives 102500.
    EXPECT_EQ((10_mm + Fixed4::FromCount(2500)).Count(), 102500);
    EXPECT_EQ((10_mm - 15_mm).Count(), -50000);
    EXPECT_LT(Fixed4::FromCount(-1), Fixed4());
}
