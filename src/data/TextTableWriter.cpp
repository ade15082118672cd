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
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, file.errorString() + QStringLiteral(": ") + fileName);
    const int codePage = TCodePage::SystemCodePage();
    QString block;
    for (int row = 0; row < table.RecordCount(); ++row) {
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
            const QByteArray bytes = TCodePage::FromUnicode(block, codePage);
            if (file.write(bytes) != bytes.size())
                return Fail(error, file.errorString() + QStringLiteral(": ") + fileName);
            block.resize(0);
        }
    }
    if (!file.commit())
        return Fail(error, file.errorString() + QStringLiteral(": ") + fileName);
    return true;
}
