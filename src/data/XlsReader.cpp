#include "data/XlsReader.h"
#include "data/BiffCheck.h"
#include "data/BiffFormats.h"
#include "data/CellFormat.h"
#include "data/CompoundFile.h"
#include "data/CompoundFileReader.h"
#include "platform/FileBytes.h"
#include "platform/KelvoraError.h"

#include <QFile>
#include <QTemporaryFile>
#include <freexl.h>

namespace {

[[noreturn]] void Fail(const QString& path, const QString& why) {
    throw EKelvoraError(QStringLiteral("Cannot read the workbook %1: %2").arg(path, why), TErrorKind::File,
                        QStringLiteral("EWorkbookError"));
}

constexpr qint64 KMaxFileBytes = qint64(1) << 30;

} // namespace

// libfreexl trusts the container and the record sizes it reads, so the
// workbook stream is taken out by our own checked reader, looked over, and
// handed to the library in a fresh container of our own making.
TXlsReader::TXlsReader(const QString& path) : FPath(path) {
    QString error;
    std::optional<QByteArray> bytes = TFileBytes::Read(path, KMaxFileBytes, &error);
    if (!bytes)
        Fail(path, error);
    const TCompoundFileReader container(std::move(*bytes));
    if (!container.IsValid())
        Fail(path, QStringLiteral("the file is damaged or not an Excel workbook"));
    // An .xlsx protected by a password is a compound document holding the
    // encrypted package instead of a workbook stream.
    if (container.HasEntry(QStringLiteral("EncryptedPackage")))
        Fail(path, QStringLiteral("the workbook is password-protected"));
    // "Book" holds the older BIFF5 workbooks.
    QString streamName;
    std::optional<QByteArray> stream;
    for (const QString& name : {QStringLiteral("Workbook"), QStringLiteral("Book")})
        if ((stream = container.Stream({name}))) {
            streamName = name;
            break;
        }
    if (!stream)
        Fail(path, QStringLiteral("the file is damaged or not an Excel workbook"));
    switch (TBiffCheck::Check(*stream)) {
    case TBiffCheck::TResult::Encrypted:
        Fail(path, QStringLiteral("the workbook is password-protected"));
    case TBiffCheck::TResult::Damaged:
        Fail(path, QStringLiteral("the workbook is damaged"));
    case TBiffCheck::TResult::Ok:
        break;
    }
    FFormats = std::make_unique<TBiffFormats>(*stream);
    FClean = std::make_unique<QTemporaryFile>();
    if (!FClean->open())
        Fail(path, FClean->errorString());
    FClean->write(TCompoundFile::Build(streamName, *stream));
    FClean->flush();
    const int opened = freexl_open(QFile::encodeName(FClean->fileName()).constData(), &FHandle);
    if (opened != FREEXL_OK) {
        FHandle = nullptr;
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
    unsigned int mode = 0;
    FDate1904 = freexl_get_info(FHandle, FREEXL_BIFF_DATEMODE, &mode) == FREEXL_OK &&
                mode == FREEXL_BIFF_DATEMODE_1904;
    unsigned int sheets = 0;
    freexl_get_info(FHandle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned short i = 0; i < sheets; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(FHandle, i, &name) != FREEXL_OK || !name) {
            freexl_close(FHandle);
            FHandle = nullptr;
            Fail(path, QStringLiteral("the workbook is damaged: sheet %1 cannot be read").arg(i + 1));
        }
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
            case FREEXL_CELL_DOUBLE: {
                // The library hands numbers without their format; it comes
                // from our own look at the cell's record.
                const double value =
                    cell.type == FREEXL_CELL_INT ? cell.value.int_value : cell.value.double_value;
                const QString code = FFormats->Code(index, int(r), c);
                sheet.Add(int(r), c,
                          code.isEmpty() ? TCellFormat::General(value)
                                         : TCellFormat::Display(value, code, FDate1904));
                break;
            }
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
