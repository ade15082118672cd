/*
 * Tests TDateCodes, which turns a date code into text for a given moment and locale. It handles
 * named special codes such as week or date_cnt, format patterns built from letters like yyyy, mm,
 * hh and am/pm, and a picker that lists 26 codes with their current values and with descriptions
 * from the loaded language table. The parameterised tables feed fixed moments through Evaluate in
 * the C locale. The locale tests show names and separators following the locale. The fixture tests
 * run [#@code@#] tokens through a document whose clock source is replaced.
 */
#include "content/DateCodes.h"

#include "ContentTestSupport.h"
#include "app/GLang.h"
#include "app/KelvoraApp.h"
#include "platform/Clock.h"
#include "platform/HomeFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The C and US English locales give / and : as separators; German gives a dot as the date
// separator and German day names.
const QLocale C = QLocale::c();
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

// Fields that are left out default to zero, so At(y, m, d) is midnight of that day.
QDateTime At(int y, int m, int d, int hh = 0, int nn = 0, int ss = 0, int zzz = 0) {
    return QDateTime(QDate(y, m, d), QTime(hh, nn, ss, zzz));
}

// Tuesday 5 March 2024, 14:07:09.045.
const QDateTime March5 = At(2024, 3, 5, 14, 7, 9, 45);

// Defaults to March5 and the C locale, so most cases only vary the code.
QString Eval(const QString& code, const QDateTime& now = March5, const QLocale& locale = C) {
    return TDateCodes::Evaluate(code, now, locale);
}

struct TCodeCase {
    const char* Name;
    QDateTime Now;
    QString Code;
    QString Expected;
};

// gtest calls this to print a failing parameter as "code -> expected" instead of raw bytes.
void PrintTo(const TCodeCase& c, std::ostream* os) {
    *os << c.Code.toStdString() << " -> " << c.Expected.toStdString();
}

class DateCodeCases : public ::testing::TestWithParam<TCodeCase> {};

TEST_P(DateCodeCases, GiveTheirValue) {
    const TCodeCase& c = GetParam();
    EXPECT_EQ(Eval(c.Code, c.Now), c.Expected);
}

// Wraps code and expected text in QStringLiteral so the table holds QStrings directly. The name
// becomes the test's suffix through the lambda that ends each instantiation.
#define CASE(name, now, code, expected)                                                                      \
    TCodeCase {                                                                                              \
        name, now, QStringLiteral(code), QStringLiteral(expected)                                            \
    }

