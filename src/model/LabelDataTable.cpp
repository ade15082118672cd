/*
 * Holds a record table with the columns id, field1 to field20, print_cnt and print_time, stored by
 * column, with a 1-based record cursor. The two integer columns keep a value and a presence flag
 * per row. Each text column shares one UTF-16 buffer with a per-row offset and length, where -1
 * means null, and stays unallocated until a cell is first written. Edits overwrite in place or
 * append, and they count dead characters until AddGarbage compacts the buffer. The table is saved
 * as a binary stream, deflated and Base64-encoded; text that fails to load is kept as it is and
 * written back unchanged.
 */
#include "model/LabelDataTable.h"

#include "platform/BinaryText.h"
#include "platform/CodePage.h"
#include "platform/FileLimits.h"
#include "platform/LargeMemory.h"
#include "platform/XmlNode.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Stream names in column order. Saving writes its field table and each record's cells in this
// order, and loading matches names exactly, case included.
constexpr std::array<std::string_view, TLabelDataTable::ColumnCount> ColumnNames = {
    "id",      "field1",  "field2",  "field3",  "field4",  "field5",    "field6",    "field7",
    "field8",  "field9",  "field10", "field11", "field12", "field13",   "field14",   "field15",
    "field16", "field17", "field18", "field19", "field20", "print_cnt", "print_time"};

constexpr qsizetype VersionOffset = 3;
// The "Ver" tag, an 8-byte version at VersionOffset, and the 4-byte field count.
constexpr qsizetype HeaderFixedSize = 3 + 8 + 4;
// Size, type, name length and at least the terminating zero.
constexpr qsizetype MinFieldHeaderSize = 4 + 2 + 2 + 1;
// A declared name length counts the terminating zero, so "id" declares 3.
constexpr int MaxNameLength = 255;
// Offsets into a column's buffer are 32-bit.
constexpr size_t MaxColumnChars = std::numeric_limits<uint32_t>::max();
// Edits leave dead characters behind; a column is rewritten once they
// outweigh the live ones, and never for less than this many.
constexpr size_t CompactSlack = size_t(1) << 16;
// A decimal text of an int32 with its sign.
constexpr int MaxNumberChars = 11;
// Longer texts are no integer even with blanks around them.
constexpr int MaxNumberText = 40;

constexpr bool LittleEndianHost = std::endian::native == std::endian::little;

// memcpy reads from stream bytes that may be unaligned for T.
template <typename T> T ReadLE(const char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return qFromLittleEndian(value);
}

template <typename T> void WriteLE(char*& p, T value) {
    value = qToLittleEndian(value);
    std::memcpy(p, &value, sizeof value);
    p += sizeof value;
}

// On a little-endian host the stream bytes already have the in-memory layout; otherwise each unit
// is assembled from its two bytes.
void CopyUtf16LE(char16_t* out, const char* in, qsizetype count) {
    if constexpr (LittleEndianHost) {
        if (count > 0) // an empty column's buffer may be null
            std::memcpy(out, in, size_t(count) * 2);
    } else {
        for (qsizetype i = 0; i < count; ++i)
            out[i] = ReadLE<char16_t>(in + 2 * i);
    }
}

void WriteUtf16LE(char* out, const char16_t* in, qsizetype count) {
    if constexpr (LittleEndianHost) {
        if (count > 0) // an empty column's buffer may be null
            std::memcpy(out, in, size_t(count) * 2);
    } else {
        for (qsizetype i = 0; i < count; ++i)
            WriteLE(out, in[i]);
    }
}

// Writes the decimal digits without a terminator and returns their count; for example, -42 gives
// "-42" and 3. The buffer fits the longest int32 text, -2147483648, which has 11 characters.
int NumberChars(int32_t value, char16_t* out) {
    char digits[MaxNumberChars + 1];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const int n = int(result.ptr - digits);
    std::copy(digits, digits + n, out);
    return n;
}

// Blanks around the number are ignored, so " 42 " gives 42, while "4 2", "x" and "" give nothing.
std::optional<int32_t> ParseNumber(QStringView text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int32_t>(value) : std::nullopt;
}

// When every byte is below 0x80, each byte is its own UTF-16 unit and needs no code page.
bool IsAscii(const char* bytes, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i)
        if (uchar(bytes[i]) >= 0x80)
            return false;
    return true;
}

