#pragma once

#include <QByteArray>
#include <QString>

// A look over a legacy workbook stream before libfreexl parses it: the
// records must fit the stream, and the strings of the records that the
// library converts must fit their records, which the library does not check
// itself. Also tells an encrypted workbook from a damaged one.
class TBiffCheck {
public:
    enum class TResult { Ok, Damaged, Encrypted };
    static TResult Check(const QByteArray& stream);
};
