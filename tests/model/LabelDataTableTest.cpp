/*
 * Tests TLabelDataTable, a table of fixed, nullable columns (id, field1 to field20, print_cnt and
 * print_time), by setting cells and reading them back, and by saving to and loading from its
 * binary stream and text forms. The little-endian helpers and TStreamBuilder hand-build streams: a
 * version tag, a field count, one header per declared field, then each record as one flag byte
 * plus a value per declared field in header order. MixedTable supplies a three-row fixture that
 * the round-trip, prefix and corruption tests share. ExpectSameCells compares the tables cell by
 * cell, null-ness included.
 */
#include "model/LabelDataTable.h"

#include "platform/BinaryText.h"
#include "platform/CodePage.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

namespace {

using T = TLabelDataTable;

// Converts in place and then copies the variable's four bytes, so the output is the same on any
// host byte order; 258 gives 02 01 00 00.
QByteArray Le32(int32_t v) {
    v = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char*>(&v), 4);
}

QByteArray Le16(int16_t v) {
    v = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char*>(&v), 2);
}

// Writes each UTF-16 code unit as two bytes with no length prefix. A character outside the basic
// plane, such as the emoji in MixedTable, yields two units and so four bytes.
QByteArray Utf16Le(QStringView s) {
    QByteArray out;
    for (QChar c : s)
        out += Le16(int16_t(c.unicode()));
    return out;
}

// "Ver" and the version 1.91 as a little-endian double.
const QByteArray VersionBytes = QByteArray("Ver") + QByteArray::fromHex("8fc2f5285c8ffe3f");

// One column header as a stream declares it. These tests use type 3 with size 4 for integers, 20
// for text, and 1 for 8-bit text.
struct TField {
    int32_t Size;
    int16_t Type;
    QByteArray Name;
};

QByteArray FieldHeader(const TField& f) {
    // The name length counts the terminating zero, so "id" is written as length 3 followed by 'i',
    // 'd', 0.
    return Le32(f.Size) + Le16(f.Type) + Le16(int16_t(f.Name.size() + 1)) + f.Name + '\0';
}

// Builds streams the way another writer might lay them out.
struct TStreamBuilder {
    // Writes only the header. The chained methods below must then append cells in the same order
    // as the fields, one record after another.
    explicit TStreamBuilder(const std::vector<TField>& fields) {
        Bytes = VersionBytes + Le32(int32_t(fields.size()));
        for (const TField& f : fields)
            Bytes += FieldHeader(f);
    }
    TStreamBuilder& Int(std::optional<int32_t> v) {
        // An integer cell always carries four value bytes, even with flag 0, matching what
        // StreamLayoutIsPinned expects for a null integer.
        Bytes += char(v ? 1 : 0) + Le32(v.value_or(0));
        return *this;
    }
    TStreamBuilder& Text(QStringView s) {
        // The count is in UTF-16 code units, not bytes; Text8 below counts bytes for 8-bit fields.
        Bytes += '\1' + Le32(int32_t(s.size())) + Utf16Le(s);
        return *this;
    }
    TStreamBuilder& Text8(const QByteArray& s) {
        Bytes += '\1' + Le32(int32_t(s.size())) + s;
        return *this;
    }
    TStreamBuilder& Null() {
        // A lone zero flag with no payload, as the pinned layout writes for a null text cell.
        Bytes += '\0';
        return *this;
    }
    // Appends arbitrary bytes so tests can craft damaged tails.
    TStreamBuilder& Raw(const QByteArray& b) {
        Bytes += b;
        return *this;
    }
    QByteArray Bytes;
};

// Compares every cell, telling a null apart from an empty text.
void ExpectSameCells(const T& actual, const T& expected, int rows) {
    ASSERT_EQ(actual.RecordCount(), rows);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < T::ColumnCount; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
            EXPECT_EQ(actual.IsNull(row, col), expected.IsNull(row, col));
            EXPECT_EQ(actual.FieldText(row, col), expected.FieldText(row, col));
            // QString() compares equal to an empty string, so this line checks null-ness itself:
            // an empty text cell must give an empty but non-null string, and a null cell a null
            // one.
            EXPECT_EQ(actual.FieldText(row, col).isNull(), expected.IsNull(row, col));
        }
}

