#include "data/TextTableReader.h"

#include "model/LabelDataTable.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QIODevice>
#include <QStringDecoder>

namespace {

constexpr qsizetype ChunkBytes = qsizetype(1) << 20;
// A code-page text is decoded up to its last byte below this: no byte of a
// multi-byte character (GB18030's four-byte forms included) is that small.
constexpr uchar SafeCutByte = 0x30;

bool IsBlank(char16_t c) {
    return c <= u' ';
}

} // namespace

TTextTableReader::TTextTableReader(TLabelDataTable& table, TTextFormat format, bool skipFirstRecord)
    : FTable(table), FFormat(format), FSkipFirst(skipFirstRecord) {
    FRecord.reserve(256);
}

void TTextTableReader::Decide(QByteArray& head) {
    if (head.startsWith("\xEF\xBB\xBF")) {
        FEncoding = TEncoding::Utf8;
        head.remove(0, 3);
    } else if (head.startsWith("\xFF\xFE")) {
        FEncoding = TEncoding::Utf16LE;
        head.remove(0, 2);
    } else if (head.startsWith("\xFE\xFF")) {
        FEncoding = TEncoding::Utf16BE;
        head.remove(0, 2);
    } else {
        FEncoding = TEncoding::CodePage;
    }
}

void TTextTableReader::Feed(const char* data, qsizetype size) {
    if (size <= 0)
        return;
    FBytesFed += size;
    FPending.append(data, size);
    if (FEncoding == TEncoding::Undecided) {
        if (FPending.size() < 3)
            return;
        Decide(FPending);
    }
    Decode(false);
}

qsizetype TTextTableReader::CutPoint(bool final) const {
    const qsizetype size = FPending.size();
    if (final)
        return size;
    if (FEncoding == TEncoding::Utf16LE || FEncoding == TEncoding::Utf16BE)
        return size & ~qsizetype(1);
    // Up to the last byte that ends a character whatever came before it:
    // ASCII in UTF-8; in a code page a byte no multi-byte character uses
    // (GB18030's four-byte forms included).
    const uchar below = FEncoding == TEncoding::Utf8 ? 0x80 : SafeCutByte;
    qsizetype i = size;
    while (i > 0 && uchar(FPending[i - 1]) >= below)
        --i;
    // A text without such a byte for far too long is cut anyway.
    if (i == 0 && size >= 4 * ChunkBytes)
        return size;
    return i;
}

void TTextTableReader::Decode(bool final) {
    const qsizetype cut = CutPoint(final);
    if (cut == 0)
        return;
    QString text;
    switch (FEncoding) {
    case TEncoding::Utf8: {
        // Each piece alone, a mark inside the text kept as a character: the
        // pieces then decode exactly as the whole would.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        text = decoder(QByteArrayView(FPending.constData(), cut));
    } break;
    case TEncoding::Utf16LE:
    case TEncoding::Utf16BE: {
        const bool little = FEncoding == TEncoding::Utf16LE;
        const auto* p = reinterpret_cast<const uchar*>(FPending.constData());
        // An odd byte at the very end is no character and is dropped.
        text.resize(cut / 2);
        for (qsizetype i = 0; i < cut / 2; ++i)
            text[i] = QChar(little ? char16_t(p[2 * i] | (p[2 * i + 1] << 8))
                                   : char16_t((p[2 * i] << 8) | p[2 * i + 1]));
        break;
    }
    default:
        text = TCodePage::ToUnicode(cut == FPending.size() ? FPending : FPending.first(cut),
                                    TCodePage::SystemCodePage());
        break;
    }
    FPending.remove(0, cut);
    Parse(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

void TTextTableReader::Keep(const char16_t* chars, qsizetype count) {
    if (FField >= Fields)
        return;
    const qsizetype room = FieldCharCap - (FRecord.size() - FFieldStart);
    if (room > 0)
        FRecord.append(reinterpret_cast<const QChar*>(chars), std::min(count, room));
}

void TTextTableReader::Parse(const char16_t* text, qsizetype size) {
    const char16_t separator = FFormat == TTextFormat::Tab ? u'\t' : u',';
    const bool csv = FFormat == TTextFormat::Csv;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i];
        if (FAfterCR) {
            FAfterCR = false;
            if (c == u'\n')
                continue;
        }
        FInRecord = true;
        const qsizetype fieldChars = FRecord.size() - FFieldStart;
        if (FQuote == TQuote::Inside) {
            // Everything up to the next quote is text.
            qsizetype end = i;
            while (end < size && text[end] != u'"')
                ++end;
            Keep(text + i, end - i);
            if (end < size)
                FQuote = TQuote::AfterQuote;
            i = end;
            continue;
        }
        if (FQuote == TQuote::AfterQuote) {
            if (c == u'"') {
                Keep(&c, 1);
                FQuote = TQuote::Inside;
                continue;
            }
            FQuote = TQuote::None;
            FKeep = fieldChars;
        }
        if (c == separator) {
            FHasContent |= csv;
            EndField();
        } else if (c == u'\r' || c == u'\n') {
            EndRecord();
            FAfterCR = c == u'\r';
        } else if (csv && c == u'"' && !FBegun) {
            FQuote = TQuote::Inside;
            FQuoted = FBegun = true;
            FHasContent = true;
        } else if (IsBlank(c) && !FBegun) {
            // Leading blanks are trimmed; trailing ones go when the field ends.
        } else {
            // The rest of the field up to a separator or line end is text:
            // a quote inside an unquoted field is an ordinary character.
            FHasContent |= !IsBlank(c);
            FBegun = true;
            qsizetype end = i + 1;
            while (end < size && text[end] != separator && text[end] != u'\r' && text[end] != u'\n')
                ++end;
            Keep(text + i, end - i);
            i = end - 1;
        }
    }
}

