#pragma once

#include "platform/LargeMemory.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TXmlNode;

// The label data table: the rows a label prints record by record, kept in
// memory and written into the label file. The columns are fixed: id, field1
// to field20, print_cnt, print_time. Every cell either has a value or is
// empty (null); a text of no characters is a value.
//
// A label may carry 100,000 rows, so the cells are stored by column: each text
// column keeps one character buffer with an offset and a length per cell, each
// integer column an int32 vector beside a null bitmap. Rows are addressed from
// 0; the current record RecNo() counts from 1. A row or column outside the
// table reads as empty and ignores writes.
class TLabelDataTable {
public:
    static constexpr int ColId = 0;
    static constexpr int ColField1 = 1;
    static constexpr int ColField20 = 20;
    static constexpr int ColPrintCnt = 21;
    static constexpr int ColPrintTime = 22;
    static constexpr int ColumnCount = 23;

    static constexpr int FieldChars = 100;
    static constexpr int PrintTimeChars = 30;

    // Type codes of the serialised table.
    static constexpr int16_t TypeText8 = 1;
    static constexpr int16_t TypeInt32 = 3;
    static constexpr int16_t TypeText16 = 20;
    static constexpr double StreamVersion = 1.91;

    // The column of a name, ignoring case ("Field1" is field1); -1 when unknown.
    static int FieldIndex(QStringView name);
    static QString FieldName(int col);
    static bool IsTextColumn(int col);
    // Characters for a text column, 4 (bytes) for an integer column.
    static int ColumnSize(int col);

    TLabelDataTable();

    int RecordCount() const { return FRowCount; }
    // Appends an all-empty row and returns its index; the first row becomes
    // the current record.
    int AppendRecord();
    // Makes room for this many rows, and for chars more characters in a
    // text column, so that a bulk append never moves the columns as they
    // grow. Room never used costs address space only.
    void Reserve(int rows);
    void ReserveChars(int col, size_t chars);
    // The current record stays where it is, or becomes the one that took the
    // deleted record's place (the last, when it was the last).
    void DeleteRecord(int row);
    // Deletes every row the predicate picks in one pass, which stays linear
    // where deleting one row at a time would move the columns once per row.
    // Returns the number of rows deleted.
    int DeleteRecordsIf(const std::function<bool(int row)>& pick);
    void Clear();

    bool IsNull(int row, int col) const;
    void SetNull(int row, int col);
    // A text cell converts: its trimmed text as a decimal number, else 0.
    // Empty cells give 0.
    int32_t IntValue(int row, int col) const;
    // On a text column the number is stored as its decimal text.
    void SetInt(int row, int col, int32_t value);
    // An integer cell gives its decimal text. An empty cell gives a null
    // QString, an empty text value a non-null empty one.
    QString TextValue(int row, int col) const;
    // The text of a text cell without copying; valid until the table changes.
    // Empty for integer columns.
    QStringView TextView(int row, int col) const;
    // Cuts the text to the column size. On an integer column a text that is
    // not a decimal number empties the cell.
    void SetText(int row, int col, QStringView text);
    // The text shown for a cell: the number for integer cells, empty for null.
    QString FieldText(int row, int col) const { return TextValue(row, col); }

    // 0 when the table is empty, else 1..RecordCount().
    int RecNo() const { return FRecNo; }
    void SetRecNo(int recNo);

    QByteArray SaveToStream() const;
    // Replaces the rows. A malformed stream keeps the complete records read
    // before the fault and gives false.
    bool LoadFromStream(const QByteArray& stream);

    // The form kept in label files: Base64 lines of a zlib stream of the
    // serialised table; the empty text for a table without rows.
    QString SaveToText() const;
    // The empty text empties the table. A text that does not decode leaves
    // the table empty and damaged, and gives false.
    bool LoadFromText(QStringView text);
    bool LoadFromText(QString&& text);
    // Whether the last text loaded did not decode. A damaged table saves
    // that text unchanged, so a file is never emptied by a fault it already
    // had; clearing the table or adding a row replaces it.
    bool IsDamaged() const { return !FDamagedText.isNull(); }

    // The same text in a label file's element: written as ASCII bytes, and
    // read by taking the element's text, which is left empty.
    void SaveToNode(TXmlNode& node) const;
    bool LoadFromNode(TXmlNode& node);

private:
    // A text column that never held a value keeps no per-row entries at all
    // (Lengths empty): most tables fill a few of the twenty fields, and the
    // others would cost six bytes a row each.
    struct TTextColumn {
        std::vector<char16_t, TLargeAllocator<char16_t>> Chars;
        std::vector<uint32_t> Offsets;
        std::vector<int16_t> Lengths; // -1: empty cell
        // Characters in Chars no cell refers to any more.
        size_t Garbage = 0;
    };
    struct TIntColumn {
        std::vector<int32_t> Values;
        std::vector<bool> Present;
    };
    struct TStreamField;

    bool IsCell(int row, int col) const;
    static size_t TextSlot(int col) { return size_t(col == ColPrintTime ? 20 : col - ColField1); }
    TTextColumn& Text(int col) { return FText[TextSlot(col)]; }
    const TTextColumn& Text(int col) const { return FText[TextSlot(col)]; }
    TIntColumn& Int(int col) { return col == ColId ? FId : FPrintCnt; }
    const TIntColumn& Int(int col) const { return col == ColId ? FId : FPrintCnt; }
    void StoreText(int row, int col, QStringView text);
    void AddGarbage(TTextColumn& column, size_t chars);
    static void Compact(TTextColumn& column);
    bool LoadFromPacked(QByteArray packed);
    void ReadRecords(const char* data, const std::vector<TStreamField>& fields, int records,
                     const std::array<size_t, ColumnCount>& charBound);

    TIntColumn FId;
    TIntColumn FPrintCnt;
    // field1..field20, then print_time.
    std::array<TTextColumn, 21> FText;
    int FRowCount = 0;
    int FRecNo = 0;
    int FReservedRows = 0;
    QString FDamagedText;
};