// Three rows with nulls, an empty text, Chinese text and extreme numbers.
T MixedTable() {
    // Row 0 mixes an empty text, text with a surrogate pair, an over-long text, control characters
    // and the smallest int. Row 1 stays all null. Row 2 holds the largest int and a print_cnt of
    // 0, which must stay distinct from null.
    T table;
    int row = table.AppendRecord();
    table.SetInt(row, T::ColId, -5);
    table.SetText(row, T::ColField1, u"");
    table.SetText(row, 2, u"中文标签 ÄÖ 😀");
    // 130 characters exceed the column limit; the table keeps the first 100 (checked in
    // CellsKeepNullsEmptyTextsAndCutLongTexts).
    table.SetText(row, 3, QString(130, u'x'));
    table.SetText(row, T::ColField20, u"a\tb\r\nc");
    table.SetInt(row, T::ColPrintCnt, std::numeric_limits<int32_t>::min());
    table.SetText(row, T::ColPrintTime, u"2024-01-02 03:04:05");
    table.AppendRecord(); // all empty
    row = table.AppendRecord();
    table.SetInt(row, T::ColId, std::numeric_limits<int32_t>::max());
    table.SetText(row, 7, u"seven");
    table.SetInt(row, T::ColPrintCnt, 0);
    return table;
}

} // namespace

TEST(LabelDataTable, FieldIndexIgnoresCaseAndKnowsOnlyTheFixedColumns) {
    // Only case is ignored. Leading zeros, non-ASCII digits, field0 and field21, and a space in
    // place of the underscore are all rejected with -1.
    const std::pair<const char16_t*, int> cases[] = {
        {u"id", 0},         {u"ID", 0},          {u"field1", 1},  {u"Field1", 1},   {u"FIELD20", 20},
        {u"print_cnt", 21}, {u"Print_Time", 22}, {u"field0", -1}, {u"field21", -1}, {u"field01", -1},
        {u"field", -1},     {u"field1x", -1},    {u"field١", -1}, {u"", -1},        {u"print cnt", -1}};
    for (const auto& [name, col] : cases)
        EXPECT_EQ(T::FieldIndex(name), col) << QString::fromUtf16(name).toStdString();
    // FieldName and FieldIndex must be inverses for every column.
    for (int col = 0; col < T::ColumnCount; ++col)
        EXPECT_EQ(T::FieldIndex(T::FieldName(col)), col);
}

TEST(LabelDataTable, CellsKeepNullsEmptyTextsAndCutLongTexts) {
    const T table = MixedTable();
    EXPECT_FALSE(table.IsNull(0, T::ColField1));
    EXPECT_EQ(table.FieldText(0, T::ColField1), QString());
    EXPECT_TRUE(table.IsNull(1, T::ColField1));
    EXPECT_EQ(table.TextValue(0, 3), QString(100, u'x'));
    // The smallest int must print in full, with no overflow when the sign is handled.
    EXPECT_EQ(table.FieldText(0, T::ColPrintCnt), QStringLiteral("-2147483648"));
    EXPECT_FALSE(table.IsNull(2, T::ColPrintCnt));
    EXPECT_EQ(table.FieldText(2, T::ColPrintCnt), QStringLiteral("0"));
    EXPECT_EQ(table.FieldText(1, T::ColPrintCnt), QString());
    // Reading a row past the end reports null instead of failing.
    EXPECT_TRUE(table.IsNull(5, 0)); // outside the table
}

TEST(LabelDataTable, NumbersAndTextsConvertBetweenColumnKinds) {
    T table;
    table.AppendRecord();
    // Text written to an integer column is trimmed and parsed; text that is not a whole number,
    // like "12a", leaves the cell null.
    table.SetText(0, T::ColId, u" 12 ");
    EXPECT_EQ(table.IntValue(0, T::ColId), 12);
    table.SetText(0, T::ColId, u"12a");
    EXPECT_TRUE(table.IsNull(0, T::ColId));
    // An integer written to a text column is stored as decimal text. Non-numeric text read as an
    // integer yields 0, not null.
    table.SetInt(0, T::ColField1, -3);
    EXPECT_EQ(table.TextValue(0, T::ColField1), QStringLiteral("-3"));
    EXPECT_EQ(table.IntValue(0, T::ColField1), -3);
    table.SetText(0, T::ColField1, u"abc");
    EXPECT_EQ(table.IntValue(0, T::ColField1), 0);
    // A null integer cell gives an empty view.
    EXPECT_EQ(table.TextView(0, T::ColPrintCnt), QStringView());
}

