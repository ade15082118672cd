#pragma once

#include "data/Workbook.h"

#include <QStringList>
#include <memory>

class QTemporaryFile;
class TBiffFormats;

// A legacy .xls workbook read with libfreexl. The library reads a checked
// copy of the workbook stream, which lives as long as the reader; the number
// formats, which the library does not hand out, come from our own look at
// the same stream, so numbers read as they show, as in an .xlsx.
class TXlsReader : public TWorkbook {
public:
    explicit TXlsReader(const QString& path);
    ~TXlsReader() override;

    int SheetCount() const override { return int(FNames.size()); }
    QString SheetName(int index) const override { return FNames.value(index); }
    TWorkbookSheet ReadSheet(int index) override;

private:
    std::unique_ptr<TBiffFormats> FFormats;
    std::unique_ptr<QTemporaryFile> FClean;
    const void* FHandle = nullptr;
    QString FPath;
    QStringList FNames;
    bool FDate1904 = false;
};
