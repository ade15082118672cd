/*
 * Reads the first ~DG graphic download in a ZPL byte stream and expands its hex data into a
 * grayscale picture. Expand finds the header and parses the total and per-row byte counts, then
 * walks the data one character at a time. Repeat prefixes add to a pending count, and hex digits
 * build one row of digits, which PaintRow turns into dots. The last finished row is kept so that
 * ':' can repeat it. Any failure comes back through Failed as a null image with a message.
 */
#include "ZplGraphic.h"

#include <algorithm>

namespace {

// Callers tell failure by the non-empty Error; the image is null then.
TZplGraphic Failed(const QString& error) {
    return {QImage(), error};
}

// Gives -1 for anything that is not a hex digit, which Expand uses to reject stray characters.
int Nibble(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}

// Sets the dots of one row of hex digits black in the picture.
void PaintRow(QImage& image, int y, const QByteArray& row) {
    // Format_Grayscale8 gives one byte per dot, so digit i covers dots i*4 to i*4+3; e.g. 'A'
    // (1010) at i=1 blackens dots 4 and 6.
    uchar* line = image.scanLine(y);
    for (qsizetype i = 0; i < row.size(); ++i) {
        const int bits = Nibble(row[i]);
        for (int b = 0; b < 4; ++b)
            if (bits & (8 >> b))
                line[i * 4 + b] = 0;
    }
}

} // namespace

TZplGraphic TZplGraphic::Expand(const QByteArray& zpl) {
    // ~DG<name>,<total bytes>,<bytes per row>,<data>
    const qsizetype start = zpl.indexOf("~DG");
    if (start < 0)
        return Failed(QStringLiteral("the stream downloads no graphic (~DG)"));
    // Searching from start skips any commas that come before ~DG in the stream.
    const qsizetype c1 = zpl.indexOf(',', start);
    const qsizetype c2 = c1 < 0 ? -1 : zpl.indexOf(',', c1 + 1);
    const qsizetype c3 = c2 < 0 ? -1 : zpl.indexOf(',', c2 + 1);
    if (c3 < 0)
        return Failed(QStringLiteral("the ~DG header is incomplete"));
    bool totalOk = false, perRowOk = false;
    // Example: "~DGR:X.GRF,8,2," gives total 8 and perRow 2, so 4 rows, 16 dots wide, 4 hex digits
    // per row.
    const int total = zpl.mid(c1 + 1, c2 - c1 - 1).trimmed().toInt(&totalOk);
    const int perRow = zpl.mid(c2 + 1, c3 - c2 - 1).trimmed().toInt(&perRowOk);
    if (!totalOk || !perRowOk || perRow <= 0 || total <= 0 || total % perRow != 0)
        return Failed(QStringLiteral("the ~DG sizes %1 and %2 do not make rows")
                          .arg(QString::fromLatin1(zpl.mid(c1 + 1, c3 - c1 - 1))));
    const int rows = total / perRow;
    const qsizetype digitsPerRow = 2 * qsizetype(perRow);

    QImage image(perRow * 8, rows, QImage::Format_Grayscale8);
    image.fill(255);
    QByteArray row, previous;
    int count = 0;
    int y = 0;
    // Each finished row is painted and kept as previous, and y moves to the next row.
    const auto finishRow = [&] {
        PaintRow(image, y, row);
        previous = row;
        row.clear();
        ++y;
    };
    // Stops at the next command or once every row is filled, so data beyond the declared size is
    // ignored.
    for (qsizetype pos = c3 + 1; pos < zpl.size() && y < rows; ++pos) {
        const char c = zpl[pos];
        if (c == '^' || c == '~')
            break;
        if (c == '\r' || c == '\n' || c == ' ')
            continue;
        // Prefixes add up before a digit: "hJ" is 2*20 + 4 = 44 repeats of the next digit.
        if (c >= 'G' && c <= 'Y') {
            count += c - 'F';
        } else if (c >= 'g' && c <= 'z') {
            count += (c - 'f') * 20;
        } else if (c == ':') {
            // ':' is only accepted at the start of a row, and only after at least one row has been
            // finished.
            if (!row.isEmpty() || previous.isEmpty())
                return Failed(QStringLiteral("':' in row %1 repeats no whole row").arg(y));
            row = previous;
            finishRow();
        } else if (c == ',' || c == '!') {
            // '!' sets every remaining dot of the row.
            row.append(digitsPerRow - row.size(), c == ',' ? '0' : 'F');
            // The padding makes the row exactly digitsPerRow long; e.g. with 4 digits per row and
            // "F" so far, ',' appends "000".
            finishRow();
        } else if (Nibble(c) >= 0) {
            // Without a prefix a digit counts once; the count is reset so the next prefix starts
            // from zero.
            row.append(std::max(count, 1), c);
            count = 0;
            // A repeat can overshoot: 3 digits followed by "H0" make 5 digits where a row holds 4.
            if (row.size() > digitsPerRow)
                return Failed(QStringLiteral("row %1 runs past %2 bytes").arg(y).arg(perRow));
            if (row.size() == digitsPerRow)
                finishRow();
        } else {
            return Failed(QStringLiteral("unexpected '%1' in row %2").arg(QChar::fromLatin1(c)).arg(y));
        }
    }
    // Data cut short by the stream's end or by the next command leaves rows unfilled.
    if (y < rows)
        return Failed(QStringLiteral("the graphic ends after %1 of %2 rows").arg(y).arg(rows));
    return {image, QString()};
}
