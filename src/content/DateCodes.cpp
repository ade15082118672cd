/*
 * Turns a date code into text for a given moment and locale. Evaluate first tries the named codes
 * in SpecialCode and treats anything else as a pattern for FormatPattern. FormatPattern copies
 * quoted text, maps / and : to the locale's separators and expands each run of one letter into a
 * date or time field. PickerRows pairs each code of PickerCodes, by position, with its current
 * value and a description from the language resources.
 */
#include "content/DateCodes.h"

#include "app/GLang.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// An index into Base36 or Base34 gives one character per value; for example, day 31 is "V" in
// Base36 and "X" in Base34.
constexpr QStringView Base36 = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Base 36 without the letters I and O.
constexpr QStringView Base34 = u"0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// rightJustified pads but never cuts: Padded(5, 2) gives "05" and Padded(2024, 2) gives "2024".
QString Padded(qint64 value, int width) {
    return QString::number(value).rightJustified(width, u'0');
}

// The lower-case form of an ASCII letter, or 0 for any other character: only
// ASCII letters are specifiers, and only they break the hour-minute link.
char16_t AsciiLetter(QChar c) {
    // Non-ASCII letters such as é give 0, so they are copied unchanged and never act as
    // specifiers.
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return char16_t(u + (u'a' - u'A'));
    if (u >= u'a' && u <= u'z')
        return u;
    return 0;
}

bool IsQuote(QChar c) {
    return c == u'\'' || c == u'"';
}

// "am/pm" or "a/p" starts at position i (any letter case).
int AmPmLength(QStringView pattern, qsizetype i) {
    // mid clips at the end of the pattern, so a short tail simply fails to match; am/pm is tried
    // before a/p.
    if (pattern.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0)
        return 5;
    if (pattern.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0)
        return 3;
    return 0;
}

// The pattern holds an am/pm or a/p specifier outside quotation marks.
bool UsesTwelveHourClock(QStringView pattern) {
    // The answer holds for the whole pattern, so h is 12-hour even when am/pm comes after it. An
    // unclosed quote makes the rest literal, and the result is false.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (IsQuote(c)) {
            const qsizetype close = pattern.indexOf(c, i + 1);
            if (close < 0)
                return false;
            i = close;
            continue;
        }
        if (AmPmLength(pattern, i) > 0)
            return true;
    }
    return false;
}

// The first character between the first two fields of a locale format that
// is neither a letter, a space nor quoted text; fallback when there is none.
QString SeparatorIn(const QString& format, const QString& fallback) {
    // For example, "dd/MM/yyyy" gives "/" and "HH.mm" gives "."; in "d MMMM" the space is skipped
    // and the next letter ends the search with the fallback. A quote toggles quoted text and also
    // ends a field.
    enum { BeforeField, InField, AfterField } phase = BeforeField;
    bool inQuote = false;
    for (const QChar c : format) {
        if (c == u'\'') {
            inQuote = !inQuote;
            if (phase == InField)
                phase = AfterField;
            continue;
        }
        if (inQuote)
            continue;
        if (c.isLetter()) {
            if (phase == AfterField)
                return fallback;
            phase = InField;
            continue;
        }
        if (phase == InField)
            phase = AfterField;
        if (phase == AfterField && !c.isSpace())
            return QString(c);
    }
    return fallback;
}

// The value of a special code; nothing for a pattern.
std::optional<QString> SpecialCode(const QString& code, const QDateTime& now) {
    // Codes match exactly and case-sensitively. A lone "y" is caught here as the last digit of the
    // year (2024 gives "4"), while "yy" falls through to the pattern and gives "24".
    const QDate date = now.date();
    if (code == u"week")
        return Padded(date.weekNumber(), 2);
    if (code == u"y")
        return QString::number(std::abs(date.year()) % 10);
    // Month 12 gives "C" with ma and "L" with m_AL; hex_year 2024 gives "7E8", and hex_day 5 gives
    // "05".
    if (code == u"ma")
        return QString(Base36.at(date.month()));
    if (code == u"m_AL")
        return QString(QChar(char16_t(u'A' + date.month() - 1)));
    if (code == u"da")
        return QString(Base36.at(date.day()));
    if (code == u"da_34")
        return QString(Base34.at(date.day()));
    if (code == u"dayofweek")
        return QString::number(date.dayOfWeek());
    if (code == u"dayofyear")
        return Padded(date.dayOfYear(), 3);
    if (code == u"date_cnt_20170101_36")
        return TDateCodes::DateCount2017(date);
    if (code == u"hex_year")
        return QString::number(date.year(), 16).toUpper();
    if (code == u"hex_day")
        return QString::number(date.day(), 16).toUpper().rightJustified(2, u'0');
    return std::nullopt;
}

} // namespace

QString TDateCodes::Evaluate(const QString& code, const QDateTime& now, const QLocale& locale) {
    // An invalid moment yields an empty string, even for the named codes.
    if (!now.isValid())
        return QString();
    if (std::optional<QString> value = SpecialCode(code, now))
        return *std::move(value);
    return FormatPattern(code, now, locale);
}

