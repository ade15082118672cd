/*
 * Turns a spreadsheet number and its format code into the text a spreadsheet would show. Display
 * splits the code into its ;-separated sections, picks the one for negative, zero or other values,
 * and Parse reduces that section to a TSection. A TSection holds the kind of value asked for, the
 * digit counts, and the literal text before and after the number. The value is then written by
 * SerialDate for dates and times, by General for General, fraction and text sections, or by Fixed
 * or Scientific, with Display adding padding, grouping and the sign.
 */
#include "data/CellFormat.h"

#include <QDate>
#include <cmath>

namespace {

// What one section of a format code asks for, once literals are set apart.
struct TSection {
    bool Date = false;
    bool Time = false;
    bool General = false;
    bool Percent = false;
    bool Thousands = false;
    bool Scientific = false;
    bool Fraction = false;
    bool Text = false;
    bool Minus = false;       // the section writes its own sign
    bool LiteralOnly = false; // text alone, no number shown
    // Decimals counts every placeholder after the point, while MinInteger counts only the 0s
    // before it. ExponentDigits is replaced by the count of 0 or # after E+ or E-.
    int Decimals = 0;
    int MinInteger = 0;
    int ExponentDigits = 2;
    QString Prefix;
    QString Suffix;
};

// Quoted text and backslash escapes are kept whole, marks included, so a ; inside them does not
// split. Example: 0;(0);"-" gives three sections, and an empty code gives one empty section.
QStringList SplitSections(const QString& code) {
    QStringList sections;
    QString current;
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'\\' && i + 1 < code.size()) {
            current += c;
            current += code[++i];
            continue;
        } else if (!quoted && c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

TSection Parse(const QString& code) {
    TSection s;
    if (code.trimmed().isEmpty() || code.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0) {
        s.General = true;
        return s;
    }
    bool core = false;    // inside the number's placeholders
    bool coreEnd = false; // placeholders seen and left
    bool afterPoint = false;
    QChar lastDatePart;
    // Literals land in Prefix until the first digit placeholder and in Suffix after it. Example:
    // $#,##0.00 USD gives Prefix "$", MinInteger 1, Decimals 2, Thousands, and Suffix " USD".
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        QString literal;
        if (c == u'"') {
            const int end = code.indexOf(u'"', i + 1);
            literal = code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1);
            i = end < 0 ? code.size() : end;
        } else if (c == u'\\' && i + 1 < code.size()) {
            literal = code[++i];
        } else if ((c == u'_' || c == u'*') && i + 1 < code.size()) {
            ++i; // padding and fill characters take no room in a text
            continue;
        } else if (c == u'[') {
            // A bracket other than a currency leads to Time only when it contains h, s or m, as in
            // [h] or [mm]; otherwise nothing in it is shown.
            const int end = code.indexOf(u']', i);
            const QString inside = code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1);
            i = end < 0 ? code.size() : end;
            if (inside.startsWith(u'$')) // currency: [$€-407] shows €
                literal = inside.mid(1).section(u'-', 0, 0);
            else if (inside.contains(u'h', Qt::CaseInsensitive) ||
                     inside.contains(u's', Qt::CaseInsensitive) ||
                     inside.contains(u'm', Qt::CaseInsensitive)) {
                s.Time = true;
                lastDatePart = u'h';
            }
            if (literal.isEmpty())
                continue;
        } else {
            const QChar l = c.toLower();
            if (code.mid(i, 7).compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0) {
                s.General = true;
                core = coreEnd = true;
                i += 6;
                continue;
            }
            if (!core && code.mid(i, 5).compare(QStringLiteral("AM/PM"), Qt::CaseInsensitive) == 0) {
                i += 4;
                continue;
            }
            if (!core && code.mid(i, 3).compare(QStringLiteral("A/P"), Qt::CaseInsensitive) == 0) {
                i += 2;
                continue;
            }
            if (!core && (l == u'h' || l == u's')) {
                s.Time = true;
                lastDatePart = l;
                continue;
            }
            if (!core && l == u'm') {
                // Minutes after hours or before seconds, else months.
                int k = i;
                while (k < code.size() && code[k].toLower() == u'm')
                    ++k;
                int j = k;
                while (j < code.size() && !code[j].isLetter())
                    ++j;
                // h:mm reads as minutes because the last part was an hour, and mm:ss because the
                // next letter is s. In dd/mm/yy the last part is d and the next letter y, so mm
                // means months.
                const bool minutes = lastDatePart == u'h' || (j < code.size() && code[j].toLower() == u's');
                (minutes ? s.Time : s.Date) = true;
                lastDatePart = l;
                i = k - 1;
                continue;
            }
            if (!core && (l == u'y' || l == u'd' || l == u'e' || l == u'b')) {
                s.Date = true;
                lastDatePart = l;
                continue;
            }
            if ((s.Date || s.Time) && (c == u'0' || c == u'.'))
                continue; // fractions of a second
            if (c == u'@') {
                s.Text = true;
                continue;
            }
            // Only the first run of placeholders counts; a 0 after the number part has ended falls
            // through to the literal text.
            if ((c == u'0' || c == u'#' || c == u'?') && !coreEnd) {
                core = true;
                if (afterPoint && !s.Scientific)
                    ++s.Decimals;
                else if (!afterPoint && c == u'0')
                    ++s.MinInteger;
                continue;
            }
            if (core && !coreEnd && c == u'.') {
                afterPoint = true;
                continue;
            }
            if (core && !coreEnd && c == u',') {
                s.Thousands = true;
                continue;
            }
            // In 0.00E+00 the point gives two decimals and the two zeros after E+ set
            // ExponentDigits to 2; the number part then ends.
            if (core && !coreEnd && l == u'e' && i + 1 < code.size() &&
                (code[i + 1] == u'+' || code[i + 1] == u'-')) {
                s.Scientific = true;
                ++i;
                s.ExponentDigits = 0;
                while (i + 1 < code.size() && (code[i + 1] == u'0' || code[i + 1] == u'#')) {
                    ++s.ExponentDigits;
                    ++i;
                }
                coreEnd = true;
                continue;
            }
            if (core && c == u'/') {
                s.Fraction = true;
                continue;
            }
            // % is flagged and also kept as literal text, so 0% gives Suffix "%".
            if (c == u'%')
                s.Percent = true;
            if (c == u'-' && !core)
                s.Minus = true;
            if (core)
                coreEnd = true;
            literal = c;
        }
        (core || coreEnd ? s.Suffix : s.Prefix) += literal;
    }
    // A section without placeholders or date parts shows only its literals, unless it holds @,
    // which shows the value in General form. Example: the section "-" gives LiteralOnly with
    // Prefix "-".
    if (!core && !s.Date && !s.Time)
        (s.Text ? s.General : s.LiteralOnly) = true;
    return s;
}

