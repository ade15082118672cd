#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

// The number format of each number cell of a legacy workbook, which
// libfreexl does not hand out: read from the workbook stream's formats,
// cell styles and number records. The stream must have passed TBiffCheck.
class TBiffFormats {
public:
    explicit TBiffFormats(const QByteArray& stream);

    // The format code of a number cell (0-based sheet, row and column);
    // empty for General or an unknown cell.
    QString Code(int sheet, int row, int column) const;

private:
    void ReadSheet(const QByteArray& stream, qsizetype offset);

    QHash<int, QString> FFormats;                 // format index -> code
    std::vector<int> FXfFormats;                  // cell style -> format index
    std::vector<QHash<quint32, quint16>> FCellXf; // per sheet: row << 16 | column -> cell style
};
