// Where a user meets a workbook: its rows in a label's data table, printed,
// and the printed symbols read back. Numbers must print as the sheet shows
// them, dates as dates.
#include "WorkbookTestSupport.h"
#include "data/DataLayer.h"
#include "data/Workbook.h"
#include "data/WorkbookWriter.h"
#include "items/ItemKinds.h"
#include "items/LabelBar2D.h"
#include "model/LabelPrint.h"
#include "print/PrintJob.h"
#include "print/PrintTestSupport.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TPrintTest;

using namespace TWorkbookTest;

namespace {

class WorkbookPrint : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterItemKinds();
        RegisterDataSources();
    }
    static void TearDownTestSuite() { TDataSources::Install(nullptr); }

    // Rows of the sheet below its header, the way the table import takes
    // them: cell N into fieldN, rows without a first cell left out. Prints
    // one label per row with a QR Code of fields 1, 3, 5 and 6, and returns
    // what each printed symbol carries.
    QStringList PrintSheet(const QString& path) {
        auto label = MakeSheet(40, 40, 1, 1);
        const TWorkbookSheet sheet = TWorkbook::Open(path)->ReadSheet(0);
        label->DataTable.Clear();
        for (int r = 1; r < sheet.RowCount(); ++r) {
            if (sheet.Cell(r, 0).trimmed().isEmpty())
                continue;
            const int row = label->DataTable.AppendRecord();
            for (int c = 0; c < sheet.ColumnCount() && c < 20; ++c)
                label->DataTable.SetText(row, TLabelDataTable::ColField1 + c, sheet.Cell(r, c).trimmed());
        }
        label->DataTable.SetRecNo(1);
        auto bar = std::make_unique<TLabelBar2D>(label.get());
        bar->FBarcodeType = 2; // QR Code
        bar->SetText(QStringLiteral("[#(Field1)#]/[#(Field3)#]/[#(Field5)#]/[#(Field6)#]"));
        PlaceItem(*bar, 2_mm, 2_mm, 36_mm, 36_mm);
        label->AppendItem(std::move(bar));
        auto printer = std::make_unique<TFakePrinter>(300);
        TFakePrinter* pages = printer.get();
        TPrintJob job(*label);
        job.UsePrinter(std::move(printer));
        job.Print(1, 10, false, 0, QDateTime::currentDateTime());
        QStringList texts;
        for (const QImage& page : pages->Pages) {
            const auto symbol = Decode(page);
            texts << (symbol ? symbol->Text : QStringLiteral("(nothing read)"));
        }
        return texts;
    }
};

TEST_F(WorkbookPrint, SecondProducersRowsPrintAsShown) {
    for (const char* name : {"libreoffice.xlsx", "libreoffice.xls"})
        EXPECT_EQ(PrintSheet(Fixture(name)),
                  (QStringList{QStringLiteral("6901234567892/3.50/12.50%/2024-03-15"),
                               QStringLiteral("4006381333931/1,234.50/100.00%/1999-12-31"),
                               QStringLiteral("00123/0.1/2.5/")}))
            << name;
}

// An export read back into a table prints the values that were exported.
TEST_F(WorkbookPrint, ExportedRowsPrintBack) {
    QTemporaryDir dir;
    TWorkbookWriter book;
    const int sheet = book.AddSheet(QStringLiteral("001"));
    const QStringList header{QStringLiteral("f1"), {}, QStringLiteral("f3"), {}, QStringLiteral("f5"),
                             QStringLiteral("f6")};
    for (int c = 0; c < header.size(); ++c)
        book.SetText(sheet, 0, c, header[c]);
    const QStringList values{QStringLiteral("A-001"),  {},
                             QStringLiteral("批次 7"), {},
                             QStringLiteral("007"),    QStringLiteral("2026-12-14 03:30:00")};
    for (int c = 0; c < values.size(); ++c)
        book.SetText(sheet, 1, c, values[c]);
    for (const char* name : {"export.xlsx", "export.xls"}) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        book.Save(path);
        EXPECT_EQ(PrintSheet(path), QStringList{QStringLiteral("A-001/批次 7/007/2026-12-14 03:30:00")})
            << name;
    }
}

} // namespace
