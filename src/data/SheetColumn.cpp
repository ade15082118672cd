#include "data/SheetColumn.h"

// Bijective base 26: for columns below 702 this is the two-letter rule
// (first letter n div 26 - 1, second n mod 26); wider sheets go on to
// three letters as spreadsheets do instead of running off the alphabet.
QString SheetColumnLetters(int column) {
    QString letters;
    for (int n = column; n >= 0; n = n / 26 - 1)
        letters.prepend(QChar(u'A' + n % 26));
    return letters;
}
