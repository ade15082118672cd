#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TLabelBatchGenNoRepeat;
class TLabelPrint;

// What one batch came to: the message to show when it did not finish (with
// its title), and how many rows it wrote before that.
struct TBatchResult {
    bool Ok = true;
    QString Title;
    QString Message;
    int Written = 0;
};

// The batch generator of non-repeating codes: prefixes, optional date parts
// and a counter in a chosen number base, written into a column of the
// label's active data table. The settings keep the next counter value, so
// the next batch continues the numbering.
class TBatchGenerator {
public:
    // The number of date formats (the last one is the ISO week).
    static constexpr int DateFormatCount = 9;
    // Today's (or date's) part in date format fmt: "yyyymmdd", "mmddyyyy",
    // "ddmmyyyy", "yymmdd", "mmddyy", "ddmmyy", "mmdd", "ddmm", or the ISO
    // 8601 week of the year as two digits; an unknown format gives "yyyymmdd".
    static QString DatePart(int fmt, const QDate& date);
    // The digits of the settings' base; for the custom base the distinct
    // characters of CharsUsed in ascending code order.
    static QString Alphabet(const TLabelBatchGenNoRepeat& settings);
    // Tests the settings in the window's order and returns the first
    // complaint, empty when they are fit. For the custom base it also writes
    // the normalised alphabet back into CharsUsed, as the window shows it.
    static QString Validate(TLabelBatchGenNoRepeat& settings);
    // The codes of one batch without writing them, and the counter value
    // after the last one. Empty with a message when the counter would leave
    // its range (a negative step below zero) or a value is not in the base.
    static QStringList Codes(const TLabelBatchGenNoRepeat& settings, QString& next, QString& message);
    // Validates, writes one row per code into the active data table (column
    // field1 + FieldIndex) and stores the next counter value in ValueFirst.
    // Rows written before a failing one stay.
    static TBatchResult Generate(TLabelPrint& label);
};