int ColumnOfStreamName(std::string_view name) {
    for (int col = 0; col < TLabelDataTable::ColumnCount; ++col)
        if (ColumnNames[size_t(col)] == name)
            return col;
    return -1;
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// One field of a stream being read: its type and where its cells go.
struct TLabelDataTable::TStreamField {
    int16_t Type = 0;
    // -1 when the field has no column of ours and its cells are dropped.
    int Column = -1;
    // The column size when the cells land in a text column, else 0.
    int CharLimit = 0;
};

// Matches names case-insensitively: "PRINT_CNT" finds print_cnt and "Field12" finds column 12. A
// name of the form fieldN maps to column N.
int TLabelDataTable::FieldIndex(QStringView name) {
    for (int col : {ColId, ColPrintCnt, ColPrintTime})
        if (name.compare(QLatin1StringView(ColumnNames[size_t(col)]), Qt::CaseInsensitive) == 0)
            return col;
    // Only "field" followed by one or two digits gets past this check.
    if (name.size() < 6 || name.size() > 7 || name.first(5).compare(u"field", Qt::CaseInsensitive) != 0)
        return -1;
    const QStringView digits = name.sliced(5);
    // A leading zero is refused, so "field07" and "field0" give -1.
    if (digits[0] == u'0')
        return -1;
    int n = 0;
    for (QChar c : digits) {
        if (!IsDigit(c.unicode()))
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    // Numbers above ColField20 give -1.
    return n <= ColField20 ? n : -1;
}

QString TLabelDataTable::FieldName(int col) {
    if (col < 0 || col >= ColumnCount)
        return {};
    const std::string_view name = ColumnNames[size_t(col)];
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

bool TLabelDataTable::IsTextColumn(int col) {
    return (col >= ColField1 && col <= ColField20) || col == ColPrintTime;
}

// Gives 4 for the integer columns (their byte size in the stream), a character limit for the text
// columns, and 0 out of range. The same value is the size declared in a saved stream.
int TLabelDataTable::ColumnSize(int col) {
    if (col == ColId || col == ColPrintCnt)
        return 4;
    if (col == ColPrintTime)
        return PrintTimeChars;
    return IsTextColumn(col) ? FieldChars : 0;
}

TLabelDataTable::TLabelDataTable() = default;

bool TLabelDataTable::IsCell(int row, int col) const {
    return row >= 0 && row < FRowCount && col >= 0 && col < ColumnCount;
}

// Appends a row that is null in every column and returns its 0-based index. Unallocated text
// columns stay unallocated, because their rows read as null anyway. The cursor moves to record 1
// only when it was on none. Adding rows discards any kept damaged text.
int TLabelDataTable::AppendRecord() {
    FDamagedText = QString();
    for (TIntColumn* column : {&FId, &FPrintCnt}) {
        column->Values.push_back(0);
        column->Present.push_back(false);
    }
    for (TTextColumn& column : FText) {
        if (column.Lengths.empty())
            continue;
        column.Offsets.push_back(uint32_t(column.Chars.size()));
        column.Lengths.push_back(-1);
    }
    if (FRecNo == 0)
        FRecNo = 1;
    return FRowCount++;
}

// Remembers the row count so that a text column allocated later, on its first write, reserves for
// it too. A negative count is treated as 0.
void TLabelDataTable::Reserve(int rows) {
    FReservedRows = std::max(rows, 0);
    for (TIntColumn* column : {&FId, &FPrintCnt}) {
        column->Values.reserve(size_t(FReservedRows));
        column->Present.reserve(size_t(FReservedRows));
    }
    for (TTextColumn& column : FText) {
        if (column.Lengths.empty())
            continue;
        column.Offsets.reserve(size_t(FReservedRows));
        column.Lengths.reserve(size_t(FReservedRows));
    }
}

// Does nothing for integer columns and for out-of-range columns.
void TLabelDataTable::ReserveChars(int col, size_t chars) {
    if (IsTextColumn(col))
        Text(col).Chars.reserve(Text(col).Chars.size() + chars);
}

void TLabelDataTable::DeleteRecord(int row) {
    if (row < 0 || row >= FRowCount)
        return;
    for (TIntColumn* column : {&FId, &FPrintCnt}) {
        column->Values.erase(column->Values.begin() + row);
        column->Present.erase(column->Present.begin() + row);
    }
    for (TTextColumn& column : FText) {
        if (column.Lengths.empty())
            continue;
        const int16_t length = column.Lengths[size_t(row)];
        column.Offsets.erase(column.Offsets.begin() + row);
        column.Lengths.erase(column.Lengths.begin() + row);
        // Adds the deleted cell's characters as garbage; a null cell adds none.
        AddGarbage(column, size_t(std::max<int16_t>(length, 0)));
    }
    --FRowCount;
    // The cursor stays on its record, or on the one that took the deleted
    // record's place.
    if (row < FRecNo - 1)
        --FRecNo;
    SetRecNo(FRecNo);
}

// Removes every row the predicate picks, with one compaction pass per vector instead of one erase
// per row, and returns how many rows went. The cursor becomes the number of kept rows before it,
// plus one. For example, with the cursor at record 5 and rows 1 and 4 dropped, three rows before
// it survive, so it becomes record 4, which is old row 5.
int TLabelDataTable::DeleteRecordsIf(const std::function<bool(int row)>& pick) {
    // Ask first: the predicate reads the table, which the squeeze rewrites.
    std::vector<bool> drop(static_cast<size_t>(FRowCount));
    int dropped = 0;
    int keptBeforeCursor = 0;
    for (int row = 0; row < FRowCount; ++row) {
        drop[size_t(row)] = pick(row);
        if (drop[size_t(row)])
            ++dropped;
        else if (row < FRecNo - 1)
            ++keptBeforeCursor;
    }
    if (dropped == 0)
        return 0;
    // A generic lambda, so one body moves the kept entries down for the value, flag, offset and
    // length vectors, including std::vector<bool>.
    auto squeeze = [&](auto& values) {
        size_t kept = 0;
        for (size_t row = 0; row < drop.size(); ++row)
            if (!drop[row])
                values[kept++] = values[row];
        values.resize(kept);
    };
    for (TIntColumn* column : {&FId, &FPrintCnt}) {
        squeeze(column->Values);
        squeeze(column->Present);
    }
    for (TTextColumn& column : FText) {
        if (column.Lengths.empty())
            continue;
        // Summed before squeezing, while Lengths still holds the dropped rows.
        size_t dead = 0;
        for (size_t row = 0; row < drop.size(); ++row)
            if (drop[row])
                dead += size_t(std::max<int16_t>(column.Lengths[row], 0));
        squeeze(column.Offsets);
        squeeze(column.Lengths);
        AddGarbage(column, dead);
    }
    FRowCount -= dropped;
    SetRecNo(keptBeforeCursor + 1);
    return dropped;
}

// Also drops the kept damaged text. The result has no rows, cursor 0 and every text column
// unallocated.
void TLabelDataTable::Clear() {
    FDamagedText = QString();
    FId = {};
    FPrintCnt = {};
    for (TTextColumn& column : FText)
        column = {};
    FRowCount = 0;
    FRecNo = 0;
    FReservedRows = 0;
}

// Out-of-range cells, and every cell of an unallocated text column, read as null.
bool TLabelDataTable::IsNull(int row, int col) const {
    if (!IsCell(row, col))
        return true;
    if (IsTextColumn(col))
        return Text(col).Lengths.empty() || Text(col).Lengths[size_t(row)] < 0;
    return !Int(col).Present[size_t(row)];
}

void TLabelDataTable::SetNull(int row, int col) {
    if (!IsCell(row, col))
        return;
    if (IsTextColumn(col)) {
        TTextColumn& column = Text(col);
        if (column.Lengths.empty())
            return;
        // The old characters become garbage; a null cell (-1) adds none.
        const int16_t length = std::exchange(column.Lengths[size_t(row)], int16_t(-1));
        AddGarbage(column, size_t(std::max<int16_t>(length, 0)));
    } else {
        Int(col).Values[size_t(row)] = 0;
        Int(col).Present[size_t(row)] = false;
    }
}

// A text cell is parsed, so " 7 " gives 7. Null, non-numeric and out-of-range cells give 0.
int32_t TLabelDataTable::IntValue(int row, int col) const {
    if (!IsCell(row, col))
        return 0;
    if (IsTextColumn(col))
        return ParseNumber(TextView(row, col)).value_or(0);
    return Int(col).Values[size_t(row)];
}

// In a text column the number is stored as its decimal text, subject to the same character limit
// as any text.
void TLabelDataTable::SetInt(int row, int col, int32_t value) {
    if (!IsCell(row, col))
        return;
    if (IsTextColumn(col)) {
        char16_t digits[MaxNumberChars];
        StoreText(row, col, QStringView(digits, NumberChars(value, digits)));
    } else {
        Int(col).Values[size_t(row)] = value;
        Int(col).Present[size_t(row)] = true;
    }
}

// A null cell comes back as a null QString and an empty cell as an empty non-null one, so callers
// can tell them apart. Integer cells become decimal text.
QString TLabelDataTable::TextValue(int row, int col) const {
    if (!IsCell(row, col) || IsNull(row, col))
        return {};
    if (IsTextColumn(col)) {
        const QStringView text = TextView(row, col);
        return text.isEmpty() ? QStringLiteral("") : text.toString();
    }
    return QString::number(Int(col).Values[size_t(row)]);
}

// Points into the column's buffer and is valid only until that column is changed, because a write
// can move or compact the buffer. Null and empty cells both give an empty view.
QStringView TLabelDataTable::TextView(int row, int col) const {
    if (!IsCell(row, col) || !IsTextColumn(col))
        return {};
    const TTextColumn& column = Text(col);
    if (column.Lengths.empty())
        return {};
    const int16_t length = column.Lengths[size_t(row)];
    if (length <= 0)
        return {};
    return QStringView(column.Chars.data() + column.Offsets[size_t(row)], length);
}

void TLabelDataTable::SetText(int row, int col, QStringView text) {
    if (!IsCell(row, col))
        return;
    if (IsTextColumn(col)) {
        StoreText(row, col, text);
        return;
    }
    // On an integer column, " 15" stores 15, while text such as "abc" makes the cell null.
    const std::optional<int32_t> value = ParseNumber(text);
    if (value)
        SetInt(row, col, *value);
    else
        SetNull(row, col);
}

// Only called for text columns inside the table. Text longer than ColumnSize(col) is cut to that
// many characters.
void TLabelDataTable::StoreText(int row, int col, QStringView text) {
    TTextColumn& column = Text(col);
    // A view into this column (one cell copied to another) would dangle once
    // the buffer grows.
    const std::less<const char16_t*> before;
    // std::less gives a total order on pointers, so this test is defined even for views into
    // unrelated memory.
    if (!text.isEmpty() && !before(text.utf16(), column.Chars.data()) &&
        before(text.utf16(), column.Chars.data() + column.Chars.size())) {
        const QString copy = text.toString();
        StoreText(row, col, copy);
        return;
    }
    // On the first write to this column, every existing row starts as null.
    if (column.Lengths.empty()) {
        column.Offsets.reserve(size_t(std::max(FRowCount, FReservedRows)));
        column.Lengths.reserve(size_t(std::max(FRowCount, FReservedRows)));
        column.Offsets.assign(size_t(FRowCount), uint32_t(column.Chars.size()));
        column.Lengths.assign(size_t(FRowCount), int16_t(-1));
    }
    const auto length = int16_t(std::min<qsizetype>(text.size(), ColumnSize(col)));
    const int16_t old = column.Lengths[size_t(row)];
    size_t dead = 0;
    // Example: old 10 characters and new 4 are rewritten in place, leaving 6 dead. Old 3 and new 8
    // are appended at the end, leaving 3 dead. A null old cell (-1) always appends and adds
    // nothing dead.
    if (old >= length) {
        // Rewriting in place keeps repeated stamps such as print_time from
        // growing the buffer.
        dead = size_t(old - length);
    } else {
        dead = size_t(std::max<int16_t>(old, 0));
        column.Offsets[size_t(row)] = uint32_t(column.Chars.size());
        column.Chars.resize(column.Chars.size() + size_t(length));
    }
    std::copy_n(text.utf16(), length, column.Chars.data() + column.Offsets[size_t(row)]);
    column.Lengths[size_t(row)] = length;
    AddGarbage(column, dead);
}

// Compacts once the dead characters exceed both CompactSlack and half the buffer. A
// 200000-character buffer compacts at 100001 dead; one of 100000 waits until 65537.
void TLabelDataTable::AddGarbage(TTextColumn& column, size_t chars) {
    column.Garbage += chars;
    if (column.Garbage > CompactSlack && column.Garbage > column.Chars.size() / 2)
        Compact(column);
}

// Copies the live text into a new buffer in row order and rewrites the offsets. Null and empty
// cells get the offset where the next text begins.
void TLabelDataTable::Compact(TTextColumn& column) {
    decltype(column.Chars) chars;
    chars.reserve(column.Chars.size() - column.Garbage);
    for (size_t row = 0; row < column.Lengths.size(); ++row) {
        const uint32_t offset = column.Offsets[row];
        column.Offsets[row] = uint32_t(chars.size());
        if (column.Lengths[row] > 0)
            chars.insert(chars.end(), column.Chars.begin() + offset,
                         column.Chars.begin() + offset + column.Lengths[row]);
    }
    column.Chars = std::move(chars);
    column.Garbage = 0;
}

// The cursor is 1-based: it is 0 only for an empty table, and otherwise clamped into 1..FRowCount.
void TLabelDataTable::SetRecNo(int recNo) {
    FRecNo = FRowCount == 0 ? 0 : std::clamp(recNo, 1, FRowCount);
}

// Computes the exact size first so the output is allocated once, then writes the header, the field
// table and the records. The Q_ASSERT checks that the two agree.
QByteArray TLabelDataTable::SaveToStream() const {
    qsizetype size = HeaderFixedSize;
    for (std::string_view name : ColumnNames)
        size += MinFieldHeaderSize + qsizetype(name.size());
    // A flag byte per cell, four bytes per integer cell.
    size += qsizetype(FRowCount) * (ColumnCount + 2 * 4);
    // Each non-null text cell adds a 4-byte length and two bytes per unit; a null cell needs only
    // its flag.
    for (const TTextColumn& column : FText)
        for (int16_t length : column.Lengths)
            if (length >= 0)
                size += 4 + 2 * qsizetype(length);

    QByteArray stream = TLargeMemory::Bytes(size);
    char* p = stream.data();
    std::memcpy(p, "Ver", 3);
    p += 3;
    // The version is written as the raw bits of StreamVersion, in little-endian order.
    WriteLE(p, std::bit_cast<uint64_t>(StreamVersion));
    WriteLE(p, int32_t(ColumnCount));
    for (int col = 0; col < ColumnCount; ++col) {
        const std::string_view name = ColumnNames[size_t(col)];
        WriteLE(p, int32_t(ColumnSize(col)));
        WriteLE(p, IsTextColumn(col) ? TypeText16 : TypeInt32);
        // The declared length includes the zero, so "field10" declares 8.
        WriteLE(p, int16_t(name.size() + 1));
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        *p++ = 0;
    }

    auto writeInt = [&p](const TIntColumn& column, size_t row) {
        const bool present = column.Present[row];
        *p++ = char(present);
        // An absent integer still has its four bytes, written as 0, so integer cells are always
        // the same size; the reader relies on this.
        WriteLE(p, present ? column.Values[row] : int32_t(0));
    };
    auto writeText = [&p](const TTextColumn& column, size_t row) {
        // An unallocated text column writes null for every row.
        const int16_t length = column.Lengths.empty() ? int16_t(-1) : column.Lengths[row];
        if (length < 0) {
            *p++ = 0;
            return;
        }
        *p++ = 1;
        WriteLE(p, int32_t(length));
        WriteUtf16LE(p, column.Chars.data() + column.Offsets[row], length);
        p += 2 * qsizetype(length);
    };
    // A record's cells follow ColumnNames order, as the field table declares.
    for (size_t row = 0; row < size_t(FRowCount); ++row) {
        writeInt(FId, row);
        for (int col = ColField1; col <= ColField20; ++col)
            writeText(Text(col), row);
        writeInt(FPrintCnt, row);
        writeText(Text(ColPrintTime), row);
    }
    Q_ASSERT(p == stream.data() + size);
    return stream;
}

// Replaces the table with the stream's records. Returns false for a bad header or field table. It
// also returns false when the records are cut short, malformed, or go beyond TFileLimits::Records,
// but in those cases the complete records before that point are still loaded.
bool TLabelDataTable::LoadFromStream(const QByteArray& stream) {
    Clear();
    const char* data = stream.constData();
    const qsizetype size = stream.size();
    if (size < HeaderFixedSize || std::memcmp(data, "Ver", 3) != 0)
        return false;
    // The version is not checked; only the layout that follows matters.
    qsizetype pos = VersionOffset + 8;
    const int32_t fieldCount = ReadLE<int32_t>(data + pos);
    pos += 4;
    // Each field header needs at least MinFieldHeaderSize bytes, so a count the remaining bytes
    // cannot hold is refused before anything is reserved.
    if (fieldCount < 0 || fieldCount > (size - pos) / MinFieldHeaderSize)
        return false;

    std::vector<TStreamField> fields;
    fields.reserve(size_t(fieldCount));
    std::array<bool, ColumnCount> taken{};
    for (int32_t i = 0; i < fieldCount; ++i) {
        if (size - pos < 8)
            return false;
        // The declared size is not needed: cells are cut to our own sizes.
        const auto type = ReadLE<int16_t>(data + pos + 4);
        const auto nameLength = ReadLE<int16_t>(data + pos + 6);
        pos += 8;
        if (type != TypeInt32 && type != TypeText16 && type != TypeText8)
            return false;
        if (nameLength < 1 || nameLength > MaxNameLength || size - pos < nameLength)
            return false;
        const char* name = data + pos;
        pos += nameLength;
        TStreamField field;
        field.Type = type;
        // The name ends at its first zero byte. A name that is not a column gives -1, and that
        // field's cells are skipped.
        field.Column = ColumnOfStreamName(
            std::string_view(name, size_t(std::find(name, name + nameLength, '\0') - name)));
        // A second field of the same name is dropped so one column is never
        // filled twice.
        if (field.Column >= 0 && std::exchange(taken[size_t(field.Column)], true))
            field.Column = -1;
        // A nonzero CharLimit marks a text destination; integer columns and dropped fields keep 0.
        if (field.Column >= 0 && IsTextColumn(field.Column))
            field.CharLimit = ColumnSize(field.Column);
        fields.push_back(field);
    }
    // Without fields a record has no bytes, so the stream is valid only if nothing follows the
    // field table; it then loads no rows.
    if (fields.empty())
        return pos == size;

    // First pass: find the complete records and bound the characters each
    // column needs, so the second pass copies into buffers sized once and
    // without checking bounds again.
    const qsizetype recordsStart = pos;
    std::array<size_t, ColumnCount> charBound{};
    int records = 0;
    bool intact = true;
    while (pos < size && intact) {
        qsizetype p = pos;
        for (const TStreamField& field : fields) {
            // The flag byte must be exactly 0 or 1.
            if (p >= size || uchar(data[p]) > 1) {
                intact = false;
                break;
            }
            const bool hasValue = data[p++] != 0;
            // Integer cells carry four bytes whether or not they are flagged.
            if (field.Type == TypeInt32) {
                if (size - p < 4) {
                    intact = false;
                    break;
                }
                p += 4;
                // An integer bound for a text column becomes decimal text of at most
                // MaxNumberChars characters, or fewer if the column limit is smaller.
                if (hasValue && field.CharLimit > 0)
                    charBound[size_t(field.Column)] += size_t(std::min(MaxNumberChars, field.CharLimit));
                continue;
            }
            if (!hasValue)
                continue;
            if (size - p < 4) {
                intact = false;
                break;
            }
            const int32_t count = ReadLE<int32_t>(data + p);
            p += 4;
            // 8-bit text takes one byte per character and UTF-16 takes two.
            const qsizetype bytes = qsizetype(count) * (field.Type == TypeText16 ? 2 : 1);
            if (count < 0 || size - p < bytes) {
                intact = false;
                break;
            }
            p += bytes;
            if (field.CharLimit > 0) {
                size_t& bound = charBound[size_t(field.Column)];
                bound += size_t(std::min(count, field.CharLimit));
                // Capping the bound at the uint32 maximum keeps every offset in 32 bits.
                if (bound > MaxColumnChars) {
                    intact = false;
                    break;
                }
            }
        }
        if (intact) {
            pos = p;
            // After TFileLimits::Records records, reading stops; the stream counts as intact only
            // if no bytes remain.
            if (++records == TFileLimits::Records)
                intact = pos == size;
        }
    }
    // The second pass reads only the records the first pass found complete, so it needs no bounds
    // checks.
    ReadRecords(data + recordsStart, fields, records, charBound);
    return intact;
}

// p must point at the first record, and the records must already have been validated by
// LoadFromStream's first pass. Every text column is allocated with null rows and filled from the
// front; used tracks how far each buffer is filled.
void TLabelDataTable::ReadRecords(const char* p, const std::vector<TStreamField>& fields, int records,
                                  const std::array<size_t, ColumnCount>& charBound) {
    const auto rows = size_t(records);
    for (TIntColumn* column : {&FId, &FPrintCnt}) {
        column->Values.resize(rows);
        column->Present.resize(rows);
    }
    std::array<size_t, ColumnCount> used{};
    for (int col = 0; col < ColumnCount; ++col) {
        if (!IsTextColumn(col))
            continue;
        TTextColumn& column = Text(col);
        column.Chars.resize(charBound[size_t(col)]);
        column.Offsets.resize(rows);
        column.Lengths.resize(rows, -1);
    }
    const bool has8Bit =
        std::any_of(fields.begin(), fields.end(), [](const TStreamField& f) { return f.Type == TypeText8; });
    // The system code page is looked up only when some field holds 8-bit text.
    const int codePage = has8Bit ? TCodePage::SystemCodePage() : 0;

    // Only decoded 8-bit text can need the resize; the other callers stay within the bound counted
    // in the first pass.
    auto putText = [&](size_t row, const TStreamField& field, const char16_t* chars, qsizetype count) {
        TTextColumn& column = Text(field.Column);
        size_t& at = used[size_t(field.Column)];
        const auto length = int16_t(std::min<qsizetype>(count, field.CharLimit));
        // Only decoded 8-bit text can outgrow the bound, and only if a code
        // page yields more characters than bytes.
        if (at + size_t(length) > column.Chars.size())
            column.Chars.resize(at + size_t(length));
        std::copy_n(chars, length, column.Chars.data() + at);
        column.Offsets[row] = uint32_t(at);
        column.Lengths[row] = length;
        at += size_t(length);
    };
    auto putNumber = [&](size_t row, int col, std::optional<int32_t> value) {
        TIntColumn& column = Int(col);
        column.Values[row] = value.value_or(0);
        column.Present[row] = value.has_value();
    };

    for (size_t row = 0; row < rows; ++row) {
        for (const TStreamField& field : fields) {
            // Same layout as the first pass: a flag, then four bytes for an integer, or a count
            // and data for flagged text.
            const bool hasValue = *p++ != 0;
            if (field.Type == TypeInt32) {
                const auto value = ReadLE<int32_t>(p);
                p += 4;
                if (!hasValue || field.Column < 0)
                    continue;
                if (field.CharLimit == 0) {
                    putNumber(row, field.Column, value);
                } else {
                    char16_t digits[MaxNumberChars];
                    putText(row, field, digits, NumberChars(value, digits));
                }
                continue;
            }
            if (!hasValue)
                continue;
            const auto count = ReadLE<int32_t>(p);
            const char* bytes = p + 4;
            // p moves past the cell even when the cell is dropped.
            p = bytes + qsizetype(count) * (field.Type == TypeText16 ? 2 : 1);
            if (field.Column < 0)
                continue;
            if (field.Type == TypeText16) {
                if (field.CharLimit > 0) {
                    TTextColumn& column = Text(field.Column);
                    size_t& at = used[size_t(field.Column)];
                    const auto length = int16_t(std::min(count, field.CharLimit));
                    CopyUtf16LE(column.Chars.data() + at, bytes, length);
                    column.Offsets[row] = uint32_t(at);
                    column.Lengths[row] = length;
                    at += size_t(length);
                } else if (count <= MaxNumberText) {
                    char16_t chars[MaxNumberText];
                    CopyUtf16LE(chars, bytes, count);
                    putNumber(row, field.Column, ParseNumber(QStringView(chars, count)));
                }
                continue;
            }
            // 8-bit text: plain ASCII widens in place; only other bytes need
            // the code page converter.
            if (IsAscii(bytes, count)) {
                const qsizetype kept = field.CharLimit > 0 ? std::min(count, field.CharLimit) : count;
                // A long ASCII text bound for an integer column leaves the cell null, as in the
                // UTF-16 case.
                if (kept > MaxNumberText && field.CharLimit == 0)
                    continue;
                char16_t chars[FieldChars > MaxNumberText ? FieldChars : MaxNumberText];
                std::copy_n(reinterpret_cast<const uchar*>(bytes), kept, chars);
                if (field.CharLimit > 0)
                    putText(row, field, chars, kept);
                else
                    putNumber(row, field.Column, ParseNumber(QStringView(chars, kept)));
                continue;
            }
            // Other 8-bit text is decoded with the system code page; its result can be longer than
            // the bound.
            const QString text = TCodePage::ToUnicode(QByteArray(bytes, count), codePage);
            if (field.CharLimit > 0)
                putText(row, field, reinterpret_cast<const char16_t*>(text.constData()), text.size());
            else
                putNumber(row, field.Column, ParseNumber(text));
        }
    }
    // Trims each buffer to the characters actually written, releasing the unused part of the
    // bound.
    for (int col = 0; col < ColumnCount; ++col)
        if (IsTextColumn(col))
            Text(col).Chars.resize(used[size_t(col)]);
    FRowCount = records;
    // The cursor goes to the first record, or to none for an empty table.
    FRecNo = records > 0 ? 1 : 0;
}

// A damaged table returns its kept text unchanged and an empty table saves as empty text. Any
// other table is saved as the deflated stream in Base64 lines.
QString TLabelDataTable::SaveToText() const {
    if (IsDamaged())
        return FDamagedText;
    if (FRowCount == 0)
        return {};
    // Two statements, so the serialised stream is freed before the Base64
    // text is built.
    const QByteArray packed = TBinaryText::Deflate(SaveToStream());
    return TBinaryText::EncodeBase64Lines(packed);
}

// A non-empty table that is not damaged goes to the node as ASCII Base64 built from bytes; the
// other cases go through SaveToText.
void TLabelDataTable::SaveToNode(TXmlNode& node) const {
    if (IsDamaged() || FRowCount == 0) {
        node.SetBinaryText(SaveToText());
        return;
    }
    const QByteArray packed = TBinaryText::Deflate(SaveToStream());
    node.SetAsciiText(TBinaryText::EncodeBase64LinesAscii(packed), true);
}

bool TLabelDataTable::LoadFromText(QStringView text) {
    // The view is copied, because text that fails to decode has to be kept.
    return LoadFromText(text.toString());
}

bool TLabelDataTable::LoadFromText(QString&& text) {
    // Emptied first so the old rows are not held while the new ones load.
    Clear();
    // Blank text means an empty table and counts as success.
    if (QStringView(text).trimmed().isEmpty())
        return true;
    if (LoadFromPacked(TBinaryText::DecodeBase64(text)))
        return true;
    // A table that does not decode is kept as it was stored, and none of it
    // is used: saving writes the same text back until the rows are replaced.
    Clear();
    FDamagedText = std::move(text);
    return false;
}

// Behaves like LoadFromText for text the node holds as ASCII bytes, which is kept as Latin-1 if it
// fails to decode. Other nodes hand their text over to LoadFromText.
bool TLabelDataTable::LoadFromNode(TXmlNode& node) {
    if (!node.HasAsciiText())
        return LoadFromText(node.TakeText());
    QByteArray text = node.TakeAsciiText();
    Clear();
    if (QByteArrayView(text).trimmed().isEmpty())
        return true;
    if (LoadFromPacked(TBinaryText::DecodeBase64(QByteArrayView(text))))
        return true;
    Clear();
    FDamagedText = QString::fromLatin1(text);
    return false;
}

// Loads from the packed stream, which is let go as soon as it is inflated.
bool TLabelDataTable::LoadFromPacked(QByteArray packed) {
    // Inflation is capped at TFileLimits::TableStreamBytes, and an empty result fails the load.
    std::optional<QByteArray> stream = TBinaryText::Inflate(packed, TFileLimits::TableStreamBytes);
    packed = QByteArray();
    return stream && LoadFromStream(*stream);
}
