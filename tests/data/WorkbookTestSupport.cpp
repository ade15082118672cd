/*
 * Helpers for the workbook tests: Fixture appends a file name to the test data's workbooks folder,
 * and Rows flattens a sheet into one "|"-joined text per row.
 */
#include "WorkbookTestSupport.h"
#include "data/WorkbookSheet.h"

namespace TWorkbookTest {

QString Fixture(const char* name) {
    return QStringLiteral(KELVORA_TEST_DATA "/workbooks/") + QString::fromUtf8(name);
}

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

} // namespace TWorkbookTest
