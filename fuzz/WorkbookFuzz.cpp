// Feeds arbitrary bytes to both workbook readers, whatever the bytes start
// with, and reads every sheet: a damaged file must end in a message, never
// a crash, a hang or unbounded memory.
#include "data/XlsReader.h"
#include "data/XlsxReader.h"
#include "platform/KelvoraError.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

void ReadAll(TWorkbook& book) {
    for (int i = 0; i < book.SheetCount(); ++i) {
        const TWorkbookSheet sheet = book.ReadSheet(i);
        // Touch the corners, where an index slip would show.
        sheet.Cell(0, 0);
        sheet.Cell(sheet.RowCount() - 1, sheet.ColumnCount() - 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Both readers work on files: libfreexl opens by name.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        TXlsxReader book(path);
        ReadAll(book);
    } catch (const EKelvoraError&) {
    }
    try {
        TXlsReader book(path);
        ReadAll(book);
    } catch (const EKelvoraError&) {
    }
    return 0;
}