TEST(LabelDataTable, StreamAndTextRoundTripEveryCell) {
    const T table = MixedTable();
    T fromStream;
    EXPECT_TRUE(fromStream.LoadFromStream(table.SaveToStream()));
    ExpectSameCells(fromStream, table, 3);
    // RecNo is 1-based, and loading places the cursor on the first record.
    EXPECT_EQ(fromStream.RecNo(), 1);

    const QString text = table.SaveToText();
    EXPECT_FALSE(text.isEmpty());
    T fromText;
    EXPECT_TRUE(fromText.LoadFromText(text));
    ExpectSameCells(fromText, table, 3);
}

TEST(LabelDataTable, StreamLayoutIsPinned) {
    T table;
    table.AppendRecord();
    table.SetInt(0, T::ColId, 7);
    table.SetText(0, T::ColField1, u"Ab");
    table.SetText(0, 2, u"");
    table.SetInt(0, T::ColPrintCnt, 258);
    table.SetText(0, T::ColPrintTime, u"中");

    // The count after the version is the number of columns, 23 here: id, 20 fields, print_cnt and
    // print_time.
    QByteArray expected = VersionBytes + QByteArray::fromHex("17000000");
    expected += QByteArray::fromHex("04000000 0300 0300") + "id" + '\0';
    for (int i = 1; i <= 20; ++i) {
        const QByteArray name = "field" + QByteArray::number(i);
        // Text columns declare size 100 and type 20. The name length is two bytes, and its high
        // byte is zero for these short names.
        expected += QByteArray::fromHex("64000000 1400") + char(name.size() + 1) + '\0' + name + '\0';
    }
    expected += QByteArray::fromHex("04000000 0300 0a00") + "print_cnt" + '\0';
    expected += QByteArray::fromHex("1e000000 1400 0b00") + "print_time" + '\0';
    // Marks where the record data begins, so the id cell can be patched below.
    const qsizetype recordStart = expected.size();
    expected += QByteArray::fromHex("01 07000000");          // id
    expected += QByteArray::fromHex("01 02000000 41006200"); // field1 "Ab"
    expected += QByteArray::fromHex("01 00000000");          // field2 empty text
    expected += QByteArray(18, '\0');                        // field3..field20 null
    // 258 is 0x0102, written low byte first.
    expected += QByteArray::fromHex("01 02010000");          // print_cnt
    // One UTF-16 code unit, so a count of 1 and two data bytes.
    expected += QByteArray::fromHex("01 01000000 2d4e");     // print_time "中"
    EXPECT_EQ(table.SaveToStream().toHex(' '), expected.toHex(' '));

    // An empty integer cell still carries its four bytes.
    table.SetNull(0, T::ColId);
    // A null id becomes flag 0 plus four zero bytes, so exactly the five bytes of the id cell turn
    // to zeros.
    expected.replace(recordStart, 5, QByteArray(5, '\0'));
    EXPECT_EQ(table.SaveToStream().toHex(' '), expected.toHex(' '));
}

TEST(LabelDataTable, ReadsFieldsByNameInAnyOrderAndDropsOthers) {
    // Stream names are matched to columns exactly, so "Field3" is dropped even though FieldIndex
    // ignores case. Unknown names are dropped, and a repeated name maps only its first occurrence.
    // Declared sizes and types do not have to match the table's own.
    TStreamBuilder stream({{30, 20, "print_time"},
                           {4, 3, "extra"},
                           {100, 20, "field2"},
                           {50, 20, "Field3"}, // names match exactly
                           {10, 20, "id"},
                           {4, 3, "field1"},
                           {100, 20, "field2"}, // the first of a name wins
                           {100, 20, "note"}});
    stream.Text(u"2024-05-06 07:08:09")
        .Int(99)
        .Text(QString(120, u'测'))
        .Text(u"three")
        .Text(u" 42 ")
        .Int(-7);
    stream.Text(u"second").Text(u"dropped");
    // The second record is null everywhere except id, whose text "x1" is not a number, so every
    // cell ends up null.
    stream.Null().Int(std::nullopt).Null().Null().Text(u"x1").Int(std::nullopt).Null().Null();

    T table;
    ASSERT_TRUE(table.LoadFromStream(stream.Bytes));
    ASSERT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.TextValue(0, T::ColPrintTime), QStringLiteral("2024-05-06 07:08:09"));
    EXPECT_EQ(table.TextValue(0, 2), QString(100, u'测'));
    EXPECT_TRUE(table.IsNull(0, 3));
    EXPECT_EQ(table.IntValue(0, T::ColId), 42);
    EXPECT_EQ(table.TextValue(0, T::ColField1), QStringLiteral("-7"));
    // print_cnt is not declared in the stream, so it stays null.
    EXPECT_TRUE(table.IsNull(0, T::ColPrintCnt));
    for (int col = 0; col < T::ColumnCount; ++col)
        EXPECT_TRUE(table.IsNull(1, col)) << col; // "x1" is no number
}

