// Feeds arbitrary bytes to the workbook readers, whatever the bytes start
// with, and reads every sheet: a damaged file must end in a message, never
// a crash, a hang or unbounded memory. The legacy side runs our own
// container reader, record checks and number formats; libfreexl itself
// still fails on some inputs that pass those checks (a double free inside
// its open call), so it stays out of the unattended run until its cell
// reading is replaced.
#include "data/BiffCheck.h"
#include "data/BiffFormats.h"
#include "data/CompoundFile.h"
#include "data/CompoundFileReader.h"
#include "data/XlsxReader.h"
#include "platform/KelvoraError.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>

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
    const TCompoundFileReader container(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!container.IsValid())
        return 0;
    const std::optional<QByteArray> stream = container.Stream({QStringLiteral("Workbook")});
    if (!stream || TBiffCheck::Check(*stream) != TBiffCheck::TResult::Ok)
        return 0;
    const TBiffFormats formats(*stream);
    (void)formats;
    (void)TCompoundFile::Build(QStringLiteral("Workbook"), *stream);
    return 0;
}
