/*
 * Helpers shared by the 1D encodings: a GS1 modulo 10 check digit, appending it when asked, left
 * zero padding, and turning width strings into module codes.
 */
#include "symbols/Encoding.h"

char TEncoding::Modulo10Digit(const QByteArray& digits) {
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const char c = digits[i];
        sum += (c >= '0' && c <= '9' ? c - '0' : 0) * weight;
        // Alternates the weight between 3 and 1. For example "12" sums 2*3 + 1*1 = 7, which gives
        // '3'.
        weight = 4 - weight;
    }
    return char('0' + (10 - sum % 10) % 10);
}

QByteArray TEncoding::DoCheckSumming(const QByteArray& text, TCheckSumMethod method) {
    if (method == TCheckSumMethod::csmNone)
        return text;
    return text + Modulo10Digit(text);
}

QByteArray TEncoding::SetLen(const QByteArray& text, int n) {
    if (text.size() >= n)
        return text;
    return QByteArray(n - text.size(), '0') + text;
}

QByteArray TEncoding::WidthsToModules(const QByteArray& widths) {
    QByteArray modules(widths.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < widths.size(); ++i)
        modules[i] = char(i % 2 == 0 ? widths[i] + 4 : widths[i] - 1);
    return modules;
}