TEST(LabelDataTable, Reads8BitTextInTheSystemCodePage) {
    // Type-1 text is decoded through the system code page. The code page is reset before any
    // ASSERT, because a failing ASSERT returns early and would leave it set for other tests.
    TCodePage::SetSystemCodePage(936);
    TStreamBuilder stream({{100, 1, "field1"}, {100, 1, "field2"}, {10, 1, "id"}, {4, 1, "print_cnt"}});
    stream.Text8("\xD6\xD0\xCE\xC4 abc").Text8(QByteArray(150, 'q')).Text8("12").Text8("\xD6\xD0");
    T table;
    const bool ok = table.LoadFromStream(stream.Bytes);
    TCodePage::SetSystemCodePage(0);
    ASSERT_TRUE(ok);
    EXPECT_EQ(table.TextValue(0, 1), QStringLiteral("中文 abc"));
    EXPECT_EQ(table.TextValue(0, 2), QString(100, u'q'));
    EXPECT_EQ(table.IntValue(0, T::ColId), 12);
    // The bytes given for print_cnt do not parse as a number, so the cell stays null.
    EXPECT_TRUE(table.IsNull(0, T::ColPrintCnt));
}

// Every prefix length is tried. Loading succeeds only when the prefix ends exactly on a record
// boundary (the header alone counts as one), and every record finished within the prefix is kept
// either way.
TEST(LabelDataTable, EveryPrefixOfAStreamKeepsOnlyCompleteRecords) {
    const T table = MixedTable();
    const QByteArray stream = table.SaveToStream();
    // The stream of the first k rows ends where record k ends.
    std::vector<qsizetype> ends;
    // ends[k] is the size of a stream holding the first k rows; ends[0] is the header alone.
    for (int k = 0; k <= table.RecordCount(); ++k) {
        T head = table;
        head.DeleteRecordsIf([k](int row) { return row >= k; });
        ends.push_back(head.SaveToStream().size());
    }
    ASSERT_EQ(ends.back(), stream.size());
    for (qsizetype length = 0; length <= stream.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "prefix " << length);
        int complete = 0;
        // Counts the records finished within the prefix. With ends {H, e1, e2, e3} and a length
        // between e1 and e2, complete is 1. A prefix shorter than the header gives 0 and fails.
        while (complete + 1 < int(ends.size()) && ends[size_t(complete + 1)] <= length)
            ++complete;
        const bool atBoundary = std::find(ends.begin(), ends.end(), length) != ends.end();
        T loaded;
        EXPECT_EQ(loaded.LoadFromStream(stream.left(length)), atBoundary);
        ExpectSameCells(loaded, table, complete);
    }
}

// Every case loads into a full MixedTable. Loading must drop the old rows, keep only the records
// read before the fault, and set RecNo to 1 if any remain, else 0.
TEST(LabelDataTable, CorruptStreamsFailAndKeepTheRecordsBeforeTheFault) {
    const std::vector<TField> idOnly = {{4, 3, "id"}};
    const QByteArray oneRecord = TStreamBuilder(idOnly).Int(5).Bytes;
    auto withName = [](int16_t length) {
        // One field header with the given name length, followed by 400 bytes so the data is never
        // too short. Lengths 0 and 256 must be rejected on their own.
        return VersionBytes + Le32(1) + Le32(4) + Le16(3) + Le16(length) + QByteArray(400, 'a');
    };
    const TStreamBuilder textField({{100, 20, "field1"}});
    const struct {
        const char* Name;
        QByteArray Bytes;
        bool Ok;
        int Records;
    } cases[] = {
        {"bad magic", "Vex" + oneRecord.mid(3), false, 0},
        {"negative field count", VersionBytes + Le32(-1), false, 0},
        {"field count beyond the data", VersionBytes + Le32(1000000) + QByteArray(100, '\0'), false, 0},
        {"unknown type code", TStreamBuilder({{4, 7, "id"}}).Int(5).Bytes, false, 0},
        {"name length 0", withName(0), false, 0},
        {"name length 256", withName(256), false, 0},
        {"no fields", VersionBytes + Le32(0), true, 0},
        {"no fields but data", VersionBytes + Le32(0) + "x", false, 0},
        {"flag byte 2", oneRecord + '\2' + Le32(6), false, 1},
        {"negative char count", TStreamBuilder(textField).Text(u"a").Raw('\1' + Le32(-1)).Bytes, false, 1},
        {"char count past the end", TStreamBuilder(textField).Text(u"a").Raw('\1' + Le32(2147483647)).Bytes,
         false, 1},
    };
    for (const auto& c : cases) {
        T table = MixedTable();
        // Cases cover a bad tag, a negative count, a count larger than the remaining bytes, an
        // unknown type, bytes after a field-less header, a flag other than 0 or 1, and text counts
        // that are negative or past the end. The last three keep the complete record before the
        // fault.
        EXPECT_EQ(table.LoadFromStream(c.Bytes), c.Ok) << c.Name;
        EXPECT_EQ(table.RecordCount(), c.Records) << c.Name;
        EXPECT_EQ(table.RecNo(), c.Records > 0 ? 1 : 0) << c.Name;
    }
}

