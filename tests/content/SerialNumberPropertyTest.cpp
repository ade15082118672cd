// Serial numbers against a reference of their own: values as 128-bit
// integers with a digit conversion written here, over every style, random
// values near 0, near the top of 64 bits and beyond, both step directions,
// jumps, skipped 4s and both end actions. Seeded, so every run sees the same
// cases.
#include "ContentTestSupport.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using i128 = __int128;
// The serial number under test cannot hold values above this. The reference treats any move from
// or to such values as impossible.
constexpr i128 Top = i128(UINT64_MAX);

// Pairs a style number with its alphabet. Only style 4 takes its alphabet from CharsUsed; the
// other entries list their style's fixed digits for the reference.
struct TStyle {
    int32_t style;
    const char16_t* digits;
};

// The custom alphabets cover binary, a three-digit alphabet, a "4" that is digit 0 (for the skip-4
// rule), symbols and non-ASCII characters.
const TStyle Styles[] = {
    {0, u"0123456789"},
    {1, u"0123456789ABCDEF"},
    {2, u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {3, u"0123456789ABCDEFGHJKLMNPQRSTUVWXYZ"},
    {4, u"01"},
    {4, u"ABC"},
    {4, u"4XYZ"},
    {4, u"!#$%&*+-=@"},
    {4, u"あいうえお"},
};

class TRef {
public:
    explicit TRef(std::u16string digits) : FDigits(std::move(digits)) {}

    i128 Radix() const { return i128(FDigits.size()); }
    // Reads text as a number in the alphabet's radix, most significant digit first. Any character
    // outside the alphabet gives nullopt, and empty text gives 0.
    std::optional<i128> Value(const std::u16string& text) const {
        i128 v = 0;
        for (char16_t c : text) {
            const size_t d = FDigits.find(c);
            if (d == std::u16string::npos)
                return std::nullopt;
            v = v * Radix() + i128(d);
        }
        return v;
    }
    // Writes without leading zero digits, and 0 becomes the single zero digit. Example with "ABC":
    // 5 % 3 = 2 gives "C", then 1 gives "B", so the result is "BC".
    std::u16string Text(i128 v) const {
        if (v == 0)
            return std::u16string(1, FDigits.front());
        std::u16string text;
        for (; v > 0; v /= Radix())
            text.insert(text.begin(), FDigits[size_t(v % Radix())]);
        return text;
    }
    // The digit values of a text padded with zero digits to len.
    std::vector<size_t> PaddedDigits(const std::u16string& text, size_t len) const {
        // At equal lengths, comparing these vectors element by element orders the values
        // numerically. In "ABC", "B" and "AC" become {0, 1} and {0, 2}. Characters outside the
        // alphabet would become npos, so callers check validity first.
        std::vector<size_t> digits(len > text.size() ? len - text.size() : 0, 0);
        for (char16_t c : text)
            digits.push_back(FDigits.find(c));
        return digits;
    }
    const std::u16string& Digits() const { return FDigits; }

private:
    std::u16string FDigits;
};

// The reference serial number: what one move does, and when it has ended.
struct TRefSN {
    std::u16string first, last, cur;
    int32_t step = 1;
    int32_t actionEnd = 0;
    bool jump4 = false;
    bool stuck = false;

    // True when a lies past b in the direction of the step.
    bool Beyond(i128 a, i128 b) const { return step > 0 ? a > b : a < b; }
    bool Next(const TRef& ref, int64_t nCnt) {
        // In restart mode, a current text identical to the last text goes straight back to first.
        if (actionEnd == 1 && cur == last) {
            cur = first;
            stuck = false;
            return true;
        }
        // Both texts are assumed valid in the alphabet; the generated cases use only its digits.
        const i128 v = *ref.Value(cur);
        const i128 l = *ref.Value(last);
        // A step of up to 2^31 in size times an nCnt below 2^33 stays within 2^64, so the 128-bit
        // product cannot overflow.
        const i128 amount = i128(step) * nCnt;
        std::optional<i128> next;
        // A move is possible only from a value within 64 bits to a value in 0..Top. Otherwise next
        // stays empty.
        if (v <= Top && v + amount >= 0 && v + amount <= Top) {
            next = v + amount;
            const std::u16string text = ref.Text(*next);
            // The skip tests the written character "4", not digit value 4, and applies at most
            // once. With step 10 from 24, 34 is skipped to 44 even though 44 also ends in 4.
            if (jump4 && !text.empty() && text.back() == u'4')
                next = *next + amount >= 0 && *next + amount <= Top ? std::optional<i128>(*next + amount)
                                                                    : std::nullopt;
        }
        // Restart also happens when cur already lies at or past last in value (for example "00999"
        // against "999"), or when the move would pass last. A move that lands exactly on last is
        // kept.
        if (actionEnd == 1 && (!Beyond(l, v) || (next && Beyond(*next, l)))) {
            cur = first;
            stuck = false;
            return true;
        }
        // Stuck: the move left the range, so cur stays and the call reports failure.
        if (!next) {
            stuck = true;
            return false;
        }
        cur = ref.Text(*next);
        stuck = false;
        return true;
    }
    bool IsEnd(const TRef& ref) const {
        // In stop mode, cur equal to last is not yet the end; only a value past it is. Restart
        // mode ends only when stuck.
        return stuck || (actionEnd == 0 && Beyond(*ref.Value(cur), *ref.Value(last)));
    }
};

QString Q(const std::u16string& s) {
    return QString::fromStdU16String(s);
}

class SerialNumberProperty : public TContentTest {
protected:
    std::mt19937_64 Rng{20240611};

    // Modulo of a 64-bit draw. The fixed seed makes every sequence repeat from run to run.
    uint64_t Below(uint64_t n) { return Rng() % n; }
    bool Chance(uint64_t percent) { return Below(100) < percent; }

    // Values where the interesting things happen: near 0, near the top of 64
    // bits, anywhere, and now and then beyond.
    i128 AnyValue() {
        // Two chances in five give 0..59 and one gives Top-39..Top. One gives a random value
        // shifted right by 0 to 63 bits. The last gives a full 64-bit value or, three times in
        // ten, up to 1000 past Top.
        switch (Below(5)) {
        case 0:
        case 1:
            return i128(Below(60));
        case 2:
            return Top - i128(Below(40));
        case 3:
            return i128(Rng() >> Below(64));
        default:
            return Chance(30) ? Top + 1 + i128(Below(1000)) : i128(Rng());
        }
    }
    i128 Near(i128 v, int64_t spread) {
        const i128 w = v + i128(Below(uint64_t(2 * spread + 1))) - spread;
        // Clamped at zero, since serial values are never negative.
        return w < 0 ? 0 : w;
    }
    int32_t AnyStep() {
        const int32_t sign = Chance(50) ? 1 : -1;
        // Two chances in six give ±1, one gives ±2..9, one gives ±1..1000, and one gives a 32-bit
        // extreme. The rest give a random odd value, which is never zero.
        switch (Below(6)) {
        case 0:
        case 1:
            return sign;
        case 2:
            return sign * int32_t(2 + Below(8));
        case 3:
            return sign * int32_t(1 + Below(1000));
        case 4:
            return Chance(50) ? INT32_MAX : INT32_MIN;
        default:
            return int32_t(uint32_t(Rng())) | 1;
        }
    }
    // The value's digits, now and then behind leading zero digits.
    std::u16string Written(const TRef& ref, i128 v) {
        // Adds up to two extra zero digits, so texts with leading zeros reach both
        // implementations.
        return std::u16string(Chance(20) ? Below(3) : 0, ref.Digits()[0]) + ref.Text(v);
    }

    TRefSN AnySN(const TRef& ref, int64_t spread) {
        TRefSN sn;
        const i128 cur = AnyValue();
        sn.cur = Written(ref, cur);
        sn.step = AnyStep();
        // Last usually lies near cur, so moves reach, cross or restart at the end within a few
        // steps.
        sn.last = Written(ref, Chance(70) ? Near(cur, spread) : AnyValue());
        sn.first = Written(ref, i128(Below(20)));
        sn.actionEnd = Chance(50) ? 1 : 0;
        sn.jump4 = Chance(40);
        return sn;
    }
    // Copies the reference state into a TLabelSN. CharsUsed stays empty for fixed styles, and
    // SNLen 12 is the padding width checked in the first test.
    static std::unique_ptr<TLabelSN> Make(const TStyle& style, const TRefSN& ref, const QString& name) {
        auto sn = std::make_unique<TLabelSN>(name);
        sn->Style = style.style;
        sn->CharsUsed = style.style == 4 ? QString::fromUtf16(style.digits) : QString();
        sn->ValueFirst = Q(ref.first);
        sn->ValueLast = Q(ref.last);
        sn->ValueCur = Q(ref.cur);
        sn->ValueStep = ref.step;
        sn->ActionEnd = ref.actionEnd;
        sn->LastJump4 = ref.jump4;
        sn->SNLen = 12;
        return sn;
    }
};

TEST_F(SerialNumberProperty, OneMoveMatchesTheReference) {
    int moved = 0, ended = 0, restarted = 0;
    for (int i = 0; i < 6000; ++i) {
        const TStyle& style = Styles[i % std::size(Styles)];
        const TRef ref(style.digits);
        TRefSN expected = AnySN(ref, 60);
        // Usually one to four moves at once; sometimes a count up to 2^33 tests large multiplied
        // jumps.
        const int64_t nCnt = Chance(80) ? int64_t(1 + Below(4)) : int64_t(Below(uint64_t(1) << 33));
        const auto sn = Make(style, expected, QStringLiteral("S"));
        const std::u16string before = expected.cur;

        // Padding to 12 uses the alphabet's zero digit, and longer texts are not cut.
        EXPECT_EQ(sn->PaddedValue(),
                  Q(std::u16string(before.size() < 12 ? 12 - before.size() : 0, ref.Digits()[0]) + before));
        const bool result = sn->NextValue(nCnt);
        const bool expectedResult = expected.Next(ref, nCnt);
        const std::string what = "case " + std::to_string(i) + " cur " + Q(before).toStdString() + " step " +
                                 std::to_string(expected.step) + " x " + std::to_string(nCnt);
        ASSERT_EQ(result, expectedResult) << what;
        ASSERT_EQ(sn->ValueCur, Q(expected.cur)) << what;
        ASSERT_EQ(sn->IsEnd(), expected.IsEnd(ref)) << what;
        // moved counts successful moves that do not end on first. restarted counts restart-mode
        // cases that end on first, including moves that merely land there.
        moved += result && expected.cur != expected.first;
        ended += expected.IsEnd(ref);
        restarted += expected.actionEnd == 1 && expected.cur == expected.first;
    }
    // The generator reaches every outcome often.
    EXPECT_GT(moved, 1000);
    EXPECT_GT(ended, 500);
    EXPECT_GT(restarted, 500);
}

TEST_F(SerialNumberProperty, JumpingAheadMatchesLabelByLabel) {
    // The text uses only A and B, so the third serial number, Idle, must never move.
    Item(u"TLabelText", QStringLiteral("[#&A&#]-[#&B&#]"));
    int endedEarly = 0;
    for (int i = 0; i < 1500; ++i) {
        const TStyle& style = Styles[i % std::size(Styles)];
        const TRef ref(style.digits);
        std::vector<TRefSN> expected = {AnySN(ref, 12), AnySN(ref, 12), AnySN(ref, 12)};
        // Small steps make the end of the range reachable within the up to 25 labels of one jump.
        for (TRefSN& sn : expected)
            if (Chance(70))
                sn.step = sn.step > 0 ? int32_t(1 + Below(3)) : -int32_t(1 + Below(3));
        Doc.FSNs.clear();
        Doc.AddSN(Make(style, expected[0], QStringLiteral("A")));
        Doc.AddSN(Make(style, expected[1], QStringLiteral("B")));
        Doc.AddSN(Make(style, expected[2], QStringLiteral("Idle")));
        const int64_t n = int64_t(Below(26));

        bool isEnd = false;
        Doc.NextSN_2(isEnd, n);

        // A jump starts only if neither used serial number has ended. Both then move one label at
        // a time, and the jump stops at the first label after which either has ended.
        bool expectedEnd = expected[0].IsEnd(ref) || expected[1].IsEnd(ref);
        for (int64_t k = 0; k < n && !expectedEnd; ++k) {
            expected[0].Next(ref, 1);
            expected[1].Next(ref, 1);
            expectedEnd = expected[0].IsEnd(ref) || expected[1].IsEnd(ref);
            endedEarly += expectedEnd && k + 1 < n;
        }
        const std::string what = "case " + std::to_string(i) + " n " + std::to_string(n);
        ASSERT_EQ(isEnd, expectedEnd) << what;
        for (size_t s = 0; s < 3; ++s)
            ASSERT_EQ(Doc.FSNs[s]->ValueCur, Q(expected[s].cur)) << what << " serial " << s;
    }
    // Ensures jumps really stop partway often enough.
    EXPECT_GT(endedEarly, 100);
}

TEST_F(SerialNumberProperty, CheckedValuesLieBetweenTheBoundsAsPaddedTexts) {
    // '4' is foreign only to alphabets that lack it.
    const char16_t foreign[] = {u'a', u'#', u'Z', u'4', u' '};
    int accepted = 0;
    for (int i = 0; i < 6000; ++i) {
        const TStyle& style = Styles[i % std::size(Styles)];
        const TRef ref(style.digits);
        const auto anyText = [&] {
            std::u16string text;
            // Up to six characters, half the time drawn from the first three digits, so equal
            // prefixes and leading zeros are common.
            for (uint64_t k = Below(7); k > 0; --k)
                text += ref.Digits()[Below(std::min<uint64_t>(ref.Digits().size(), Chance(50) ? 3 : 99))];
            if (Chance(5))
                text.insert(Below(text.size() + 1), 1, foreign[Below(std::size(foreign))]);
            return text;
        };
        const std::u16string cur = anyText(), first = anyText(), last = anyText();
        TLabelSN sn;
        sn.Style = style.style;
        sn.CharsUsed = style.style == 4 ? QString::fromUtf16(style.digits) : QString();
        sn.ValueFirst = Q(first);
        sn.ValueLast = Q(last);
        sn.ValueStep = Chance(50) ? 1 : -7;
        sn.SNLen = int32_t(Below(7));

        const auto valid = [&](const std::u16string& t) { return ref.Value(t).has_value(); };
        // An accepted value is non-empty and no longer than SNLen, and all three texts use only
        // the alphabet. First and last may be empty; padded, they count as zero.
        bool expected =
            !cur.empty() && valid(cur) && valid(first) && valid(last) && cur.size() <= size_t(sn.SNLen);
        if (expected) {
            const size_t len = std::max({cur.size(), first.size(), last.size()});
            const auto c = ref.PaddedDigits(cur, len), f = ref.PaddedDigits(first, len),
                       l = ref.PaddedDigits(last, len);
            // After padding to a common length, the value must lie between first and last
            // inclusive, with the bounds swapped for a downward step.
            expected = sn.ValueStep > 0 ? (f <= c && c <= l) : (l <= c && c <= f);
        }
        accepted += expected;
        ASSERT_EQ(sn.CheckSNValue(Q(cur)), expected)
            << "case " << i << " " << Q(first).toStdString() << " <= " << Q(cur).toStdString()
            << " <= " << Q(last).toStdString();
    }
    EXPECT_GT(accepted, 300);
}

} // namespace