INSTANTIATE_TEST_SUITE_P(
    SpecialCodes, DateCodeCases,
    ::testing::Values(
        // The edge cases of 5 March 2024.
        CASE("yyyymmdd", March5, "yyyymmdd", "20240305"), CASE("y", March5, "y", "4"),
        CASE("ma", March5, "ma", "3"), CASE("m_AL", March5, "m_AL", "C"), CASE("da", March5, "da", "5"),
        CASE("da_34", March5, "da_34", "5"), CASE("hex_day", March5, "hex_day", "05"),
        CASE("dayofyear", March5, "dayofyear", "065"), CASE("dayofweek", March5, "dayofweek", "2"),
        CASE("week", March5, "week", "10"), CASE("hex_year", March5, "hex_year", "7E8"),
        CASE("date_cnt", March5, "date_cnt_20170101_36", "20S"),
        // The 31st and December.
        CASE("da_31", At(2024, 12, 31), "da", "V"), CASE("da_34_31", At(2024, 12, 31), "da_34", "X"),
        CASE("ma_December", At(2024, 12, 31), "ma", "C"),
        CASE("m_AL_December", At(2024, 12, 31), "m_AL", "L"),
        CASE("hex_day_31", At(2024, 12, 31), "hex_day", "1F"),
        CASE("dayofyear_leap_end", At(2024, 12, 31), "dayofyear", "366"),
        CASE("dayofyear_first", At(2023, 1, 1), "dayofyear", "001"),
        CASE("ma_October", At(2024, 10, 1), "ma", "A"), CASE("m_AL_January", At(2024, 1, 1), "m_AL", "A"),
        CASE("da_10", At(2024, 1, 10), "da", "A"), CASE("da_34_17", At(2024, 1, 17), "da_34", "H"),
        CASE("da_34_18", At(2024, 1, 18), "da_34", "J"), CASE("da_34_23", At(2024, 1, 23), "da_34", "P"),
        CASE("dayofweek_Sunday", At(2024, 3, 10), "dayofweek", "7"),
        CASE("dayofweek_Monday", At(2024, 3, 11), "dayofweek", "1"), CASE("y_2030", At(2030, 6, 1), "y", "0"),
        // ISO weeks at the year boundaries.
        CASE("week_2021_01_01", At(2021, 1, 1), "week", "53"),
        CASE("week_2020_12_31", At(2020, 12, 31), "week", "53"),
        CASE("week_2024_12_31", At(2024, 12, 31), "week", "01"),
        CASE("week_2026_01_01", At(2026, 1, 1), "week", "01"),
        CASE("week_2024_01_01", At(2024, 1, 1), "week", "01"),
        // Days since 1 January 2017.
        CASE("date_cnt_first", At(2017, 1, 1), "date_cnt_20170101_36", "000"),
        CASE("date_cnt_first_evening", At(2017, 1, 1, 23, 59, 59), "date_cnt_20170101_36", "000"),
        CASE("date_cnt_second", At(2017, 1, 2), "date_cnt_20170101_36", "001"),
        CASE("date_cnt_36", At(2017, 2, 6), "date_cnt_20170101_36", "010"),
        CASE("date_cnt_2100", At(2100, 1, 1), "date_cnt_20170101_36", "NE3"),
        CASE("date_cnt_last", At(2144, 9, 27), "date_cnt_20170101_36", "ZZZ"),
        CASE("date_cnt_past_range", At(2200, 1, 1), "date_cnt_20170101_36", "ZZZ"),
        CASE("date_cnt_before_2017", At(2016, 12, 31, 23, 59), "date_cnt_20170101_36", "000")),
    [](const auto& info) { return std::string(info.param.Name); });

// Letters match in either case. m means minutes right after an hour when no letter stands between
// them, and means the month otherwise, also after the minutes. am/pm, AM/PM and a/p switch to a
// 12-hour clock that shows hour 0 as 12, while a lone a is copied. Quoted text is literal, and an
// unclosed quote runs to the end. Other characters, including "Week", are copied as they are.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DateCodeCases,
    ::testing::Values(
        CASE("YYYY_is_a_pattern", March5, "YYYY", "2024"), CASE("Y_alone_is_a_pattern", March5, "Y", "24"),
        CASE("yy", March5, "yy", "24"), CASE("yyy", March5, "yyy", "2024"),
        CASE("yymmdd", March5, "yymmdd", "240305"), CASE("mmddyyyy", March5, "mmddyyyy", "03052024"),
        CASE("ddmmyy", March5, "ddmmyy", "050324"), CASE("m_d_without_zeros", March5, "m-d", "3-5"),
        CASE("hhnnss", March5, "hhnnss", "140709"), CASE("hh_nn_ss", March5, "hh:nn:ss", "14:07:09"),
        CASE("date_and_time", March5, "yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09"),
        CASE("capitals", March5, "YYYY-MM-DD HH:NN:SS", "2024-03-05 14:07:09"),
        CASE("slash_is_the_date_separator", March5, "yyyy/mm/dd", "2024/03/05"),
        CASE("hour_without_zero", At(2024, 3, 5, 9, 5, 3), "h:n:s", "9:5:3"),
        CASE("m_after_h_is_minutes", March5, "hh:mm", "14:07"),
        CASE("mm_right_after_hh", March5, "hhmm", "1407"),
        CASE("m_after_h_through_Chinese", March5, "hh时mm分", "14时07分"),
        CASE("a_letter_breaks_the_link", March5, "hh d mm", "14 5 03"),
        CASE("m_after_the_minutes_is_the_month", March5, "h:mm mm", "14:07 03"),
        CASE("am_pm", March5, "h:mm am/pm", "2:07 pm"), CASE("AM_PM", March5, "hh:nn AM/PM", "02:07 PM"),
        CASE("a_p", March5, "h:nna/p", "2:07p"),
        CASE("am_before_hour", At(2024, 3, 5, 9, 30), "am/pm h:nn", "am 9:30"),
        CASE("midnight_12_hour", At(2024, 3, 5, 0, 30), "h:nn am/pm", "12:30 am"),
        CASE("noon_12_hour", At(2024, 3, 5, 12, 0), "h:nn am/pm", "12:00 pm"),
        CASE("quoted_am_pm_is_text", March5, "hh 'am/pm'", "14 am/pm"),
        CASE("single_quotes", March5, "'Lot 'yymmdd", "Lot 240305"),
        CASE("double_quotes", March5, "\"day\" d", "day 5"),
        CASE("unclosed_quote", March5, "d 'x yy", "5 x yy"), CASE("milliseconds", March5, "z", "45"),
        CASE("milliseconds_padded", March5, "zzz", "045"), CASE("seconds_padded", March5, "ss", "09"),
        CASE("other_characters_copied", March5, "Week", "Week"),
        CASE("letters_copied", March5, "x-yy", "x-24"), CASE("lone_a_copied", March5, "a", "a"),
        CASE("Chinese_date", March5, "yyyy年mm月dd日", "2024年03月05日")),
    [](const auto& info) { return std::string(info.param.Name); });