QString TDateCodes::FormatPattern(QStringView pattern, const QDateTime& now, const QLocale& locale) {
    const QDate date = now.date();
    const QTime time = now.time();
    const bool twelveHour = UsesTwelveHourClock(pattern);
    QString out;
    out.reserve(pattern.size() * 2);
    // The last letter specifier (or copied letter): "m" right after "h"
    // means minutes.
    char16_t last = 0;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        // Quoted text is copied without its quotes, and an unclosed quote copies everything up to
        // the end; for example "'at' hh" gives "at 09" at nine o'clock.
        if (IsQuote(c)) {
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = close < 0 ? end : close + 1;
            continue;
        }
        const char16_t letter = AsciiLetter(c);
        if (letter == 0) {
            // Other non-letters are copied as they are, so "yyyy-mm-dd" keeps its dashes whatever
            // the locale.
            if (c == u'/')
                out += DateSeparator(locale);
            else if (c == u':')
                out += TimeSeparator(locale);
            else
                out += c;
            ++i;
            continue;
        }
        // With am/pm the pattern's own letters are copied, so "AM/PM" at 15:00 gives "PM". A lone
        // a is copied literally, and setting last to a breaks the h-m link.
        if (letter == u'a') {
            const int length = AmPmLength(pattern, i);
            const bool pm = time.hour() >= 12;
            if (length == 5)
                out += pattern.mid(pm ? i + 3 : i, 2);
            else if (length == 3)
                out += pattern.at(pm ? i + 2 : i);
            else
                out += c;
            last = letter;
            i += std::max(length, 1);
            continue;
        }
        qsizetype count = 1;
        // A run is counted regardless of letter case, so "MM" and "mm" both mean the month.
        while (i + count < pattern.size() && AsciiLetter(pattern[i + count]) == letter)
            ++count;
        char16_t token = letter;
        // Separators do not reset last, so in "hh:mm" the m run becomes minutes, while in "hh dd
        // mm" the d run comes between and mm stays the month.
        if (token == u'm' && last == u'h')
            token = u'n';
        switch (token) {
        case u'y':
            // One or two y give the last two digits of the year; three or more give the year
            // padded to four.
            out += count <= 2 ? Padded(std::abs(date.year()) % 100, 2) : Padded(date.year(), 4);
            break;
        case u'm':
            // "m" gives 3, "mm" gives 03, "mmm" the short month name and four or more the long
            // name.
            if (count <= 2)
                out += Padded(date.month(), int(count));
            else
                out +=
                    locale.monthName(date.month(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'd':
            // Three or more d give the weekday name, not the day of the month.
            if (count <= 2)
                out += Padded(date.day(), int(count));
            else
                out +=
                    locale.dayName(date.dayOfWeek(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'h': {
            int hour = time.hour();
            // In 12-hour mode, hour 0 becomes 12, 13 becomes 1 and 12 stays 12.
            if (twelveHour)
                hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
            // The width is capped, so "hhh" still gives two digits; z is capped at three digits.
            out += Padded(hour, int(std::min<qsizetype>(count, 2)));
            break;
        }
        case u'n':
            out += Padded(time.minute(), int(std::min<qsizetype>(count, 2)));
            break;
        case u's':
            out += Padded(time.second(), int(std::min<qsizetype>(count, 2)));
            break;
        case u'z':
            out += Padded(time.msec(), int(std::min<qsizetype>(count, 3)));
            break;
        default:
            // Other letters, such as t, are copied as the whole run, unchanged.
            out += pattern.mid(i, count);
            break;
        }
        last = token;
        i += count;
    }
    return out;
}

QString TDateCodes::DateSeparator(const QLocale& locale) {
    // The C locale always uses "/" and ":" without reading its formats.
    if (locale.language() == QLocale::C)
        return QStringLiteral("/");
    return SeparatorIn(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
}

QString TDateCodes::TimeSeparator(const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return QStringLiteral(":");
    return SeparatorIn(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
}

QString TDateCodes::DateCount2017(const QDate& date) {
    // Three base-36 digits allow 46656 values, so earlier dates clamp to "000" and dates too far
    // ahead to "ZZZ". For example, 2018-01-01 is 365 days on, which gives "0A5".
    constexpr qint64 Limit = 36 * 36 * 36;
    const qint64 days = std::clamp<qint64>(QDate(2017, 1, 1).daysTo(date), 0, Limit - 1);
    const QChar digits[] = {Base36.at(days / 1296), Base36.at(days % 1296 / 36), Base36.at(days % 36)};
    return QString(digits, 3);
}

// The order matters because PickerRows matches each code to a description by its position in this
// list.
const QStringList& TDateCodes::PickerCodes() {
    static const QStringList Codes = {
        QStringLiteral("yyyymmdd"),
        QStringLiteral("mmddyyyy"),
        QStringLiteral("ddmmyyyy"),
        QStringLiteral("yymmdd"),
        QStringLiteral("mmddyy"),
        QStringLiteral("ddmmyy"),
        QStringLiteral("mmdd"),
        QStringLiteral("ddmm"),
        QStringLiteral("hhnnss"),
        QStringLiteral("hhnn"),
        QStringLiteral("yyyy-mm-dd hh:nn:ss"),
        QStringLiteral("yyyy-mm-dd"),
        QStringLiteral("hh:nn:ss"),
        QStringLiteral("hh:nn"),
        QStringLiteral("week"),
        QStringLiteral("y"),
        QStringLiteral("ma"),
        QStringLiteral("da"),
        QStringLiteral("da_34"),
        QStringLiteral("dayofweek"),
        QStringLiteral("dayofyear"),
        QStringLiteral("date_cnt_20170101_36"),
        QStringLiteral("yy"),
        QStringLiteral("hex_year"),
        QStringLiteral("hex_day"),
        QStringLiteral("m_AL"),
    };
    return Codes;
}

QList<TDateCodePickerRow> TDateCodes::PickerRows(const QDateTime& now, const QLocale& locale) {
    const QStringList descriptions = TGLang::Current().List(u"FmAddDateTime", {});
    QList<TDateCodePickerRow> rows;
    const QStringList& codes = PickerCodes();
    rows.reserve(codes.size());
    for (qsizetype i = 0; i < codes.size(); ++i)
        rows.append({codes[i], Evaluate(codes[i], now, locale), descriptions.value(i)});
    return rows;
}
