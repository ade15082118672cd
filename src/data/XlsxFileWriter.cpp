#include "data/XlsxFileWriter.h"
#include "data/WorkbookWriter.h"
#include "platform/KelvoraError.h"

#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace {

constexpr int KMaxCellText = 32767;

[[noreturn]] void Fail(const QString& path, const QString& why) {
    throw EKelvoraError(QStringLiteral("Cannot write the workbook %1: %2").arg(path, why), TErrorKind::File,
                        QStringLiteral("EWorkbookError"));
}

} // namespace

void TXlsxFileWriter::Write(const TWorkbookWriter& workbook, const QString& path) {
    // The library keeps large sheets in temporary files of its own; give it
    // a private folder so nothing is left behind if writing fails.
    QTemporaryDir scratch;
    const QByteArray scratchName = QFile::encodeName(scratch.path());
    lxw_workbook_options options{};
    // Rows go out in order, so each is written as soon as the next starts
    // and a large sheet is never held twice; texts are stored in their cells.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(scratchName.constData());
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook* book = workbook_new_opt(fileName.constData(), &options);
    if (!book)
        Fail(path, QStringLiteral("the library cannot start a workbook"));
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_error error = LXW_NO_ERROR;
    for (const TWorkbookWriter::TSheetContent& sheet : workbook.Sheets()) {
        lxw_worksheet* target = workbook_add_worksheet(book, sheet.Name.toUtf8().constData());
        if (!target) {
            workbook_close(book);
            QFile::remove(path);
            Fail(path, QStringLiteral("the sheet name \"%1\" is refused").arg(sheet.Name));
        }
        for (const auto& [column, width] : sheet.Widths)
            worksheet_set_column(target, lxw_col_t(column), lxw_col_t(column), width, nullptr);
        for (std::size_t row = 0; row < sheet.Rows.size() && error == LXW_NO_ERROR; ++row) {
            for (const TWorkbookWriter::TCellText& cell : sheet.Rows[row]) {
                lxw_format* format = cell.Bold ? bold : nullptr;
                // Longer texts than a cell holds are cut to what it holds.
                const QByteArray text = cell.Text.left(KMaxCellText).toUtf8();
                error = text.isEmpty()
                            ? (format ? worksheet_write_blank(target, lxw_row_t(row), lxw_col_t(cell.Column),
                                                              format)
                                      : LXW_NO_ERROR)
                            : worksheet_write_string(target, lxw_row_t(row), lxw_col_t(cell.Column),
                                                     text.constData(), format);
                if (error != LXW_NO_ERROR)
                    break;
            }
        }
    }
    const lxw_error closed = workbook_close(book);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR) {
        QFile::remove(path);
        Fail(path, QString::fromUtf8(lxw_strerror(error)));
    }
}