TEST(LabelDataTable, EmptyTableIsTheEmptyTextAndBrokenTextFails) {
    T table;
    // An empty table saves as a null text, and loading an empty text succeeds with no records.
    EXPECT_EQ(table.SaveToText(), QString());
    table = MixedTable();
    EXPECT_TRUE(table.LoadFromText(u""));
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.RecNo(), 0);

    table = MixedTable();
    // A text that is not a valid encoded stream fails and still leaves the table empty.
    EXPECT_FALSE(table.LoadFromText(u"bm90IHpsaWI="));
    EXPECT_EQ(table.RecordCount(), 0);

    // A stream with no records is a valid, empty table.
    EXPECT_TRUE(table.LoadFromText(TBinaryText::EncodeBase64Lines(TBinaryText::Deflate(T().SaveToStream()))));
    EXPECT_EQ(table.RecordCount(), 0);
    T written = MixedTable();
    written.DeleteRecordsIf([](int) { return true; });
    EXPECT_EQ(written.SaveToText(), QString());
}

TEST(LabelDataTable, RecNoStaysWithinTheRecords) {
    T table;
    table.SetRecNo(3);
    EXPECT_EQ(table.RecNo(), 0);
    table.AppendRecord();
    EXPECT_EQ(table.RecNo(), 1);
    table.AppendRecord();
    table.AppendRecord();
    // Setting RecNo clamps into 1..RecordCount: -5 and 0 give 1, and 9 gives 3. On an empty table
    // the cursor stays 0.
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1}, {2, 2}, {3, 3}, {9, 3}};
    for (const auto& [set, expected] : cases) {
        table.SetRecNo(set);
        EXPECT_EQ(table.RecNo(), expected) << set;
    }
    // Deleting the current last record moves the cursor to the new last one. Deleting a record
    // before it shifts the cursor down one, so it stays on its record.
    table.DeleteRecord(2); // the current, last record
    EXPECT_EQ(table.RecNo(), 2);
    table.DeleteRecord(0); // before the current record
    EXPECT_EQ(table.RecNo(), 1);
    table.DeleteRecord(0);
    EXPECT_EQ(table.RecNo(), 0);
}

TEST(LabelDataTable, DeletingRowsKeepsTheOtherRowsAndTheCursorOnItsRecord) {
    T table;
    for (int i = 0; i < 10; ++i) {
        table.AppendRecord();
        table.SetInt(i, T::ColId, i);
        table.SetText(i, T::ColField1, QString(i, u'é'));
        if (i % 3 == 0)
            table.SetInt(i, T::ColPrintCnt, 1);
    }
    // RecNo 6 is row 5, which holds id 5.
    table.SetRecNo(6); // id 5
    table.DeleteRecord(1);
    EXPECT_EQ(table.IntValue(table.RecNo() - 1, T::ColId), 5);
    // After deleting row 1, the ids are 0 and 2 to 9. Those with print_cnt set (0, 3, 6 and 9) are
    // removed, leaving 2, 4, 5, 7 and 8. DeleteRecordsIf returns the count removed, 4.
    EXPECT_EQ(table.DeleteRecordsIf([&](int row) { return table.IntValue(row, T::ColPrintCnt) > 0; }), 4);
    const int ids[] = {2, 4, 5, 7, 8};
    ASSERT_EQ(table.RecordCount(), 5);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(table.IntValue(row, T::ColId), ids[row]);
        EXPECT_EQ(table.TextValue(row, T::ColField1), QString(ids[row], u'é'));
    }
    EXPECT_EQ(table.IntValue(table.RecNo() - 1, T::ColId), 5);
    // RecNo 4 is row 3, which holds id 7.
    table.SetRecNo(4); // id 7, deleted next: the cursor moves to the record after it
    table.DeleteRecordsIf([&](int row) { return table.IntValue(row, T::ColId) == 7; });
    EXPECT_EQ(table.IntValue(table.RecNo() - 1, T::ColId), 8);
}

