#pragma once

#include <QString>

// The text a spreadsheet shows for a number under a cell's number format:
// the common built-in formats and simple custom codes (decimals, thousands,
// percent, scientific, literal prefix and suffix, sections for negatives
// and zero). Any date or time format shows the date as "yyyy-MM-dd", with
// " hh:mm:ss" when the format has a time, or the time alone; so a column of
// dates reads the same whatever the workbook's locale wrote. Separators are
// always "." and ",".
class TCellFormat {
public:
    // The code of a built-in format id; empty for an unknown id.
    static QString BuiltInCode(int id);
    static QString Display(double value, const QString& code, bool date1904 = false);
    // The "General" text: 15 significant digits, integers without ".0".
    static QString General(double value);
    // A serial day number as a date and/or time text.
    static QString SerialDate(double serial, bool date1904, bool withDate, bool withTime);
};
