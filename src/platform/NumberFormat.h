#pragma once

#include "platform/Fixed4.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

// Number texts as the files of the system hold them. Integers are plain
// decimal; everything with a fraction uses the decimal separator of the
// process, taken from the user's regional settings at start. No digit
// grouping is ever written, and a text with the other separator does not parse.
class TNumberFormat {
public:
    // The separator in force for the process; '.' until SetDecimalSeparator.
    static QChar DecimalSeparator();
    static void SetDecimalSeparator(QChar sep);
    // The separator of the user's regional settings.
    static QChar SystemDecimalSeparator();

    static std::optional<int64_t> ParseInteger(QStringView text);
    static std::optional<int32_t> ParseInt32(QStringView text);
    static QString FormatInteger(int64_t value) { return QString::number(value); }

    // Millimetres: the exact decimal value rounded to four fractional digits
    // (ties to even).
    static std::optional<Fixed4> ParseFixed4(QStringView text, QChar sep = DecimalSeparator());
    // The shortest form with at most four fractional digits and no exponent.
    static QString FormatFixed4(Fixed4 value, QChar sep = DecimalSeparator());

    static std::optional<double> ParseReal(QStringView text, QChar sep = DecimalSeparator());

    // Files are written with a decimal point whatever the regional settings
    // say, and read with either separator: a station with a decimal comma
    // may have written them before.
    static constexpr QChar FileSeparator = u'.';
    static std::optional<Fixed4> ParseFixed4Either(QStringView text);
    static std::optional<double> ParseRealEither(QStringView text);
    // Fixed notation with 16 fractional digits.
    static QString FormatRealFixed16(double value, QChar sep = DecimalSeparator());
    // The shortest general form with up to 15 significant digits.
    static QString FormatRealGeneral15(double value, QChar sep = DecimalSeparator());
};

// Switches the process's decimal separator for the life of the guard.
class TDecimalSeparatorGuard {
public:
    explicit TDecimalSeparatorGuard(QChar sep) : FOld(TNumberFormat::DecimalSeparator()) {
        TNumberFormat::SetDecimalSeparator(sep);
    }
    ~TDecimalSeparatorGuard() { TNumberFormat::SetDecimalSeparator(FOld); }
    TDecimalSeparatorGuard(const TDecimalSeparatorGuard&) = delete;
    TDecimalSeparatorGuard& operator=(const TDecimalSeparatorGuard&) = delete;

private:
    QChar FOld;
};
