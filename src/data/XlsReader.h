#pragma once

#include "data/Workbook.h"

#include <QStringList>

// A legacy .xls workbook read with libfreexl. The file stays open while the
// reader lives.
class TXlsReader : public TWorkbook {
public:
    explicit TXlsReader(const QString& path);
    ~TXlsReader() override;

    int SheetCount() const override { return int(FNames.size()); }
    QString SheetName(int index) const override { return FNames.value(index); }
    TWorkbookSheet ReadSheet(int index) override;

private:
    const void* FHandle = nullptr;
    QString FPath;
    QStringList FNames;
};