void TTextTableReader::EndField() {
    if (FQuote == TQuote::AfterQuote)
        FKeep = FRecord.size() - FFieldStart;
    if (FField < Fields) {
        qsizetype length = FRecord.size() - FFieldStart;
        while (length > FKeep && IsBlank(FRecord[FFieldStart + length - 1].unicode()))
            --length;
        FStart[size_t(FField)] = FFieldStart;
        FLength[size_t(FField)] = length;
    }
    ++FField;
    FFieldStart = FRecord.size();
    FKeep = 0;
    FQuoted = FBegun = false;
    FQuote = TQuote::None;
}

void TTextTableReader::EndRecord() {
    EndField();
    const bool first = FFirstRecord;
    FFirstRecord = false;
    if (FHasContent && !(first && FSkipFirst)) {
        const int row = FTable.AppendRecord();
        const QStringView record(FRecord);
        for (int field = 0; field < std::min(FField, Fields); ++field) {
            FFieldChars[size_t(field)] += FLength[size_t(field)];
            if (FLength[size_t(field)] > 0)
                FTable.SetText(row, TLabelDataTable::ColField1 + field,
                               record.sliced(FStart[size_t(field)], FLength[size_t(field)]));
        }
        ++FRows;
    }
    FRecord.resize(0);
    FField = 0;
    FFieldStart = 0;
    FHasContent = false;
    FInRecord = false;
}

void TTextTableReader::ReserveFor(qint64 totalBytes) {
    if (FRows == 0 || FBytesFed <= 0 || totalBytes <= FBytesFed)
        return;
    // A little over the rows seen so far, scaled to the whole file: room
    // to spare costs nothing until it is written.
    const double scale = double(totalBytes) / double(FBytesFed) * 1.1;
    FTable.Reserve(int(std::min(double(FTable.RecordCount()) + FRows * scale + 16, 2.0e9)));
    for (int field = 0; field < Fields; ++field)
        if (FFieldChars[size_t(field)] > 0)
            FTable.ReserveChars(TLabelDataTable::ColField1 + field,
                                size_t(double(FFieldChars[size_t(field)]) * scale));
}

void TTextTableReader::Finish() {
    if (FEncoding == TEncoding::Undecided)
        Decide(FPending);
    Decode(true);
    if (FInRecord)
        EndRecord();
}

bool TTextTableReader::ReadDevice(QIODevice& device, TLabelDataTable& table, TTextFormat format,
                                  bool skipFirstRecord, QString* error) {
    TTextTableReader reader(table, format, skipFirstRecord);
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    bool first = true;
    for (;;) {
        const qint64 n = device.read(chunk.data(), chunk.size());
        if (n < 0) {
            if (error)
                *error = device.errorString();
            return false;
        }
        if (n == 0)
            break;
        reader.Feed(chunk.constData(), qsizetype(n));
        if (first && !device.isSequential())
            reader.ReserveFor(device.size());
        first = false;
    }
    reader.Finish();
    return true;
}

bool TTextTableReader::ReadFile(const QString& fileName, TLabelDataTable& table, TTextFormat format,
                                bool skipFirstRecord, QString* error) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString() + QStringLiteral(": ") + fileName;
        return false;
    }
    return ReadDevice(file, table, format, skipFirstRecord, error);
}
