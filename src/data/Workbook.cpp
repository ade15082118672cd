#include "data/Workbook.h"
#include "data/XlsReader.h"
#include "data/XlsxReader.h"
#include "platform/KelvoraError.h"

#include <QFile>

std::unique_ptr<TWorkbook> TWorkbook::Open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EKelvoraError(QStringLiteral("Cannot open the workbook %1: %2").arg(path, file.errorString()),
                            TErrorKind::File, QStringLiteral("EWorkbookError"));
    const QByteArray head = file.read(8);
    file.close();
    // A compound document holds a legacy workbook, or an .xlsx that a
    // password has encrypted; an .xlsx is a zip archive.
    if (head.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
        return std::make_unique<TXlsReader>(path);
    if (head.startsWith("PK\x03\x04"))
        return std::make_unique<TXlsxReader>(path);
    throw EKelvoraError(QStringLiteral("%1 is not an Excel workbook (.xls or .xlsx)").arg(path),
                        TErrorKind::File, QStringLiteral("EWorkbookError"));
}

QStringList TWorkbook::SheetNames() const {
    QStringList names;
    for (int i = 0; i < SheetCount(); ++i)
        names << SheetName(i);
    return names;
}
