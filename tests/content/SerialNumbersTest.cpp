/*
 * Tests serial numbers of a label document. It covers padding and printing, how NextValue steps
 * through each style's alphabet, and what happens at and beyond the end value in stop and restart
 * modes. It also covers multi-label jumps through NextSN_2, value checks in SetSNCur, LeftCount,
 * and saving and resetting. TSNNumber is tested for reading, writing, adding and comparing texts
 * in an alphabet, and TSNRules for defaults, field validation and the in-use check. UsedSN puts a
 * token for the serial number into a text item, because only serial numbers that items use are
 * moved or counted.
 */
#include "ContentTestSupport.h"

#include "content/SNNumber.h"
#include "content/SNRules.h"
#include "platform/KelvoraError.h"

namespace {

// Returns the thrown EKelvoraError's message, or "no error" when nothing is thrown.
QString ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EKelvoraError& e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

// Expected whenever a counted text holds a character outside its alphabet.
const QString IllegalChar = QStringLiteral("GetSNValue, 非法字符");

class SerialNumbersTest : public TContentTest {
protected:
    // A serial number that an item prints, so that it is used.
    TLabelSN* UsedSN(const QString& name, const QString& cur, int32_t snLen = 5) {
        TLabelSN* sn = SN(name);
        sn->ValueCur = cur;
        sn->SNLen = snLen;
        // Without this token the serial number is unused: NextSN_2 leaves it alone and
        // SNGetLeftMin ignores it.
        Item(u"TLabelText", QStringLiteral("[#&%1&#]").arg(name));
        return sn;
    }
    bool Next(int64_t n = 1) {
        // Starts at true, so a false result proves that NextSN_2 wrote the flag.
        bool isEnd = true;
        Doc.NextSN_2(isEnd, n);
        return isEnd;
    }
};

TEST_F(SerialNumbersTest, ValuesArePaddedWithTheFirstDigit) {
    TLabelSN* sn = UsedSN(QStringLiteral("S"), QStringLiteral("7"));
    sn->Prefix = QStringLiteral("A");
    sn->Suffix = QStringLiteral("Z");
    // Prefix and suffix surround the padded current value: "7" at length 5 becomes "00007" and
    // prints as "A00007Z".
    EXPECT_EQ(Doc.GetSNValue(QStringLiteral("S")), QStringLiteral("A00007Z"));
    EXPECT_EQ(Eval(QStringLiteral("[#&S&#]")), QStringLiteral("A00007Z"));
    EXPECT_EQ(Doc.GetSNCur(QStringLiteral("S")), QStringLiteral("00007"));
    // One label moves the value from 7 to 8, and the serial number has not ended.
    EXPECT_FALSE(Next());
    EXPECT_EQ(Eval(QStringLiteral("[#&S&#]")), QStringLiteral("A00008Z"));

    sn->ValueCur = QStringLiteral("1234567");
    EXPECT_EQ(Doc.GetSNCur(QStringLiteral("S")), QStringLiteral("1234567")); // longer values are not cut
    sn->Style = 4;
    sn->CharsUsed = QStringLiteral("XYZ");
    sn->ValueCur = QStringLiteral("YZ");
    // Padding uses the alphabet's first character: with "XYZ", "YZ" at length 5 becomes "XXXYZ".
    EXPECT_EQ(Doc.GetSNCur(QStringLiteral("S")), QStringLiteral("XXXYZ"));
    // Names are case-sensitive; an unknown name gives empty text.
    EXPECT_EQ(Doc.GetSNValue(QStringLiteral("s")), QString());
    EXPECT_EQ(Doc.GetSNCur(QStringLiteral("s")), QString());
}

TEST_F(SerialNumbersTest, StepsCountInTheAlphabetOfTheStyle) {
    const struct {
        int32_t style;
        const char* chars; // custom alphabet
        const char* cur;
        int32_t step;
        bool jump4;
        int64_t nCnt;
        const char* next;
    } cases[] = {
        {0, "", "7", 1, false, 1, "8"},
        {0, "", "00099", 1, false, 1, "100"}, // written without padding
        {0, "", "3", 1, true, 1, "5"},
        {0, "", "13", 1, true, 1, "15"},
        {0, "", "5", -1, true, 1, "3"},
        {0, "", "24", 10, true, 1, "44"}, // skipped once only
        {0, "", "1", 1, true, 3, "7"},    // a jump of 3 lands on 4 and skips 3 more
        {0, "", "1", -1, false, 1, "0"},  // zero is a digit like any other
        {4, "ABC", "B", -1, false, 1, "A"},
        {0, "", "10", -3, false, 3, "1"},
        {1, "", "FF", 1, false, 1, "100"},
        {1, "", "9", 1, false, 1, "A"},
        {2, "", "Z", 1, false, 1, "10"},
        {2, "", "H", 1, false, 1, "I"},
        {3, "", "H", 1, false, 1, "J"}, // no I
        {3, "", "N", 1, false, 1, "P"}, // no O
        {3, "", "Z", 1, false, 1, "10"},
        {4, "ABC", "C", 1, false, 1, "BA"},
        {4, "ABC", "BA", -1, false, 1, "C"},
        {4, "0134", "3", 1, true, 1, "10"}, // "4" is skipped even as a custom digit
    };
    // Each case starts from a fresh TLabelSN and moves once by step times nCnt.
    for (const auto& c : cases) {
        TLabelSN sn;
        sn.Style = c.style;
        sn.CharsUsed = QString::fromUtf8(c.chars);
        sn.ValueCur = QString::fromUtf8(c.cur);
        sn.ValueStep = c.step;
        sn.LastJump4 = c.jump4;
        EXPECT_TRUE(sn.NextValue(c.nCnt)) << c.cur;
        // In "ABC", C is 2, so +1 gives 3 = 1·3 + 0, written "BA". In "0134", "3" has value 2; +1
        // gives "4", which is skipped to value 4, written "10".
        EXPECT_EQ(sn.ValueCur, QString::fromUtf8(c.next)) << c.style << " " << c.cur;
    }
}

TEST_F(SerialNumbersTest, FixedStylesKeepTheirAlphabetInCharsUsed) {
    TLabelSN sn;
    sn.Style = 3;
    sn.CharsUsed = QStringLiteral("01");
    // Fixed styles ignore CharsUsed when counting.
    EXPECT_EQ(sn.Alphabet(), QStringLiteral("0123456789ABCDEFGHJKLMNPQRSTUVWXYZ"));
    // A move writes the style's alphabet back into CharsUsed.
    sn.NextValue(1);
    EXPECT_EQ(sn.CharsUsed, QStringLiteral("0123456789ABCDEFGHJKLMNPQRSTUVWXYZ"));
    // Duplicates are dropped and the rest sorted by character code, so uppercase letters come
    // before lowercase.
    EXPECT_EQ(TLabelSN::NormalizeChars(QStringLiteral("cabBAb")), QStringLiteral("ABabc"));
}

TEST_F(SerialNumbersTest, StoppingAtTheEndPrintsTheEndValueThenEnds) {
    TLabelSN* sn = UsedSN(QStringLiteral("S"), QStringLiteral("998"));
    // Here 999 is the last value still in range: the move to it succeeds and it prints.
    EXPECT_FALSE(Next());
    EXPECT_EQ(Doc.GetSNCur(QStringLiteral("S")), QStringLiteral("00999")); // the end value prints
    // The next move passes the end. It still writes 1000 but reports the end.
    EXPECT_TRUE(Next());
    EXPECT_EQ(sn->ValueCur, QStringLiteral("1000"));
    EXPECT_TRUE(Next()); // already ended: nothing moves
    EXPECT_EQ(sn->ValueCur, QStringLiteral("1000"));

    // Counting down, sitting on the end value is not yet an end; the move below it is.
    sn->ValueStep = -1;
    sn->ValueLast = QStringLiteral("5");
    sn->ValueCur = QStringLiteral("5");
    EXPECT_FALSE(sn->IsEnd());
    EXPECT_TRUE(Next());
    EXPECT_EQ(sn->ValueCur, QStringLiteral("4"));
}

TEST_F(SerialNumbersTest, StartingAgainGoesBackToTheStartValue) {
    TLabelSN* sn = UsedSN(QStringLiteral("S"), QStringLiteral("999"));
    sn->ActionEnd = 1;
    sn->ValueFirst = QStringLiteral("10");
    // In restart mode, a move from the end value returns to ValueFirst, and counting goes on from
    // there.
    EXPECT_FALSE(Next());
    EXPECT_EQ(sn->ValueCur, QStringLiteral("10"));
    EXPECT_FALSE(Next());
    EXPECT_EQ(sn->ValueCur, QStringLiteral("11"));

    // A step that jumps over the end, or an end written with leading
    // zeros, starts again all the same.
    const struct {
        const char* cur;
        const char* last;
        int32_t step;
        bool jump4;
        const char* next;
    } cases[] = {
        {"99", "100", 2, false, "10"},   {"98", "100", 2, false, "100"}, {"999", "00999", 1, false, "10"},
        {"1000", "999", 1, false, "10"}, {"93", "94", 1, true, "10"},    {"12", "11", -1, false, "11"},
        {"11", "11", -1, false, "10"},   {"13", "11", -1, false, "12"},
    };
    // Traced: 99 + 2 = 101 passes 100, so it restarts, while 98 + 2 = 100 lands on the end and
    // stays. "999" equals "00999" in value, and "1000" is already past "999". 93 + 1 = 94 ends in
    // 4 and is skipped to 95, past 94. Counting down, 11 at the end restarts while 13 moves to 12.
    for (const auto& c : cases) {
        sn->ValueCur = QString::fromUtf8(c.cur);
        sn->ValueLast = QString::fromUtf8(c.last);
        sn->ValueStep = c.step;
        sn->LastJump4 = c.jump4;
        // A restart counts as a move, never as an end.
        EXPECT_FALSE(Next()) << c.cur;
        EXPECT_EQ(sn->ValueCur, QString::fromUtf8(c.next)) << c.cur << " to " << c.last;
    }
}

TEST_F(SerialNumbersTest, LeavingTheRangeOfValuesEndsInsteadOfWrapping) {
    TLabelSN* down = UsedSN(QStringLiteral("D"), QStringLiteral("1"));
    down->ValueStep = -1;
    down->ValueLast = QStringLiteral("0");
    // Moving from 1 to 0 is allowed, since zero is the end value.
    EXPECT_FALSE(Next());
    EXPECT_EQ(Doc.GetSNCur(QStringLiteral("D")), QStringLiteral("00000"));
    // Below zero there is no value, so the move fails, 0 stays and the serial number reports its
    // end.
    EXPECT_TRUE(Next()); // below zero: ended, and 0 stays
    EXPECT_EQ(down->ValueCur, QStringLiteral("0"));
    EXPECT_TRUE(down->IsEnd());
    // The end is judged from the current value, so setting a value inside the range clears it.
    down->ValueCur = QStringLiteral("3"); // a new value counts again
    EXPECT_FALSE(down->IsEnd());

    TLabelSN up(QStringLiteral("U"));
    up.Style = 1;
    // FFFFFFFFFFFFFFFE is one below the largest 64-bit value, and the end value is larger still.
    up.ValueCur = QStringLiteral("FFFFFFFFFFFFFFFE");
    up.ValueLast = QStringLiteral("1FFFFFFFFFFFFFFFF");
    EXPECT_TRUE(up.NextValue(1));
    EXPECT_EQ(up.ValueCur, QStringLiteral("FFFFFFFFFFFFFFFF"));
    EXPECT_FALSE(up.IsEnd());
    // Past the 64-bit maximum the move fails and the value stays, even though the end value has
    // not been reached.
    EXPECT_FALSE(up.NextValue(1));
    EXPECT_EQ(up.ValueCur, QStringLiteral("FFFFFFFFFFFFFFFF"));
    EXPECT_TRUE(up.IsEnd());
    // Restart mode only helps at or past the end value, which this value never reaches.
    up.ActionEnd = 1; // cannot start again before its end either
    EXPECT_FALSE(up.NextValue(1));
    EXPECT_TRUE(up.IsEnd());

    TLabelSN big(QStringLiteral("B"));
    big.ValueCur = QStringLiteral("99999999999999999999"); // beyond 64 bits
    big.ValueLast = QStringLiteral("999999999999999999999");
    // A current value over 64 bits cannot move at all and counts as ended.
    EXPECT_FALSE(big.NextValue(1));
    EXPECT_TRUE(big.IsEnd());
}

TEST_F(SerialNumbersTest, JumpingAheadStepsOneLabelAtATime) {
    TLabelSN* a = UsedSN(QStringLiteral("A"), QStringLiteral("1"));
    a->LastJump4 = true;
    TLabelSN* b = UsedSN(QStringLiteral("B"), QStringLiteral("997"));
    b->ActionEnd = 1;
    b->ValueFirst = QStringLiteral("5");
    TLabelSN* idle = SN(QStringLiteral("C")); // no text uses it
    // Each label moves every used serial number by one step, and A's skip of 4 works per label: 2,
    // 3, then 4 is skipped to 5.
    EXPECT_FALSE(Next(3));
    EXPECT_EQ(a->ValueCur, QStringLiteral("5")); // 2, 3, 5: not 1 + 3 = 4 skipped to 7
    EXPECT_EQ(b->ValueCur, QStringLiteral("5")); // 998, 999, 5
    // Idle appears in no item's text, so it keeps its starting value "1".
    EXPECT_EQ(idle->ValueCur, QStringLiteral("1"));
    // A jump of zero labels moves nothing and reports no end.
    EXPECT_FALSE(Next(0));
    EXPECT_EQ(a->ValueCur, QStringLiteral("5"));

    // The jump stops with the first serial number that ends on the way.
    a->ValueLast = QStringLiteral("8");
    // The jump stops on the label where A passes 8, and B has taken the same four steps.
    EXPECT_TRUE(Next(10));
    EXPECT_EQ(a->ValueCur, QStringLiteral("9")); // 6, 7, 8, 9: ended
    EXPECT_EQ(b->ValueCur, QStringLiteral("9"));
    // Once a serial number has ended, further jumps change nothing.
    EXPECT_TRUE(Next(10));
    EXPECT_EQ(b->ValueCur, QStringLiteral("9"));
}

TEST_F(SerialNumbersTest, SetSNCurChecksTheValue) {
    TLabelSN* sn = SN(QStringLiteral("S"));
    sn->ValueFirst = QStringLiteral("10");
    sn->ValueLast = QStringLiteral("900");
    sn->SNLen = 4;
    const QString refused = QStringLiteral("序列号的值不符合规范");
    const struct {
        const char* value;
        bool accepted;
    } cases[] = {
        {"10", true},   {"0010", true},   {"900", true}, {"0899", true}, {"", false},    {"9", false},
        {"901", false}, {"00900", false}, {"1A", false}, {" 12", false}, {"-12", false},
    };
    // An accepted value lies between ValueFirst and ValueLast in value and, as written, is no
    // longer than SNLen 4. So "0899" passes but "00900" does not, and empty text, spaces, signs
    // and letters are refused.
    for (const auto& c : cases) {
        sn->ValueCur = QStringLiteral("55");
        // A refused value throws and leaves ValueCur as set just above.
        const QString error = ErrorOf([&] { Doc.SetSNCur(QStringLiteral("S"), QString::fromUtf8(c.value)); });
        EXPECT_EQ(error, c.accepted ? QStringLiteral("no error") : refused) << c.value;
        EXPECT_EQ(sn->ValueCur, c.accepted ? QString::fromUtf8(c.value) : QStringLiteral("55")) << c.value;
    }
    // An unknown name throws its own message.
    EXPECT_EQ(ErrorOf([&] { Doc.SetSNCur(QStringLiteral("s"), QStringLiteral("12")); }),
              QStringLiteral("无此序列号"));

    // Counting down turns the range round; other styles check their digits.
    sn->ValueStep = -1;
    sn->ValueFirst = QStringLiteral("900");
    sn->ValueLast = QStringLiteral("10");
    // With ValueStep -1, first 900 becomes the upper bound and last 10 the lower.
    EXPECT_TRUE(sn->CheckSNValue(QStringLiteral("500")));
    EXPECT_FALSE(sn->CheckSNValue(QStringLiteral("901")));
    EXPECT_FALSE(sn->CheckSNValue(QStringLiteral("9")));
    sn->Style = 1;
    // Style 1 checks against its hex alphabet, in which only uppercase letters are digits.
    EXPECT_TRUE(sn->CheckSNValue(QStringLiteral("1FF")));
    EXPECT_FALSE(sn->CheckSNValue(QStringLiteral("1ff")));
}

TEST_F(SerialNumbersTest, LeftCountFollowsTheDigitsOfTheLength) {
    // With no used serial number, the minimum is 0.
    EXPECT_EQ(Doc.SNGetLeftMin(), 0); // no serial number used
    TLabelSN* few = UsedSN(QStringLiteral("A"), QStringLiteral("97"), 2);
    UsedSN(QStringLiteral("B"), QStringLiteral("900"), 3);
    SN(QStringLiteral("Idle"))->ValueCur = QStringLiteral("99999"); // unused: no limit
    // A at length 2 has 97, 98 and 99 left, and B at length 3 has 100. The unused Idle is ignored,
    // so the minimum is 3.
    EXPECT_EQ(Doc.SNGetLeftMin(), 3);
    few->ValueCur = QStringLiteral("100");
    // A value already longer than SNLen leaves nothing.
    EXPECT_EQ(Doc.SNGetLeftMin(), 0);

    const struct {
        int32_t style;
        const char* cur;
        int32_t snLen;
        int32_t step;
        bool jump4;
        int32_t actionEnd;
        int64_t left;
    } cases[] = {
        {0, "1", 5, 1, false, 0, 99999},
        {0, "1", 5, 2, false, 0, 49999},
        {0, "1", 5, 1, true, 0, 90000}, // 99999 less a tenth
        {0, "99999", 5, 1, false, 0, 1},
        {0, "100", 5, -1, false, 0, 101}, // down to 0, which prints too
        {0, "100", 5, -30, false, 0, 4},  // 100, 70, 40, 10
        {0, "0", 5, -1, false, 0, 1},
        {0, "", 5, -1, false, 0, 1}, // no digits: 0
        {0, "100000", 5, 1, false, 1, INT64_MAX},
        {1, "FFF0", 4, 1, false, 0, 16},
        {0, "1", 19, 1, false, 0, INT64_MAX}, // 10^19 - 1 is more than a signed count holds
        {0, "0", 30, 1, false, 0, INT64_MAX}, // 10^30 does not fit: all of 64 bits
        {0, "1", 0, 1, false, 0, 0},
        {0, "99999999999999999999", 30, -1, false, 0, 0}, // beyond 64 bits
    };
    for (const auto& c : cases) {
        TLabelSN sn;
        sn.Style = c.style;
        sn.ValueCur = QString::fromUtf8(c.cur);
        sn.SNLen = c.snLen;
        sn.ValueStep = c.step;
        sn.LastJump4 = c.jump4;
        sn.ActionEnd = c.actionEnd;
        // The count runs up to the largest value written with SNLen digits, or down to 0. For
        // example, "1" at length 5 with step 2 visits 1, 3, ..., 99997, which is 49999 values, and
        // hex "FFF0" at length 4 has FFF0 to FFFF, which is 16. Counts past the signed 64-bit
        // maximum, and the listed restart case, give INT64_MAX. A current value over 64 bits, or
        // length 0, gives 0.
        EXPECT_EQ(sn.LeftCount(), c.left) << c.cur << " length " << c.snLen << " step " << c.step;
    }
}

TEST_F(SerialNumbersTest, ForeignCharactersFailWhenCounted) {
    TLabelSN* sn = UsedSN(QStringLiteral("S"), QStringLiteral("12A"));
    // Counting a text that holds a foreign character throws, while printing it does not.
    EXPECT_EQ(ErrorOf([&] { Next(); }), IllegalChar);
    EXPECT_EQ(ErrorOf([&] { Doc.SNGetLeftMin(); }), IllegalChar);
    // The failed move leaves the value untouched.
    EXPECT_EQ(sn->ValueCur, QStringLiteral("12A"));
    sn->ValueCur = QStringLiteral("12");
    sn->ValueLast = QStringLiteral("9x");
    // The end check reads ValueLast too, so an illegal end value throws there.
    EXPECT_EQ(ErrorOf([&] { sn->IsEnd(); }), IllegalChar);
    EXPECT_EQ(Doc.GetSNCur(QStringLiteral("S")), QStringLiteral("00012")); // printing needs no count
}

TEST_F(SerialNumbersTest, SavedValuesComeBackAndResetGoesToTheStart) {
    TLabelSN* a = UsedSN(QStringLiteral("A"), QStringLiteral("5"));
    TLabelSN* b = SN(QStringLiteral("B"));
    b->ValueFirst = QStringLiteral("20");
    b->ValueCur = QStringLiteral("30");
    // SaveSNs records the current values, which LoadSNs later puts back.
    Doc.SaveSNs();
    // Four labels move A from 5 to 9; B is unused and stays.
    Next(4);
    EXPECT_EQ(a->ValueCur, QStringLiteral("9"));
    Doc.LoadSNs();
    EXPECT_EQ(a->ValueCur, QStringLiteral("5"));
    EXPECT_EQ(b->ValueCur, QStringLiteral("30"));
    // Reset sets each serial number's current value to its ValueFirst.
    Doc.ResetAllSNCur();
    EXPECT_EQ(a->ValueCur, QStringLiteral("1"));
    EXPECT_EQ(b->ValueCur, QStringLiteral("20")); // used or not

    // A null pointer deletes nothing.
    Doc.DelSN(nullptr);
    Doc.DelSN(a);
    ASSERT_EQ(Doc.FSNs.size(), 1u);
    EXPECT_EQ(Doc.FindSN(QStringLiteral("A")), nullptr);
    // A token naming a deleted serial number evaluates to empty text.
    EXPECT_EQ(Eval(QStringLiteral("[#&A&#]")), QString());
}

TEST(SNNumber, ReadsWritesAndComparesValues) {
    const TSNNumber dec(QStringLiteral("0123456789"));
    // UINT64_MAX is the largest value read; one more gives nullopt instead of wrapping. Leading
    // zeros are ignored.
    EXPECT_EQ(dec.Read(u"18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(dec.Read(u"018446744073709551615"), UINT64_MAX);
    EXPECT_EQ(dec.Read(u"18446744073709551616"), std::nullopt);
    EXPECT_EQ(dec.Read(u""), 0u);
    // A foreign character throws even in a text too long for 64 bits, so overflow does not cut the
    // character check short.
    EXPECT_EQ(ErrorOf([&] { dec.Read(u"99999999999999999999x"); }), IllegalChar);
    EXPECT_EQ(dec.Write(0), QStringLiteral("0"));
    EXPECT_EQ(dec.Write(UINT64_MAX), QStringLiteral("18446744073709551615"));
    // Add returns nullopt when the sum leaves the range 0..UINT64_MAX.
    EXPECT_EQ(dec.Add(u"18446744073709551614", 1), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(dec.Add(u"18446744073709551615", 1), std::nullopt);
    EXPECT_EQ(dec.Add(u"5", -6), std::nullopt);
    // The third argument multiplies the step without 32-bit overflow: 5 + INT32_MIN × -4 = 5 +
    // 8589934592.
    EXPECT_EQ(dec.Add(u"5", INT32_MIN, -4), QStringLiteral("8589934597"));
    EXPECT_EQ(dec.Compare(u"0099", u"100"), -1);
    // Compare works on values, not text. Leading zeros and empty text count as 0, and texts too
    // long for 64 bits still compare.
    EXPECT_EQ(dec.Compare(u"000", u""), 0);
    EXPECT_EQ(dec.Compare(u"123456789012345678901234", u"99999999999999999999999"), 1);
    EXPECT_EQ(dec.Pad(u"12", 4), QStringLiteral("0012"));

    // In a one-character alphabet, adding 0 to "AA" yields an empty text rather than nullopt,
    // while adding 1 to an empty text fails.
    const TSNNumber one(QStringLiteral("A"));
    EXPECT_EQ(one.Add(u"AA", 0), QString());
    EXPECT_EQ(one.Add(u"", 1), std::nullopt);
    // An empty alphabet has no zero digit to pad with, so the text comes back unchanged.
    EXPECT_EQ(TSNNumber(QString()).Pad(u"7", 3), QStringLiteral("7"));
}

TEST(SNRules, NewSerialNumbersCountToFiveNines) {
    // The argument is the existing count, so 2 gives a name ending in 3.
    const TLabelSN sn = TSNRules::NewSN(2);
    EXPECT_EQ(sn.Name, QStringLiteral("序号3"));
    EXPECT_EQ(sn.Prefix, QString());
    EXPECT_EQ(sn.SNLen, 5);
    EXPECT_EQ(sn.ValueFirst, QStringLiteral("1"));
    EXPECT_EQ(sn.ValueStep, 1);
    EXPECT_EQ(sn.ValueLast, QStringLiteral("99999"));
    EXPECT_EQ(sn.ValueCur, QStringLiteral("1"));
    EXPECT_EQ(sn.ActionEnd, 0);
    EXPECT_FALSE(sn.LastJump4);
    EXPECT_EQ(sn.Style, 0);
    TSNRules::TFields fields = TSNRules::TFields::From(sn);
    // TFields holds every field as text, and the defaults pass every check.
    EXPECT_EQ(TSNRules::Check(fields), std::nullopt);
}

TEST(SNRules, TheFirstBrokenRuleIsReported) {
    const struct {
        const char *name, *snLen, *first, *step, *last, *cur;
        int32_t style;
        const char *chars, *error;
    } cases[] = {
        {"", "5", "10", "1", "990", "20", 0, "", "名称不能为空"},
        {"S", "five", "10", "1", "990", "20", 0, "", "长度不能为空"}, // a number that does not convert
        {"S", "5", "", "1", "990", "20", 0, "", "起始值不能为空"},
        {"S", "5", "10", "", "990", "20", 0, "", "增量不能为空"},
        {"S", "5", "10", "1", "", "20", 0, "", "结束值不能为空"},
        {"", "5", "", "1", "990", "20", 0, "", "名称不能为空"},
        {"S", "5", "10", "1", "990", "20", 4, "", "字符序列不能为空"},
        {"S", "5", "10", "1", "990", "20", 4, "11", "字符序列字符数量不能小于2"},
        {"S", "5", "1a", "1", "990", "20", 0, "", "起始值存在不合法字符"},
        {"S", "5", "10", "1", "9 9", "20", 0, "", "结束值存在不合法字符"},
        {"S", "5", "10", "1", "990", "F", 0, "", "当前值存在不合法字符"},
        {"S", "5", "10", "0", "990", "20", 0, "", "每次增加值不能为0"},
        {"S", "5", "991", "1", "990", "20", 0, "", "当每次增加值大于0时, 起始值不能大于结束值"},
        {"S", "5", "10", "1", "990", "991", 0, "", "当每次增加值大于0时, 当前值不能大于结束值"},
        {"S", "5", "10", "1", "990", "0", 0, "", "当每次增加值大于0时, 起始值不能大于当前值"},
        {"S", "5", "10", "-1", "990", "20", 0, "", "当每次增加值小于0时, 起始值不能小于结束值"},
        {"S", "5", "990", "-1", "100", "99", 0, "", "当每次增加值小于0时, 当前值不能小于结束值"},
        {"S", "5", "100", "-1", "1", "101", 0, "", "当每次增加值小于0时, 起始值不能小于当前值"},
        {"S", "0", "10", "1", "990", "20", 0, "", "起始值长度不能大于序列号长度"},
        {"S", "2", "10", "1", "990", "20", 0, "", "结束值长度不能大于序列号长度"},
        {"S", "3", "10", "1", "990", "0010", 0, "", "当前值长度不能大于序列号长度"},
        {"S", "5", "AC", "1", "CC", "BB", 4, "CBA", nullptr},
        {"S", "5", "00990", "-1", "10", "00990", 1, "", nullptr},
    };
    // Rules are checked in the table's order, and only the first broken one is reported: the sixth
    // case breaks both the name and first-value rules and gets the name message. A length that
    // does not convert counts as empty. The alphabet needs two distinct characters. Value texts
    // are checked against the alphabet before the step and the order of the bounds. Text lengths,
    // leading zeros included, are checked against SNLen last.
    for (const auto& c : cases) {
        TSNRules::TFields f;
        f.Name = QString::fromUtf8(c.name);
        f.SNLen = QString::fromUtf8(c.snLen);
        f.ValueFirst = QString::fromUtf8(c.first);
        f.ValueStep = QString::fromUtf8(c.step);
        f.ValueLast = QString::fromUtf8(c.last);
        f.ValueCur = QString::fromUtf8(c.cur);
        f.Style = c.style;
        f.CharsUsed = QString::fromUtf8(c.chars);
        // The first accepted case passes only because "CBA" is sorted to "ABC" before checking; in
        // the unsorted order, AC would exceed CC.
        if (c.error)
            EXPECT_EQ(TSNRules::Check(f), QString::fromUtf8(c.error)) << c.error;
        else
            EXPECT_EQ(TSNRules::Check(f), std::nullopt) << c.first << " " << c.last;
    }
}

TEST(SNRules, CheckingMendsTheCurrentValueAndTheAlphabet) {
    TSNRules::TFields fields = TSNRules::TFields::From(TSNRules::NewSN(0));
    fields.ValueCur.clear();
    fields.Style = 4;
    fields.CharsUsed = QStringLiteral("1100");
    fields.ValueLast = QStringLiteral("11111");
    // Check mends fields as it passes: an empty current value takes ValueFirst "1", and "1100" is
    // reduced to "01".
    EXPECT_EQ(TSNRules::Check(fields), std::nullopt);
    EXPECT_EQ(fields.ValueCur, QStringLiteral("1"));
    EXPECT_EQ(fields.CharsUsed, QStringLiteral("01"));

    TLabelSN sn;
    // ApplyTo copies the mended fields, so counting in "01" goes from "1" to "10".
    fields.ApplyTo(sn);
    EXPECT_EQ(sn.CharsUsed, QStringLiteral("01"));
    sn.NextValue(1);
    EXPECT_EQ(sn.ValueCur, QStringLiteral("10"));
    fields.Style = 1;
    // For a fixed style, ApplyTo writes the style's own alphabet instead of the field's CharsUsed.
    fields.ApplyTo(sn);
    EXPECT_EQ(sn.CharsUsed, QStringLiteral("0123456789ABCDEF"));
}

TEST_F(SerialNumbersTest, ASerialNumberInUseCannotBeDeleted) {
    SN(QStringLiteral("S"));
    EXPECT_EQ(TSNRules::CheckDelete(Doc, QStringLiteral("S")), std::nullopt);
    Item(u"TLabelBar2D", QStringLiteral("x[#&S&#]"));
    // A token in a 2D barcode item counts as use as well.
    EXPECT_EQ(TSNRules::CheckDelete(Doc, QStringLiteral("S")), QStringLiteral("该序号已被使用,无法删除"));
}

} // namespace
