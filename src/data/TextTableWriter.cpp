#include "data/TextTableWriter.h"

#include "model/LabelDataTable.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Rows encoded and written at a time.
constexpr int RowsPerBlock = 4096;

bool Fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

bool IsBlank(QChar c) {
    return c.unicode() <= u' ';
}

// Quoted when the value holds a separator, a quote or a line break, or
// starts or ends with blanks the reader would trim.
void AppendCsv(QString& block, QStringView value) {
    const bool quote =
        !value.isEmpty() && (value.contains(u',') || value.contains(u'"') || value.contains(u'\r') ||
                             value.contains(u'\n') || IsBlank(value.front()) || IsBlank(value.back()));
    if (!quote) {
        block += value;
        return;
    }
    block += u'"';
    for (QChar c : value) {
        if (c == u'"')
            block += u'"';
        block += c;
    }
    block += u'"';
}

} // namespace

bool TTextTableWriter::Write(const TLabelDataTable& table, const QString& fileName, TTextFormat format,
                             QString* error) {
    if (QFile::exists(fileName)) {
        QFile old(fileName);
        if (!old.remove())
            return Fail(error, old.errorString() + QStringLiteral(": ") + fileName);
    }
    if (table.RecordCount() == 0)
        return true;
    // Text goes out in the system's code page. A value that code page cannot
    // hold would come back as '?', so then the whole file is written again
    // as UTF-8 with its mark, which every import here reads by that mark.
    const int codePage = TCodePage::SystemCodePage();
    for (const bool utf8 : {false, true}) {
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return Fail(error, file.errorString() + QStringLiteral(": ") + fileName);
        if (utf8 && file.write("\xEF\xBB\xBF") != 3)
            return Fail(error, file.errorString() + QStringLiteral(": ") + fileName);
        bool lost = false;
        QString block;
        for (int row = 0; row < table.RecordCount() && !lost; ++row) {
            for (int col = TLabelDataTable::ColField1; col <= TLabelDataTable::ColField20; ++col) {
                if (col > TLabelDataTable::ColField1)
                    block += format == TTextFormat::Tab ? u'\t' : u',';
                const QStringView value = table.TextView(row, col);
                if (format == TTextFormat::Csv) {
                    AppendCsv(block, value);
                    continue;
                }
                // A line break inside a value would split the row when read back.
                for (QChar c : value)
                    if (c != u'\r' && c != u'\n')
                        block += c;
            }
            block += QStringLiteral("\r\n");
            if ((row + 1) % RowsPerBlock == 0 || row + 1 == table.RecordCount()) {
                const QByteArray bytes = utf8 ? block.toUtf8() : TCodePage::FromUnicode(block, codePage);
                if (!utf8 &&
                    bytes.count(TCodePage::Substitute) > block.count(QLatin1Char(TCodePage::Substitute))) {
                    lost = true;
                    break;
                }
                if (file.write(bytes) != bytes.size())
                    return Fail(error, file.errorString() + QStringLiteral(": ") + fileName);
                block.resize(0);
            }
        }
        if (lost) {
            file.cancelWriting();
            continue;
        }
        if (!file.commit())
            return Fail(error, file.errorString() + QStringLiteral(": ") + fileName);
        return true;
    }
    return true;
}