#undef CASE

} // namespace

// mmm and mmmm give the short and long month names, and ddd and dddd the day names, of the locale
// passed in.
TEST(DateCodes, NamesFollowTheLocale) {
    EXPECT_EQ(Eval(QStringLiteral("mmm"), March5, English), u"Mar");
    EXPECT_EQ(Eval(QStringLiteral("mmmm"), March5, English), u"March");
    EXPECT_EQ(Eval(QStringLiteral("ddd"), March5, English), u"Tue");
    EXPECT_EQ(Eval(QStringLiteral("dddd"), March5, English), u"Tuesday");
    EXPECT_EQ(Eval(QStringLiteral("dddd, d mmmm yyyy"), March5, English), u"Tuesday, 5 March 2024");
    EXPECT_EQ(Eval(QStringLiteral("dddd"), March5, German), u"Dienstag");
}

// A / or : in a pattern is replaced by the locale's date or time separator, so German turns
// d/m/yyyy into 5.3.2024.
TEST(DateCodes, SeparatorsFollowTheLocale) {
    EXPECT_EQ(TDateCodes::DateSeparator(C), u"/");
    EXPECT_EQ(TDateCodes::TimeSeparator(C), u":");
    EXPECT_EQ(TDateCodes::DateSeparator(English), u"/");
    EXPECT_EQ(TDateCodes::TimeSeparator(English), u":");
    EXPECT_EQ(TDateCodes::DateSeparator(German), u".");
    EXPECT_EQ(Eval(QStringLiteral("d/m/yyyy hh:nn"), March5, English), u"5/3/2024 14:07");
    EXPECT_EQ(Eval(QStringLiteral("d/m/yyyy"), March5, German), u"5.3.2024");
    // Quoted separators are text.
    EXPECT_EQ(Eval(QStringLiteral("d'/'m"), March5, German), u"5/3");
}

// A default-constructed QDateTime is invalid; patterns and special codes alike then give empty
// text.
TEST(DateCodes, AnInvalidMomentGivesNothing) {
    EXPECT_EQ(Eval(QStringLiteral("yyyy"), QDateTime()), u"");
    EXPECT_EQ(Eval(QStringLiteral("week"), QDateTime()), u"");
}

TEST(DateCodes, EmptyCodeGivesNothing) {
    EXPECT_EQ(Eval(QString()), u"");
}

// The picker order is fixed; indexes 10, 14 and 21 serve as anchors besides the first and the
// last.
TEST(DateCodes, PickerListsTheTwentySixCodesInOrder) {
    const QStringList& codes = TDateCodes::PickerCodes();
    ASSERT_EQ(codes.size(), 26);
    EXPECT_EQ(codes.first(), u"yyyymmdd");
    EXPECT_EQ(codes[10], u"yyyy-mm-dd hh:nn:ss");
    EXPECT_EQ(codes[14], u"week");
    EXPECT_EQ(codes[21], u"date_cnt_20170101_36");
    EXPECT_EQ(codes.last(), u"m_AL");
}