// The 15 significant digits a spreadsheet keeps, rounded half away from
// zero to the given decimals, as plain digits with a point.
QString Fixed(double magnitude, int decimals) {
    if (magnitude == 0)
        return decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0");
    // Printing 14 decimals in e-form gives 15 significant digits, so rounding works on the digits
    // a spreadsheet keeps. The double 2.675 lies just below 2.675, yet it prints as
    // 2.67500000000000e+00 and rounds to 2.68.
    const QString e = QString::number(magnitude, 'e', 14); // d.dddddddddddddde+XX
    QString digits = e.left(1) + e.mid(2, 14);
    int exponent = e.mid(e.indexOf(u'e') + 1).toInt();
    // Keep exponent + 1 + decimals digits.
    int keep = exponent + 1 + decimals;
    // A keep below zero means the whole value lies past the last decimal shown: 0.0004 with two
    // decimals has exponent -4 and keep -1, giving 0.00.
    if (keep < 0)
        return Fixed(0, decimals);
    if (keep < digits.size()) {
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        // A carry through nines adds a leading 1 and moves the point: 9.996 with two decimals
        // rounds 999 up to 1000 with exponent 1, giving 10.00.
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == u'9')
                digits[i--] = u'0';
            if (i >= 0)
                digits[i] = QChar(digits[i].unicode() + 1);
            else {
                digits.prepend(u'1');
                ++exponent;
                ++keep;
            }
        }
    }
    // A keep of 0 with no round-up leaves no digits, so 0.004 with two decimals gives 0.00. By
    // contrast, 0.006 carries to a digit 1 at exponent -2 and gives 0.01.
    if (digits.isEmpty())
        return Fixed(0, decimals);
    while (digits.size() < keep)
        digits += u'0';
    QString whole, fraction;
    if (exponent >= 0) {
        whole = digits.left(exponent + 1);
        fraction = digits.mid(exponent + 1);
    } else {
        whole = QStringLiteral("0");
        fraction = QString(-exponent - 1, u'0') + digits;
    }
    fraction = fraction.left(decimals);
    while (fraction.size() < decimals)
        fraction += u'0';
    return decimals > 0 ? whole + u'.' + fraction : whole;
}