// A column first written after rows exist (and after rows were deleted) must
// line up with them, in the cells and in the stream.
TEST(LabelDataTable, AColumnFirstWrittenLateLinesUpWithTheRows) {
    T table;
    // Reserves fewer rows than the loop then appends.
    table.Reserve(3);
    for (int i = 0; i < 6; ++i) {
        table.AppendRecord();
        table.SetInt(i, T::ColId, i);
    }
    table.DeleteRecord(0);
    // Column field5 has never been written; its cells read as null with an empty view.
    EXPECT_TRUE(table.IsNull(2, T::ColField1 + 4));
    EXPECT_TRUE(table.TextView(2, T::ColField1 + 4).isEmpty());
    table.SetNull(1, T::ColField1 + 4); // no value yet: nothing to clear
    table.ReserveChars(T::ColField1 + 4, 100);
    table.SetText(2, T::ColField1 + 4, u"late");
    table.AppendRecord();
    table.SetText(5, T::ColField1 + 4, u"last");
    // Rows before this delete hold ids 1, 2, 3, 4, 5 and a null id. Removing id 1 leaves "late" on
    // row 1 (id 3) and "last" on row 4 (null id).
    table.DeleteRecordsIf([&](int row) { return table.IntValue(row, T::ColId) == 1; });
    T back;
    ASSERT_TRUE(back.LoadFromStream(table.SaveToStream()));
    // The same checks run on the edited table and on its stream copy.
    for (const T* t : {&table, &back}) {
        ASSERT_EQ(t->RecordCount(), 5);
        EXPECT_EQ(t->TextValue(1, T::ColField1 + 4), QStringLiteral("late"));
        EXPECT_EQ(t->IntValue(1, T::ColId), 3);
        EXPECT_EQ(t->TextValue(4, T::ColField1 + 4), QStringLiteral("last"));
        EXPECT_TRUE(t->IsNull(4, T::ColId));
        for (int row : {0, 2, 3})
            EXPECT_TRUE(t->IsNull(row, T::ColField1 + 4)) << row;
        EXPECT_TRUE(t->IsNull(0, T::ColField20));
    }
}

TEST(LabelDataTable, ManyEditsKeepEveryCellRight) {
    // Enough rewrites to make the columns compact their buffers several times,
    // including cells copied from other cells of the same column.
    const int rows = 40;
    T table;
    std::vector<std::optional<QString>> shadow(rows);
    for (int row = 0; row < rows; ++row)
        table.AppendRecord();
    uint32_t seed = 1;
    // A linear congruential generator. The shift drops the low bits, which repeat with short
    // periods.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int step = 0; step < 200000; ++step) {
        const int row = int(next() % rows);
        switch (next() % 5) {
        case 0:
            table.SetNull(row, T::ColField1);
            shadow[size_t(row)].reset();
            break;
        case 1: {
            const int from = int(next() % rows);
            // Copies a cell of the same column through a view, sometimes onto itself when from
            // equals row. A null source writes an empty non-null text, as the shadow records.
            table.SetText(row, T::ColField1, table.TextView(from, T::ColField1));
            shadow[size_t(row)] = shadow[size_t(from)] ? shadow[size_t(from)] : QString();
            break;
        }
        default: {
            // Lengths of 0 to 100 stay within the column limit, so the shadow never needs cutting.
            const QString text(int(next() % 101), QChar(u'a' + step % 26));
            table.SetText(row, T::ColField1, text);
            shadow[size_t(row)] = text;
        }
        }
    }
    T reloaded;
    ASSERT_TRUE(reloaded.LoadFromStream(table.SaveToStream()));
    for (const T* t : {&table, &reloaded})
        for (int row = 0; row < rows; ++row) {
            EXPECT_EQ(t->IsNull(row, T::ColField1), !shadow[size_t(row)].has_value()) << row;
            EXPECT_EQ(t->TextValue(row, T::ColField1), shadow[size_t(row)].value_or(QString())) << row;
        }
}
