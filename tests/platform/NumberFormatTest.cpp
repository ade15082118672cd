/*
 * Checks the text forms of numbers. Fixed4 is written in its shortest form and read exactly,
 * rounding half to even at four decimals. Integers are read strictly within their type's range.
 * Reals are written and read with an explicit separator or with the process separator that
 * TDecimalSeparatorGuard sets. The file readers accept either separator.
 */
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

TEST(NumberFormat, Fixed4IsWrittenInItsShortestForm) {
    struct Case {
        int64_t count;
        QChar sep;
        const char* text;
    } cases[] = {
        {600000, u'.', "60"},     {25000, u'.', "2.5"},   {1234, u'.', "0.1234"}, {120000, u'.', "12"},
        {125000, u'.', "12.5"},   {500, u'.', "0.05"},    {125000, u',', "12,5"}, {-5000, u'.', "-0.5"},
        {0, u'.', "0"},           {10001, u'.', "1.0001"},
    };
    // Trailing zeros and a bare separator are dropped: 600000 counts is "60", and 10001 counts is
    // "1.0001", with its inner zeros kept.
    for (const auto& c : cases)
        EXPECT_EQ(TNumberFormat::FormatFixed4(Fixed4::FromCount(c.count), c.sep), QString::fromLatin1(c.text));
}

TEST(NumberFormat, Fixed4ParsesExactlyAndRoundsToFourDecimals) {
    struct Case {
        const char* text;
        QChar sep;
        std::optional<int64_t> count;
    } cases[] = {
        {"60", u'.', 600000},        {"2.5", u'.', 25000},       {"0.1234", u'.', 1234},
        {"0.12345", u'.', 1234},     {"0.12355", u'.', 1236},    {"0.123450001", u'.', 1235},
        {"-1.5", u'.', -15000},      {" 7 ", u'.', 70000},       {"1e1", u'.', 100000},
        {"12,5", u',', 125000},      {"12.5", u',', std::nullopt}, {"12,5", u'.', std::nullopt},
        {"", u'.', std::nullopt},    {"abc", u'.', std::nullopt}, {".5", u'.', 5000},
        {"1e400", u'.', std::nullopt}, {"1e-400", u'.', 0},
    };
    // "0.12345" is an exact tie and goes to the even 1234, "0.12355" goes to 1236, and
    // "0.123450001" lies past the tie and goes to 1235. Surrounding spaces, a leading separator
    // and exponents are accepted. The other separator is refused, "1e400" overflows and is
    // refused, and "1e-400" rounds to 0.
    for (const auto& c : cases) {
        auto v = TNumberFormat::ParseFixed4(QString::fromLatin1(c.text), c.sep);
        ASSERT_EQ(v.has_value(), c.count.has_value()) << c.text;
        if (v) {
            EXPECT_EQ(v->Count(), *c.count) << c.text;
        }
    }
}

TEST(NumberFormat, IntegersAreDecimalText) {
    EXPECT_EQ(TNumberFormat::ParseInt32(u"10086"), 10086);
    EXPECT_EQ(TNumberFormat::ParseInt32(u"-3"), -3);
    EXPECT_EQ(TNumberFormat::ParseInt32(u"abc"), std::nullopt);
    EXPECT_EQ(TNumberFormat::ParseInt32(u"1.5"), std::nullopt);
    // 4294967296 is 2^32, beyond the 32-bit range, so it is refused instead of wrapping.
    EXPECT_EQ(TNumberFormat::ParseInt32(u"4294967296"), std::nullopt);
    // The lowest int64 is read without overflow, even though its magnitude has no positive int64.
    EXPECT_EQ(TNumberFormat::ParseInteger(u"-9223372036854775808"), std::numeric_limits<int64_t>::min());
}

TEST(NumberFormat, RealsUseTheProcessSeparator) {
    EXPECT_EQ(TNumberFormat::FormatRealFixed16(45000.5, u','), QStringLiteral("45000,5000000000000000"));
    EXPECT_EQ(TNumberFormat::FormatRealGeneral15(0.5, u'.'), QStringLiteral("0.5"));
    EXPECT_EQ(TNumberFormat::ParseReal(u"0,5", u','), 0.5);
    EXPECT_EQ(TNumberFormat::ParseReal(u"0.5", u','), std::nullopt);
    {
        // The guard changes the process separator only while it is in scope; the check after the
        // block shows "." again.
        TDecimalSeparatorGuard guard(u',');
        EXPECT_EQ(TNumberFormat::FormatFixed4(Fixed4::FromCount(125000)), QStringLiteral("12,5"));
    }
    EXPECT_EQ(TNumberFormat::FormatFixed4(Fixed4::FromCount(125000)), QStringLiteral("12.5"));
}

TEST(NumberFormat, FilesReadEitherSeparator) {
    EXPECT_EQ(TNumberFormat::ParseFixed4Either(u"12.5"), Fixed4::FromCount(125000));
    EXPECT_EQ(TNumberFormat::ParseFixed4Either(u"12,5"), Fixed4::FromCount(125000));
    EXPECT_EQ(TNumberFormat::ParseFixed4Either(u"-0,0001"), Fixed4::FromCount(-1));
    // A text that holds both separators is refused, not read as a thousands grouping.
    EXPECT_EQ(TNumberFormat::ParseFixed4Either(u"1,2.5"), std::nullopt);
    EXPECT_EQ(TNumberFormat::ParseRealEither(u"0,5"), 0.5);
    EXPECT_EQ(TNumberFormat::ParseRealEither(u"x"), std::nullopt);
}
