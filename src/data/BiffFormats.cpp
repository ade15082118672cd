/*
 * Gathers, in one pass over the workbook globals, the format codes, the format index of each cell
 * style and the stream offset of each sheet. It then reads each sheet's number-bearing records to
 * map every cell to its style. Code chains these three maps: cell to style, style to format index,
 * and format index to code.
 */
#include "data/BiffFormats.h"
#include "data/CellFormat.h"

#include <QtEndian>

namespace {

quint16 U16(const char* at) {
    return qFromLittleEndian<quint16>(at);
}

// A string with a 2-byte count and a flags byte, checked to fit.
QString UnicodeString(const char* data, int size, int offset) {
    if (offset + 3 > size)
        return {};
    const int count = U16(data + offset);
    const bool wide = data[offset + 2] & 0x01;
    const int start = offset + 3;
    // Instead of failing, this reads only as many characters as the record still holds: a count of
    // 10 wide characters with 7 bytes left gives 3.
    const int available = (size - start) / (wide ? 2 : 1);
    const int n = std::min(count, std::max(available, 0));
    if (!wide)
        return QString::fromLatin1(data + start, n);
    QString text(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        text[i] = QChar(U16(data + start + 2 * i));
    return text;
}

template <typename Visit> void Records(const QByteArray& stream, qsizetype from, Visit visit) {
    for (qsizetype at = from; at >= 0 && at + 4 <= stream.size();) {
        const quint16 type = U16(stream.constData() + at);
        const int size = U16(stream.constData() + at + 2);
        if (at + 4 + size > stream.size())
            return;
        if (!visit(type, stream.constData() + at + 4, size))
            return;
        at += 4 + size;
    }
}

constexpr quint16 KEof = 0x000A;

} // namespace

TBiffFormats::TBiffFormats(const QByteArray& stream) {
    std::vector<qsizetype> sheets;
    Records(stream, 0, [&](quint16 type, const char* data, int size) {
        if (type == 0x041E && size >= 2) // FORMAT
            FFormats.insert(U16(data), UnicodeString(data, size, 2));
        else if (type == 0x00E0 && size >= 4) // XF
            FXfFormats.push_back(U16(data + 2));
        else if (type == 0x0085 && size >= 4) // BOUNDSHEET
            sheets.push_back(qFromLittleEndian<quint32>(data));
        // The globals end at the first EOF. Sheets are read afterwards in BOUNDSHEET order, so
        // FCellXf[n] belongs to the nth sheet.
        return type != KEof;
    });
    for (qsizetype offset : sheets)
        ReadSheet(stream, offset);
}

void TBiffFormats::ReadSheet(const QByteArray& stream, qsizetype offset) {
    // The map is added before the BOF test, so the sheet numbering stays aligned even when a sheet
    // offset points at the wrong record.
    QHash<quint32, quint16>& cells = FCellXf.emplace_back();
    bool first = true;
    Records(stream, offset, [&](quint16 type, const char* data, int size) {
        if (first) {
            first = false;
            return (type & 0xFF) == 0x09; // the sheet starts with its BOF
        }
        const auto note = [&](int row, int column, quint16 xf) {
            // The row goes in the high 16 bits and the column in the low 16 bits: row 3, column 2
            // is key 0x30002.
            cells.insert(quint32(row) << 16 | quint32(column), xf);
        };
        switch (type) {
        case 0x0203: // NUMBER
        case 0x027E: // RK
        case 0x0006: // FORMULA
            if (size >= 6)
                note(U16(data), U16(data + 2), U16(data + 4));
            break;
        case 0x00BD: // MULRK: row, first column, (style, value) pairs, last column
            if (size >= 6)
                for (int i = 0; 4 + 6 * i + 6 <= size - 2; ++i)
                    note(U16(data), U16(data + 2) + i, U16(data + 4 + 6 * i));
            break;
        default:
            break;
        }
        return type != KEof;
    });
}

QString TBiffFormats::Code(int sheet, int row, int column) const {
    if (sheet < 0 || std::size_t(sheet) >= FCellXf.size())
        return {};
    const auto cell = FCellXf[std::size_t(sheet)].constFind(quint32(row) << 16 | quint32(column));
    if (cell == FCellXf[std::size_t(sheet)].constEnd() || *cell >= FXfFormats.size())
        return {};
    const int format = FXfFormats[*cell];
    // A format index the workbook did not define falls back to the built-in table, and a General
    // code reads as empty.
    const QString code =
        FFormats.contains(format) ? FFormats.value(format) : TCellFormat::BuiltInCode(format);
    return code.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0 ? QString() : code;
}
