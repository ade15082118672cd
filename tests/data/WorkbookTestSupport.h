#pragma once

#include <QString>
#include <QStringList>

class TWorkbookSheet;

namespace TWorkbookTest {
// A workbook fixture's full path.
QString Fixture(const char* name);
// A sheet as rows of cells joined by "|", so a failure shows the sheet.
QStringList Rows(const TWorkbookSheet& sheet);
} // namespace TWorkbookTest
