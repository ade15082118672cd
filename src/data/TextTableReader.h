#pragma once

#include "data/DataTableIo.h"

#include <QByteArray>
#include <QString>
#include <array>

class QIODevice;
class TLabelDataTable;

// Reads tab-separated or comma-separated text into data table rows as the
// bytes arrive, so that a file of millions of lines never sits in memory as
// text. The first bytes decide the encoding: a UTF-8 or UTF-16 byte-order
// mark, else the system code page. Records whose text is only blanks are
// skipped; each piece, trimmed, goes into field1..field20 and pieces past the
// twentieth are dropped. Tab text splits at every TAB. CSV honours double
// quotes: a quoted field keeps its separators, line breaks and doubled quotes
// as text, and its blanks.
class TTextTableReader {
public:
    TTextTableReader(TLabelDataTable& table, TTextFormat format, bool skipFirstRecord);

    void Feed(const char* data, qsizetype size);
    // Makes room in the table for a file of totalBytes, judged by the rows
    // read from the bytes fed so far.
    void ReserveFor(qint64 totalBytes);
    // Ends the last record; call once after the last bytes.
    void Finish();
    int RowsAdded() const { return FRows; }

    // Reads a whole device or file into the table. False with a message when
    // the file cannot be read.
    static bool ReadDevice(QIODevice& device, TLabelDataTable& table, TTextFormat format,
                           bool skipFirstRecord, QString* error = nullptr);
    static bool ReadFile(const QString& fileName, TLabelDataTable& table, TTextFormat format,
                         bool skipFirstRecord, QString* error = nullptr);

private:
    enum class TEncoding { Undecided, Utf8, Utf16LE, Utf16BE, CodePage };
    enum class TQuote { None, Inside, AfterQuote };

    // A field's characters beyond this are never kept; a table cell holds far
    // fewer, this bounds what an unterminated quote can hold on to.
    static constexpr int FieldCharCap = 4096;
    static constexpr int Fields = 20;

    void Decide(QByteArray& head);
    // How many pending bytes decode now without cutting a character.
    qsizetype CutPoint(bool final) const;
    void Decode(bool final);
    void Parse(const char16_t* text, qsizetype size);
    // Adds characters to the field being read, up to the cap.
    void Keep(const char16_t* chars, qsizetype count);
    void EndField();
    void EndRecord();

    TLabelDataTable& FTable;
    TTextFormat FFormat;
    bool FSkipFirst;
    TEncoding FEncoding = TEncoding::Undecided;
    QByteArray FPending; // bytes kept until they decode whole

    // The record being read: its fields' text one after the other.
    QString FRecord;
    std::array<qsizetype, Fields> FStart{};
    std::array<qsizetype, Fields> FLength{};
    int FField = 0; // the field being read, from 0
    qsizetype FFieldStart = 0;
    qsizetype FKeep = 0; // characters from the field start no trim may take (quoted text)
    bool FQuoted = false;
    // Something but leading blanks was read in the field, kept or not: a
    // quote from here on is text.
    bool FBegun = false;
    TQuote FQuote = TQuote::None;
    bool FHasContent = false; // anything but blanks in the record
    bool FAfterCR = false;
    bool FInRecord = false; // characters read since the last record ended
    bool FFirstRecord = true;
    int FRows = 0;
    qint64 FBytesFed = 0;
    // Characters stored per field, for judging the room a file needs.
    std::array<qint64, Fields> FFieldChars{};
};
