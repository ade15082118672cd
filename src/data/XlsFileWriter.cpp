/*
 * Writes a TWorkbookWriter as a legacy binary workbook. It is one stream of records, each a 2-byte
 * type, a 2-byte payload length and the payload, stored in a compound document under the name
 * Workbook. Globals emits the workbook-wide records: fonts, cell styles and one KBoundSheet per
 * sheet holding that sheet's offset in the stream. Sheet emits one sheet's widths, dimensions,
 * cells and window record. Write checks the limits, lays out the globals once with zero offsets to
 * learn their size, fills in the real offsets and writes the result through QSaveFile.
 */
#include "data/XlsFileWriter.h"
#include "data/CompoundFile.h"
#include "data/WorkbookWriter.h"
#include "platform/KelvoraError.h"

#include <QSaveFile>
#include <QtEndian>
#include <cmath>

namespace {

[[noreturn]] void Fail(const QString& path, const QString& why) {
    throw EKelvoraError(QStringLiteral("Cannot write the workbook %1: %2").arg(path, why), TErrorKind::File,
                        QStringLiteral("EWorkbookError"));
}

// Record payloads, little-endian as the format wants.
class TRecord {
public:
    TRecord& U8(int value) {
        FBytes.append(char(value));
        return *this;
    }
    TRecord& U16(int value) {
        char bytes[2];
        qToLittleEndian(quint16(value), bytes);
        FBytes.append(bytes, 2);
        return *this;
    }
    TRecord& U32(quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        FBytes.append(bytes, 4);
        return *this;
    }
    // The characters of a string after its length: one byte each when all
    // fit in Latin-1, else UTF-16.
    TRecord& Chars(const QString& text) {
        // One character at or above U+0100 switches the whole string to two bytes per character.
        // "Arial" gets flag 0 and 5 bytes after it, while "Aé€" gets flag 1 and 6 bytes, since €
        // is past Latin-1.
        bool narrow = true;
        for (QChar c : text)
            narrow = narrow && c.unicode() < 0x100;
        U8(narrow ? 0 : 1);
        for (QChar c : text)
            narrow ? U8(c.unicode()) : U16(c.unicode());
        return *this;
    }
    // The type and the payload size go out as 16-bit little-endian, so a payload must stay within
    // 65535 bytes for its length to be right.
    void AppendTo(QByteArray& stream, int type) const {
        char head[4];
        qToLittleEndian(quint16(type), head);
        qToLittleEndian(quint16(FBytes.size()), head + 2);
        stream.append(head, 4);
        stream.append(FBytes);
    }

private:
    QByteArray FBytes;
};

enum : int {
    KBof = 0x0809,
    KEof = 0x000A,
    KCodePage = 0x0042,
    KWindow1 = 0x003D,
    KDateMode = 0x0022,
    KFont = 0x0031,
    KXf = 0x00E0,
    KStyle = 0x0293,
    KBoundSheet = 0x0085,
    KColInfo = 0x007D,
    KDimensions = 0x0200,
    KLabel = 0x0204,
    KBlank = 0x0201,
    KWindow2 = 0x023E,
};

// The default cell style and the bold one; 0 to 14 are the style records
// every workbook carries.
constexpr int KNormalXf = 15;
constexpr int KBoldXf = 16;

// Only the kind differs between callers: Globals passes 0x0005 and Sheet 0x0010, and every other
// field is fixed.
void Bof(QByteArray& stream, int kind) {
    TRecord().U16(0x0600).U16(kind).U16(0x0DBB).U16(0x07CC).U32(0).U32(6).AppendTo(stream, KBof);
}

void Font(QByteArray& stream, bool bold) {
    const QString name = QStringLiteral("Arial");
    TRecord r;
    r.U16(200).U16(0).U16(0x7FFF).U16(bold ? 700 : 400).U16(0).U8(0).U8(0).U8(0).U8(0);
    // The length written before the characters counts characters, not bytes, as in the cell
    // records.
    r.U8(name.size()).Chars(name).AppendTo(stream, KFont);
}

// The font argument is a font record's index, style picks one of two fixed values for the third
// field, and usedAttributes goes out as one byte.
void Xf(QByteArray& stream, int font, bool style, int usedAttributes) {
    TRecord r;
    r.U16(font).U16(0).U16(style ? 0xFFF5 : 0x0001).U8(0x20).U8(0).U8(0).U8(usedAttributes);
    r.U32(0).U32(0).U16(0x20C0).AppendTo(stream, KXf);
}

QByteArray Globals(const TWorkbookWriter& workbook, const std::vector<quint32>& sheetOffsets) {
    QByteArray stream;
    Bof(stream, 0x0005);
    TRecord().U16(1200).AppendTo(stream, KCodePage); // texts are Unicode
    TRecord().U16(0).U16(0).U16(0x4000).U16(0x2000).U16(0x0038).U16(0).U16(0).U16(1).U16(0x0258).AppendTo(
        stream, KWindow1);
    TRecord().U16(0).AppendTo(stream, KDateMode);
    // Font index 4 is never used by readers; the bold font is the fifth
    // record and so index 5.
    for (int i = 0; i < 4; ++i)
        Font(stream, false);
    Font(stream, true);
    // Fifteen style records take indexes 0 to 14. The normal cell style follows at 15, then the
    // bold one at 16 using font index 5, matching KNormalXf and KBoldXf.
    for (int i = 0; i < KNormalXf; ++i)
        Xf(stream, 0, true, i == 0 ? 0x00 : 0xF4);
    Xf(stream, 0, false, 0x00);
    Xf(stream, 5, false, 0x08);
    TRecord().U16(0x8000).U8(0).U8(0xFF).AppendTo(stream, KStyle);
    // Each offset must be the position of that sheet's KBof in the full stream. The names are the
    // same in both passes, so these records keep their sizes.
    for (std::size_t i = 0; i < workbook.Sheets().size(); ++i) {
        const QString& name = workbook.Sheets()[i].Name;
        TRecord().U32(sheetOffsets[i]).U8(0).U8(0).U8(name.size()).Chars(name).AppendTo(stream, KBoundSheet);
    }
    TRecord().AppendTo(stream, KEof);
    return stream;
}

void Sheet(QByteArray& stream, const TWorkbookWriter::TSheetContent& sheet, bool first) {
    Bof(stream, 0x0010);
    // Widths for columns past the legacy limit are dropped. A width is written in 1/256 of a
    // character and capped at 65535, so 20 characters becomes 5120.
    for (const auto& [column, width] : sheet.Widths)
        if (column < TXlsFileWriter::KMaxColumns)
            TRecord()
                .U16(column)
                .U16(column)
                .U16(int(std::min(65535.0, std::round(width * 256))))
                .U16(KNormalXf)
                .U16(0)
                .U16(0)
                .AppendTo(stream, KColInfo);
    // The dimensions run from row 0 to one past the last row, and from column 0 to one past the
    // rightmost column. Rows is counted from row 0 even when early rows are empty, and an empty
    // sheet writes zeros.
    const bool empty = sheet.Rows.empty();
    TRecord()
        .U32(0)
        .U32(empty ? 0 : quint32(sheet.Rows.size()))
        .U16(0)
        .U16(empty ? 0 : sheet.ColumnCount)
        .U16(0)
        .AppendTo(stream, KDimensions);
    for (std::size_t row = 0; row < sheet.Rows.size(); ++row)
        for (const TWorkbookWriter::TCellText& cell : sheet.Rows[row]) {
            // Text longer than KMaxCellText loses its tail rather than failing the save.
            const QString text = cell.Text.left(TXlsFileWriter::KMaxCellText);
            // An empty text is no text: a blank cell keeps only its style.
            if (text.isEmpty()) {
                // An empty cell that is not bold writes no record at all.
                if (cell.Bold)
                    TRecord().U16(int(row)).U16(cell.Column).U16(KBoldXf).AppendTo(stream, KBlank);
                continue;
            }
            TRecord r;
            r.U16(int(row))
                .U16(cell.Column)
                .U16(cell.Bold ? KBoldXf : KNormalXf)
                .U16(text.size())
                .Chars(text);
            r.AppendTo(stream, KLabel);
        }
    // The first sheet and the others differ only in the first window field.
    TRecord()
        .U16(first ? 0x06B6 : 0x00B6)
        .U16(0)
        .U16(0)
        .U32(64)
        .U16(0)
        .U16(0)
        .U32(0)
        .AppendTo(stream, KWindow2);
    TRecord().AppendTo(stream, KEof);
}

} // namespace

