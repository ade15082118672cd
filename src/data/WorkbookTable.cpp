#include "data/WorkbookTable.h"

#include "model/LabelDataTable.h"

TImportResult TWorkbookTable::Read(const QString& fileName, const TSheetChoice&, bool, TLabelDataTable&) {
    TImportResult result;
    result.Error = QStringLiteral("Workbooks cannot be read yet: ") + fileName;
    return result;
}

bool TWorkbookTable::Write(const TLabelDataTable&, const QString& fileName, QString* error) {
    if (error)
        *error = QStringLiteral("Workbooks cannot be written yet: ") + fileName;
    return false;
}
