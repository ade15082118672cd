#pragma once

#include <QString>

// A-style column letters from a 0-based column number: A .. Z, then AA ..
// AZ, BA .. ZZ, AAA ...; -1 and below give an empty text.
QString SheetColumnLetters(int column);
