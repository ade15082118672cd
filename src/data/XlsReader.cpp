#include "data/XlsReader.h"
#include "platform/KelvoraError.h"

TXlsReader::TXlsReader(const QString& path) : FPath(path) {}

TXlsReader::~TXlsReader() = default;

TWorkbookSheet TXlsReader::ReadSheet(int) {
    throw EKelvoraError(QStringLiteral("not yet"));
}