void TXlsFileWriter::Write(const TWorkbookWriter& workbook, const QString& path) {
    // Every sheet is checked against the limits before anything is built, so a sheet that is too
    // large fails without touching the file.
    if (workbook.Sheets().empty())
        Fail(path, QStringLiteral("the workbook has no sheet"));
    for (const auto& sheet : workbook.Sheets())
        if (int(sheet.Rows.size()) > KMaxRows || sheet.ColumnCount > KMaxColumns)
            Fail(path, QStringLiteral("the sheet %1 has more than %2 rows or %3 columns, more than an .xls "
                                      "workbook holds; save it as .xlsx")
                           .arg(sheet.Name)
                           .arg(KMaxRows)
                           .arg(KMaxColumns));
    // The sheets' offsets are known once the globals' size is: it does not
    // depend on the offsets' values.
    std::vector<quint32> offsets(workbook.Sheets().size(), 0);
    // This pass only measures: the offsets are fixed-width 32-bit fields, so their values do not
    // change the globals' size.
    const qsizetype globalsSize = Globals(workbook, offsets).size();
    QByteArray sheets;
    for (std::size_t i = 0; i < workbook.Sheets().size(); ++i) {
        // Sheet i starts where the globals end plus the sheets already emitted: with 600 bytes of
        // globals and a 400-byte first sheet, the offsets are 600 and 1000.
        offsets[i] = quint32(globalsSize + sheets.size());
        Sheet(sheets, workbook.Sheets()[i], i == 0);
        // The size is checked after each sheet, so building stops as soon as the stream passes 1
        // GB.
        if (globalsSize + sheets.size() > (qsizetype(1) << 30))
            Fail(path, QStringLiteral("the workbook would exceed 1 GB; save it as .xlsx"));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Fail(path, file.errorString());
    // The globals are rebuilt with the real offsets. QSaveFile replaces path only on commit, so a
    // failure before it leaves any existing file as it was.
    file.write(TCompoundFile::Build(QStringLiteral("Workbook"), Globals(workbook, offsets) + sheets));
    if (!file.commit())
        Fail(path, file.errorString());
}
