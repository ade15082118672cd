#pragma once

#include "data/WorkbookSheet.h"

#include <QString>
#include <QStringList>
#include <memory>

// A workbook opened for reading: its sheets in workbook order and each
// sheet's used range as the texts a spreadsheet shows in its cells. The kind
// of file (.xls or .xlsx) is told by its content, not by its name. Every
// failure is an EKelvoraError with a message the user can act on (not a
// workbook, damaged, password-protected, too large).
class TWorkbook {
public:
    virtual ~TWorkbook() = default;

    static std::unique_ptr<TWorkbook> Open(const QString& path);

    virtual int SheetCount() const = 0;
    // 0-based position in workbook order.
    virtual QString SheetName(int index) const = 0;
    QStringList SheetNames() const;
    // The sheet's used range, read whole; 0-based position.
    virtual TWorkbookSheet ReadSheet(int index) = 0;
};
