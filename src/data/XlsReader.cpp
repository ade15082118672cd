#include "data/XlsReader.h"
#include "data/CellFormat.h"
#include "platform/KelvoraError.h"

#include <QFile>
#include <freexl.h>

namespace {

[[noreturn]] void Fail(const QString& path, const QString& why) {
    throw EKelvoraError(QStringLiteral("Cannot read the workbook %1: %2").arg(path, why), TErrorKind::File,
                        QStringLiteral("EWorkbookError"));
}

// An .xlsx protected by a password is a compound document too, holding the
// encrypted package instead of a workbook stream.
bool IsEncryptedPackage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(qint64(64) << 20);
    const QString name = QStringLiteral("EncryptedPackage");
    const QByteArray utf16(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    return bytes.contains(utf16);
}

} // namespace

TXlsReader::TXlsReader(const QString& path) : FPath(path) {
    const int opened = freexl_open(QFile::encodeName(path).constData(), &FHandle);
    if (opened != FREEXL_OK) {
        freexl_close(FHandle);
        FHandle = nullptr;
        if (IsEncryptedPackage(path))
            Fail(path, QStringLiteral("the workbook is password-protected"));
        if (opened == FREEXL_INSUFFICIENT_MEMORY)
            Fail(path, QStringLiteral("there is not enough memory"));
        Fail(path, QStringLiteral("the file is damaged or not an Excel workbook (error %1)").arg(opened));
    }
    unsigned int info = 0;
    if (freexl_get_info(FHandle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(FHandle);
        FHandle = nullptr;
        Fail(path, QStringLiteral("the workbook is password-protected"));
    }
    unsigned int sheets = 0;
    freexl_get_info(FHandle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned short i = 0; i < sheets; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(FHandle, i, &name) != FREEXL_OK || !name)
            break;
        FNames << QString::fromUtf8(name);
    }
}

TXlsReader::~TXlsReader() {
    if (FHandle)
        freexl_close(FHandle);
}

TWorkbookSheet TXlsReader::ReadSheet(int index) {
    TWorkbookSheet sheet;
    if (index < 0 || index >= FNames.size() ||
        freexl_select_active_worksheet(FHandle, unsigned(index)) != FREEXL_OK)
        Fail(FPath, QStringLiteral("it has no sheet %1").arg(index + 1));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(FHandle, &rows, &columns) != FREEXL_OK)
        Fail(FPath, QStringLiteral("the sheet %1 is damaged").arg(FNames[index]));
    if (rows > unsigned(TWorkbookSheet::KMaxRows) || columns > TWorkbookSheet::KMaxColumns)
        Fail(FPath, QStringLiteral("the sheet %1 is too large").arg(FNames[index]));
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(FHandle, r, c, &cell) != FREEXL_OK)
                continue;
            switch (cell.type) {
            case FREEXL_CELL_INT:
                sheet.Add(int(r), c, QString::number(cell.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE:
                // The reader hands numbers without their format; they read
                // as the General format shows them.
                sheet.Add(int(r), c, TCellFormat::General(cell.value.double_value));
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (cell.value.text_value)
                    sheet.Add(int(r), c, QString::fromUtf8(cell.value.text_value));
                break;
            default:
                break;
            }
        }
    }
    sheet.Finish();
    return sheet;
}