QString WithThousands(QString number) {
    const int point = number.indexOf(u'.');
    // Commas go in every three digits counting left from the point, never before the first digit:
    // 1234567.89 becomes 1,234,567.89. The input carries no sign.
    for (int i = (point < 0 ? number.size() : point) - 3; i > 0; i -= 3)
        number.insert(i, u',');
    return number;
}

QString Scientific(double magnitude, int decimals, int exponentDigits) {
    QString e = QString::number(magnitude, 'e', decimals);
    const int at = e.indexOf(u'e');
    const QChar sign = e[at + 1];
    QString exponent = e.mid(at + 2);
    // The exponent loses leading zeros down to ExponentDigits, keeping at least one digit, and is
    // then padded up. 12345 with two decimals prints 1.23e+04, which gives 1.23E+04 for two
    // exponent digits and 1.23E+4 for one.
    while (exponent.size() > std::max(exponentDigits, 1) && exponent.startsWith(u'0'))
        exponent.remove(0, 1);
    while (exponent.size() < exponentDigits)
        exponent.prepend(u'0');
    return e.left(at) + u'E' + sign + exponent;
}

} // namespace

// An id with no entry gives an empty code, which Parse treats as General.
QString TCellFormat::BuiltInCode(int id) {
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 12:
        return QStringLiteral("# ?/?");
    case 13:
        return QStringLiteral("# ?\?/??");
    case 14:
        return QStringLiteral("mm-dd-yy");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("m/d/yy h:mm");
    case 37:
        return QStringLiteral("#,##0 ;(#,##0)");
    case 38:
        return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39:
        return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mmss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        break;
    }
    // The East Asian built-ins are dates (year-month-day forms) and times.
    if ((id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return QStringLiteral("yyyy-mm-dd");
    if (id == 32 || id == 33)
        return QStringLiteral("h:mm:ss");
    return {};
}

QString TCellFormat::General(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    const double magnitude = std::fabs(value);
    QString text;
    // Outside 1e-5 to 1e15 the number is written in E form, with the mantissa's trailing zeros and
    // point dropped and the exponent kept at two or more digits: 0.000001 gives 1E-06.
    if (magnitude != 0 && (magnitude >= 1e15 || magnitude < 1e-5)) {
        text = QString::number(magnitude, 'E', 14);
        const int at = text.indexOf(u'E');
        QString mantissa = text.left(at);
        while (mantissa.endsWith(u'0'))
            mantissa.chop(1);
        if (mantissa.endsWith(u'.'))
            mantissa.chop(1);
        QString exponent = text.mid(at + 2);
        while (exponent.size() > 2 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        text = mantissa + u'E' + text[at + 1] + exponent;
    } else {
        text = Fixed(magnitude, 15);
        if (text.contains(u'.')) {
            // 15 significant digits: drop what lies past them, then zeros.
            const QString e = QString::number(magnitude, 'e', 14);
            const int exponent = e.mid(e.indexOf(u'e') + 1).toInt();
            // The decimals are chosen so the whole and fraction digits together make 15
            // significant digits, and then trailing zeros go. Example: 0.1 + 0.2 has exponent -1,
            // gets 15 decimals and ends as 0.3; 123.456 gets 12 and ends as 123.456.
            text = Fixed(magnitude, std::max(0, 14 - exponent));
            while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
                text.chop(1);
        }
    }
    if (value < 0 && text != QStringLiteral("0"))
        text.prepend(u'-');
    return text;
}

QString TCellFormat::SerialDate(double serial, bool date1904, bool withDate, bool withTime) {
    // Rounding to whole seconds comes before the split into days, so a time that rounds up to
    // midnight moves to the next day: 0.999999999 gives day 1 at 00:00:00.
    qint64 seconds = qint64(std::llround(serial * 86400.0));
    qint64 day = seconds / 86400;
    seconds %= 86400;
    QString date;
    // The 1900 system counts from 31 December 1899 below day 60 and from 30 December above it,
    // which absorbs the counted 29 February: 59 is 1900-02-28 and 61 is 1900-03-01.
    if (date1904)
        date = QDate(1904, 1, 1).addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
    else if (day == 60) // the 29th of February 1900 that the 1900 system counts
        date = QStringLiteral("1900-02-29");
    else if (day == 0)
        date = QStringLiteral("1900-01-00");
    else
        date = QDate(1899, 12, day < 60 ? 31 : 30).addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
    // Hours run from 00 to 23 whatever AM/PM the code asks for: 0.75 gives 18:00:00.
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(seconds / 3600, 2, 10, QChar(u'0'))
                             .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
                             .arg(seconds % 60, 2, 10, QChar(u'0'));
    if (withDate && withTime)
        return date + u' ' + time;
    return withDate ? date : time;
}

QString TCellFormat::Display(double value, const QString& code, bool date1904) {
    const QStringList sections = SplitSections(code);
    int index = 0;
    // Negative values use the second section and zero uses the third when these exist and are
    // non-empty; otherwise the first is used. With 0;(0);"-", -5 shows (5) and 0 shows -.
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        index = 1;
    else if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        index = 2;
    // SplitSections returns at least one section, so sections[index] exists even for an empty
    // code.
    const TSection s = Parse(sections[index]);
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (s.Date || s.Time) {
        // Dates before the epoch and far past year 9999 are not dates.
        if (value < 0 || value > 2958465.9999)
            return General(value);
        return SerialDate(value, date1904, s.Date, s.Time);
    }
    if (s.LiteralOnly)
        return s.Prefix;
    if (s.General || s.Fraction || s.Text)
        return s.Prefix + General(index > 0 ? std::fabs(value) : value) + s.Suffix;
    double magnitude = std::fabs(value);
    if (s.Percent)
        magnitude *= 100;
    QString number =
        s.Scientific ? Scientific(magnitude, s.Decimals, s.ExponentDigits) : Fixed(magnitude, s.Decimals);
    if (!s.Scientific) {
        const int whole = number.contains(u'.') ? int(number.indexOf(u'.')) : int(number.size());
        // The whole digits are padded with zeros up to MinInteger, so 000 shows 5 as 005.
        if (whole < s.MinInteger)
            number.prepend(QString(s.MinInteger - whole, u'0'));
    }
    if (s.Thousands && !s.Scientific)
        number = WithThousands(number);
    // A negative number keeps its sign unless its own section shows it.
    const bool zero = number.count(u'0') + number.count(u'.') + number.count(u',') == number.size();
    const QString sign = (value < 0 && index == 0 && !zero) ? QStringLiteral("-") : QString();
    return sign + s.Prefix + number + s.Suffix;
}
