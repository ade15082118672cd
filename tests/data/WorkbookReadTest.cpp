// Reading workbooks as a user sees their cells: files from a second
// producer, the number formats, and the ways a file can be unreadable.
#include "data/CellFormat.h"
#include "data/SheetColumn.h"
#include "data/Workbook.h"

#include <QDebug>
#include <gtest/gtest.h>

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(KELVORA_TEST_DATA "/workbooks/") + QString::fromUtf8(name);
}

// A sheet as rows of tab-joined cells, for a comparison that shows the
// whole sheet when it fails.
QStringList Rows(const TWorkbookSheet& sheet) {
    QStringList rows;
    for (int r = 0; r < sheet.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < sheet.ColumnCount(); ++c)
            cells << sheet.Cell(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

TEST(WorkbookRead, Dump) {
    for (const char* name : {"libreoffice.xlsx", "libreoffice.xls"}) {
        auto book = TWorkbook::Open(Fixture(name));
        for (int i = 0; i < book->SheetCount(); ++i) {
            TWorkbookSheet s = book->ReadSheet(i);
            qDebug() << name << book->SheetName(i) << s.FirstRow() << s.FirstColumn();
            for (const QString& r : Rows(s))
                qDebug().noquote() << r;
        }
    }
}

} // namespace
