#include "data/WorkbookWriter.h"
#include "platform/KelvoraError.h"

TWorkbookFormat TWorkbookWriter::FormatForFileName(const QString& path) {
    return path.endsWith(QStringLiteral("xls"), Qt::CaseInsensitive) ? TWorkbookFormat::Xls
                                                                     : TWorkbookFormat::Xlsx;
}

int TWorkbookWriter::AddSheet(const QString& name) {
    FSheets.push_back({name, {}, {}, 0});
    return int(FSheets.size()) - 1;
}

void TWorkbookWriter::SetText(int, int, int, const QString&) {}
void TWorkbookWriter::SetBold(int, int, int, bool) {}
void TWorkbookWriter::SetColumnWidth(int, int, double) {}

void TWorkbookWriter::Save(const QString& path) const {
    Save(path, FormatForFileName(path));
}

void TWorkbookWriter::Save(const QString&, TWorkbookFormat) const {
    throw EKelvoraError(QStringLiteral("not yet"));
}
