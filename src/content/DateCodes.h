#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

// One row of the date-code picker: the code, its value at the moment the
// list is built and the description from the UI text table.
struct TDateCodePickerRow {
    QString Code;
    QString Value;
    QString Description;
};

// One row of the system-variable picker: the variable's name and caption.
struct TSysVarPickerRow {
    QString Name;
    QString Caption;
};

// The values of date-code tokens ([#@code@#]) and the data of the two pickers
// that insert date codes and system variables into texts.
//
// Eleven special codes are compared exactly (case-sensitive): "week", "y",
// "ma", "m_AL", "da", "da_34", "dayofweek", "dayofyear",
// "date_cnt_20170101_36", "hex_year" and "hex_day". Every other code is a
// date-time pattern, formatted by FormatPattern (our own formatter; Qt's
// format letters mean other things, so QDateTime::toString is never used).
//
// Pattern rules, as implemented:
// - Letters are matched case-insensitively ("YYYY" = "yyyy", "HH" = "hh").
//   A run of one letter (in any mix of cases) is one specifier.
// - y: one or two give the two-digit year, three or more the four-digit year.
// - m: m / mm month without / with a leading zero; mmm abbreviated, mmmm (or
//   more) full month name of the locale. Directly after an hour specifier
//   (no other letter in between; separators, spaces and quoted text do not
//   count) the run means minutes instead.
// - d: d / dd day without / with a leading zero; ddd abbreviated, dddd (or
//   more) full weekday name.
// - h: hour, h without and hh (or more) with a leading zero; 0 to 23, or 1 to
//   12 when the pattern holds an "am/pm" or "a/p" specifier anywhere outside
//   quotation marks.
// - n / nn minute, s / ss second (three or more letters act as two).
// - z milliseconds without padding, zz at least two digits, zzz (or more)
//   three digits.
// - "am/pm" gives "am" or "pm", "a/p" gives "a" or "p", each in the letter
//   case written in the pattern ("AM/PM" gives "PM"); an "a" that starts
//   neither is copied.
// - "/" and ":" give the locale's date and time separators ("/" and ":" for
//   the C locale).
// - Text between single or double quotation marks is copied without the
//   marks; an unclosed quotation runs to the end of the pattern.
// - Everything else (other letters included) is copied.
class TDateCodes {
public:
    // The value of a date code at the moment now. An invalid moment gives the
    // empty text.
    static QString Evaluate(const QString& code, const QDateTime& now, const QLocale& locale);
    // The pattern formatter alone (no special codes).
    static QString FormatPattern(QStringView pattern, const QDateTime& now, const QLocale& locale);

    // The locale's one-character separators as the formatter uses them.
    static QString DateSeparator(const QLocale& locale);
    static QString TimeSeparator(const QLocale& locale);

    // The whole days from 1 January 2017 to the date of now, as three base-36
    // digits. Dates before 1 January 2017 give "000"; from day 46656 (36^3,
    // in the year 2144) on the value stays "ZZZ".
    static QString DateCount2017(const QDate& date);

    // The 26 codes of the date-code picker, in their order.
    static const QStringList& PickerCodes();
    // The picker's rows at the moment now: code, value and the description,
    // the n-th "Item" child of the UI text section "FmAddDateTime" for the
    // n-th row (empty when missing or when no application is running).
    static QList<TDateCodePickerRow> PickerRows(const QDateTime& now, const QLocale& locale);

    // The system-variable picker's rows in order ("RepeatIdx" is not
    // offered), with the built-in captions replaced one by one by the "Item"
    // children of the UI text section "FmAddSysVar" when present (defined
    // beside the system variables in SysVarOps.cpp).
    static QList<TSysVarPickerRow> SysVarPickerRows();
};