// Row 25 is m_AL, which gives C for March.
TEST(DateCodes, PickerRowsCarryTheCurrentValues) {
    const QList<TDateCodePickerRow> rows = TDateCodes::PickerRows(March5, C);
    ASSERT_EQ(rows.size(), 26);
    EXPECT_EQ(rows[0].Code, u"yyyymmdd");
    EXPECT_EQ(rows[0].Value, u"20240305");
    EXPECT_EQ(rows[10].Value, u"2024-03-05 14:07:09");
    EXPECT_EQ(rows[25].Value, u"C");
    // No application, no text table: no descriptions.
    for (const TDateCodePickerRow& row : rows)
        EXPECT_TRUE(row.Description.isEmpty()) << row.Code.toStdString();
}

TEST(DateCodes, PickerDescriptionsComeFromTheTextTable) {
    // The app is created with a Chinese locale, and a language file is written into the per-test
    // home folder that TestMain sets up. Item entries under FmAddDateTime fill the descriptions in
    // picker order, and rows past the last Item get empty text.
    const TKelvoraApp app(QLocale(QLocale::Chinese, QLocale::China));
    const QString file = THomeFolder::FilePath(QStringLiteral("lang.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language><FmAddDateTime>"
              "<Item>Year month day</Item><Item>Month day year</Item></FmAddDateTime></Language>");
    out.close();
    ASSERT_TRUE(TKelvoraApp::GLang()->LoadFile(file));
    const QList<TDateCodePickerRow> rows = TDateCodes::PickerRows(March5, C);
    ASSERT_EQ(rows.size(), 26);
    EXPECT_EQ(rows[0].Description, u"Year month day");
    EXPECT_EQ(rows[1].Description, u"Month day year");
    EXPECT_EQ(rows[2].Description, u"");
}

// Date-code tokens, end to end through the document and the clock.
TEST_F(TContentTest, DateCodeTokensReadTheClock) {
    // Replaces the clock for this test only; TestMain resets the source before each test. "Lot
    // 2435-10" is yy 24, ma 3, da 5 and week 10.
    TClock::SetSource([] { return March5; });
    EXPECT_EQ(Eval(QStringLiteral("[#@yymmdd@#]")), u"240305");
    EXPECT_EQ(Eval(QStringLiteral("Lot [#@yy@#][#@ma@#][#@da@#]-[#@week@#]")), u"Lot 2435-10");
    EXPECT_EQ(Eval(QStringLiteral("[#@YYYY@#] [#@y@#]")), u"2024 4");
    // At 23:59:59 on 31 December 2024 the ISO week is already week 01 of the next year.
    TClock::SetSource([] { return At(2024, 12, 31, 23, 59, 59); });
    EXPECT_EQ(Eval(QStringLiteral("[#@yymmdd@#]")), u"241231");
    EXPECT_EQ(Eval(QStringLiteral("[#@week@#]")), u"01");
}

TEST_F(TContentTest, ADateCodeInAParameterValueStaysText) {
    TClock::SetSource([] { return March5; });
    // A date-code token inside a parameter's value is not expanded, unlike an expression token in
    // the same place in ExpressionsTest.
    Para(QStringLiteral("P"), QStringLiteral("[#@yymmdd@#]"));
    EXPECT_EQ(Eval(QStringLiteral("[#%P%#]")), u"[#@yymmdd@#]");
}

TEST_F(TContentTest, AnItemShowsTheDateOfItsEvaluation) {
    TClock::SetSource([] { return March5; });
    // TextValue already holds the evaluated text right after Item adds the item, and it is read
    // through the replaced clock.
    TLabelItem* item = Item(u"TLabelText", QStringLiteral("[#@yyyy-mm-dd@#]"));
    EXPECT_EQ(item->TextValue(), u"2024-03-05");
}
