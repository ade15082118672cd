#pragma once

#include "data/Workbook.h"

#include <QStringList>
#include <memory>
#include <vector>

class TCellFormat;
class TZipArchive;

// An .xlsx workbook: a zip archive of XML parts read with minizip and
// QXmlStreamReader. The shared strings and number formats are read when the
// workbook opens; a sheet is streamed, never held as a document tree.
class TXlsxReader : public TWorkbook {
public:
    explicit TXlsxReader(const QString& path);
    ~TXlsxReader() override;

    int SheetCount() const override { return int(FNames.size()); }
    QString SheetName(int index) const override { return FNames.value(index); }
    TWorkbookSheet ReadSheet(int index) override;

private:
    void ReadWorkbookPart(const QString& part);
    void ReadSharedStrings(const QString& part);
    void ReadStyles(const QString& part);

    std::unique_ptr<TZipArchive> FZip;
    QStringList FNames;
    QStringList FSheetParts;
    QStringList FSharedStrings;
    // cellXfs index -> the number format code of that cell style.
    std::vector<QString> FXfFormats;
    bool FDate1904 = false;
};
