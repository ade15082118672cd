#include "data/TextTableReader.h"

#include "model/LabelDataTable.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QIODevice>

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
    switch (FEncoding) {
    case TEncoding::Utf8:
        FDecoder.emplace(QStringConverter::Utf8);
        break;
    case TEncoding::Utf16LE:
        FDecoder.emplace(QStringConverter::Utf16LE);
        break;
    case TEncoding::Utf16BE:
        FDecoder.emplace(QStringConverter::Utf16BE);
        break;
    default:
        break;
    }
}

void TTextTableReader::Feed(const char* data, qsizetype size) {
    if (size <= 0)
        return;
    if (FEncoding == TEncoding::Undecided) {
        FPending.append(data, size);
        if (FPending.size() < 3)
            return;
        QByteArray head;
        head.swap(FPending);
        Decide(head);
        Feed(head.constData(), head.size());
        return;
    }
    if (FDecoder) {
        const QString text = (*FDecoder)(QByteArrayView(data, size));
        Parse(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
        return;
    }
    FPending.append(data, size);
    DecodeCodePage(false);
}

void TTextTableReader::DecodeCodePage(bool final) {
    qsizetype cut = FPending.size();
    if (!final) {
        // Keep the tail that may end inside a character, unless the text has
        // no safe place to cut for far too long.
        qsizetype i = FPending.size();
        while (i > 0 && uchar(FPending[i - 1]) >= SafeCutByte)
            --i;
        if (i > 0 || FPending.size() < 4 * ChunkBytes)
            cut = i;
    }
    if (cut == 0)
        return;
    const QString text = TCodePage::ToUnicode(cut == FPending.size() ? FPending : FPending.first(cut),
                                              TCodePage::SystemCodePage());
    FPending.remove(0, cut);
    Parse(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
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
        const bool keep = FField < Fields && fieldChars < FieldCharCap;
        if (FQuote == TQuote::Inside) {
            if (c == u'"')
                FQuote = TQuote::AfterQuote;
            else if (keep)
                FRecord.append(QChar(c));
            continue;
        }
        if (FQuote == TQuote::AfterQuote) {
            if (c == u'"') {
                if (keep)
                    FRecord.append(QChar(c));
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
        } else if (csv && c == u'"' && fieldChars == 0 && !FQuoted) {
            FQuote = TQuote::Inside;
            FQuoted = true;
            FHasContent = true;
        } else if (IsBlank(c)) {
            // Leading blanks are trimmed; trailing ones go when the field ends.
            if ((fieldChars > 0 || FQuoted) && keep)
                FRecord.append(QChar(c));
        } else {
            FHasContent = true;
            if (keep)
                FRecord.append(QChar(c));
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
    FQuoted = false;
    FQuote = TQuote::None;
}

void TTextTableReader::EndRecord() {
    EndField();
    const bool first = FFirstRecord;
    FFirstRecord = false;
    if (FHasContent && !(first && FSkipFirst)) {
        const int row = FTable.AppendRecord();
        const QStringView record(FRecord);
        for (int field = 0; field < std::min(FField, Fields); ++field)
            if (FLength[size_t(field)] > 0)
                FTable.SetText(row, TLabelDataTable::ColField1 + field,
                               record.sliced(FStart[size_t(field)], FLength[size_t(field)]));
        ++FRows;
    }
    FRecord.resize(0);
    FField = 0;
    FFieldStart = 0;
    FHasContent = false;
    FInRecord = false;
}

void TTextTableReader::Finish() {
    if (FEncoding == TEncoding::Undecided) {
        QByteArray head;
        head.swap(FPending);
        Decide(head);
        if (!head.isEmpty())
            Feed(head.constData(), head.size());
    }
    if (FEncoding == TEncoding::CodePage)
        DecodeCodePage(true);
    else if (FDecoder) {
        // A cut-off character at the very end decodes as a replacement.
        const QString rest = (*FDecoder)(QByteArrayView());
        Parse(reinterpret_cast<const char16_t*>(rest.utf16()), rest.size());
    }
    if (FInRecord)
        EndRecord();
}

bool TTextTableReader::ReadDevice(QIODevice& device, TLabelDataTable& table, TTextFormat format,
                                  bool skipFirstRecord, QString* error) {
    TTextTableReader reader(table, format, skipFirstRecord);
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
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
