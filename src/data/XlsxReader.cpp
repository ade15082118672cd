#include "data/XlsxReader.h"
#include "data/ZipArchive.h"
#include "platform/KelvoraError.h"

TXlsxReader::TXlsxReader(const QString&) {}

TXlsxReader::~TXlsxReader() = default;

TWorkbookSheet TXlsxReader::ReadSheet(int) {
    throw EKelvoraError(QStringLiteral("not yet"));
}
