// The data window as the user meets it in the designer: the grid over the
// label's rows, the record it selects showing on the canvas, the import,
// clear and locate commands, and the options kept in the saved label.
#include "ui/data/FmData.h"

#include "../print/PrintTestSupport.h"
#include "DefinitionTestSupport.h"
#include "app/ErrorHandler.h"
#include "app/GSet.h"
#include "data/Workbook.h"
#include "data/WorkbookSheet.h"
#include "items/LabelBar1D.h"
#include "items/LabelText.h"
#include "model/LabelDataTable.h"
#include "print/PrinterPort.h"
#include "ui/MainDesign.h"
#include "ui/data/DataGridModel.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

// SetUp sends error messages to Shown instead of message boxes. It shows the main window, adds a
// text item that reads Field1, and opens the data window through ButtonData. The data window is
// then found as the main window's child.
class FmDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemKinds();
        App = ChineseApp();
        TKelvoraApp::ErrorHandler()->SetShowMessage([this](const QString& text) { Shown << text; });
        Window = std::make_unique<TFmMainDesign>();
        Window->show();
        QApplication::processEvents();
        auto item = std::make_unique<TLabelText>(Doc());
        item->SetText(QStringLiteral("[#(Field1)#]"));
        Doc()->AppendItem(std::move(item));
        Window->Action(u"ButtonData")->trigger();
        Data = Window->findChild<TFmData*>();
        ASSERT_NE(Data, nullptr);
        ASSERT_TRUE(Data->isVisible());
    }
    void TearDown() override {
        // The window is reset before the app, so the window goes before the application object.
        Window.reset();
        App.reset();
    }
    TLabelPrint* Doc() const { return Window->Document(); }
    // Rows of field1 values and print counts (-99: empty).
    void Fill(std::initializer_list<std::pair<const char*, int>> rows) {
        // The table is cleared and refilled row by row. The print count is set only when it is not
        // -99, so such rows keep it empty. RefreshGrid runs after the direct table edits so the
        // grid shows them.
        TLabelDataTable& table = Doc()->DataTable;
        table.Clear();
        for (const auto& [value, count] : rows) {
            const int row = table.AppendRecord();
            table.SetText(row, TLabelDataTable::ColField1, QString::fromUtf8(value));
            if (count != -99)
                table.SetInt(row, TLabelDataTable::ColPrintCnt, count);
        }
        Data->RefreshGrid();
    }
    QStringList Field1() const {
        QStringList values;
        for (int row = 0; row < Doc()->DataTable.RecordCount(); ++row)
            values << Doc()->DataTable.TextValue(row, TLabelDataTable::ColField1);
        return values;
    }
    // The first item is the text item from SetUp, so its value is the current record's Field1.
    QString CanvasValue() const { return Doc()->Items().front()->TextValue(); }
    QTableView* Grid() const { return Find<QTableView>(*Data, QStringLiteral("GridData")); }
    // Answers the Yes/No question the next command asks.
    static void Answer(QMessageBox::StandardButton button) {
        // The queued answer clicks only when the modal is a message box; other dialogs are left
        // alone.
        TModalAnswer::Next([button](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->button(button)->click();
        });
    }

    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TFmMainDesign> Window;
    TFmData* Data = nullptr;
    QStringList Shown;
    QTemporaryDir Dir;
};

} // namespace

TEST_F(FmDataTest, GridShowsTheRowsAndTheChosenRowShowsOnTheLabel) {
    Fill({{"A-1", -99}, {"B-2", 1}, {"C-3", -99}});
    QAbstractItemModel* model = Grid()->model();
    ASSERT_EQ(model->rowCount(), 3);
    // The 23 columns are the number, 20 fields, the print count and the print time.
    EXPECT_EQ(model->columnCount(), 23);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("字段1"));
    EXPECT_EQ(model->headerData(20, Qt::Horizontal).toString(), QStringLiteral("字段20"));
    EXPECT_EQ(model->headerData(21, Qt::Horizontal).toString(), QStringLiteral("打印次数"));
    EXPECT_EQ(model->headerData(22, Qt::Horizontal).toString(), QStringLiteral("打印时间"));
    // The id column counts the rows, whatever id the rows carry.
    EXPECT_EQ(model->index(2, 0).data().toInt(), 3);
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("B-2"));
    EXPECT_EQ(model->index(1, 21).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(Find<QLabel>(*Data, QStringLiteral("LabelCount"))->text(), QStringLiteral("3"));

    // Choosing a row makes it the current record, and the canvas follows.
    Grid()->selectRow(2);
    QApplication::processEvents();
    // RecNo counts from 1, so grid row 2 is record 3.
    EXPECT_EQ(Doc()->DataTable.RecNo(), 3);
    EXPECT_EQ(CanvasValue(), QStringLiteral("C-3"));
    Grid()->selectRow(0);
    QApplication::processEvents();
    EXPECT_EQ(CanvasValue(), QStringLiteral("A-1"));

    SwitchLanguage(*App, QStringLiteral("ENGLISH"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Field1"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("No."));
}

TEST_F(FmDataTest, ImportedRowsReachTheSavedLabel) {
    const QString csv = Dir.filePath(QStringLiteral("rows.csv"));
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file opens with a UTF-8 byte order mark and a header line. After the first data row
        // comes a line of blanks only, then a row with an empty middle field.
        file.write("\xEF\xBB\xBF"
                   "code,name\r\n"
                   "P-100,\xE8\x9E\xBA\xE6\xA0\x93"
                   " M3\r\n"
                   "   \r\n"
                   "P-101,,third\r\n");
    }
    Fill({{"old", -99}});
    // With the first line ignored, the header drops out and the blank line adds no row. The import
    // replaces the old row, leaving two.
    Find<QCheckBox>(*Data, QStringLiteral("ckIgnoreFirstLine"))->setChecked(true);
    QStringList filters;
    // SetAskPath stands in for the file dialog. It records the filter, gives the CSV for opening
    // and nothing for saving.
    Data->SetAskPath([&](bool save, const QString& filter) {
        filters << filter;
        return save ? QString() : csv;
    });
    Data->findChild<QAction*>(QStringLiteral("ActionImportCSV"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(filters, QStringList{QStringLiteral("CSV Files (*.csv *.txt)")});
    EXPECT_EQ(Grid()->model()->rowCount(), 2);
    EXPECT_EQ(Find<QLineEdit>(*Data, QStringLiteral("edImportFile"))->text(), csv);
    // After the import the first row is current, so the canvas shows P-100.
    EXPECT_EQ(CanvasValue(), QStringLiteral("P-100"));
    EXPECT_TRUE(Doc()->IsModified);

    const QString path = Dir.filePath(QStringLiteral("label.mpt"));
    Doc()->SaveToFile(path);
    TLabelPrint again;
    ASSERT_TRUE(again.LoadFromFile(path));
    ASSERT_EQ(again.DataTable.RecordCount(), 2);
    // Columns 1 to 3 hold Field1 to Field3. The empty middle field of P-101 moves nothing: "third"
    // stays in Field3.
    EXPECT_EQ(again.DataTable.TextValue(0, 2), QStringLiteral("螺栓 M3"));
    EXPECT_EQ(again.DataTable.TextValue(1, 1), QStringLiteral("P-101"));
    EXPECT_EQ(again.DataTable.TextValue(1, 3), QStringLiteral("third"));
    // The ignore-first-line option is saved with the label.
    EXPECT_TRUE(again.dataIgnoreFirsLine1);

    // The text filter follows the language.
    Data->findChild<QAction*>(QStringLiteral("ActionImportTxt"))->trigger();
    EXPECT_EQ(filters.last(), QStringLiteral("文本文件 (*.txt)"));
}

TEST_F(FmDataTest, AWorkbookImportsFromTheChosenSheetAndACancelLosesNothing) {
    Fill({{"old", -99}});
    Find<QCheckBox>(*Data, QStringLiteral("ckIgnoreFirstLine"))->setChecked(true);
    QString ask = QStringLiteral(KELVORA_TEST_DATA "/workbooks/libreoffice.xlsx");
    Data->SetAskPath([&](bool, const QString&) { return ask; });
    QStringList offered;
    int choice = 0;
    // SetAskSheet offers the sheet names and returns the answer. An answer of 0 imports nothing
    // and keeps the old row; an answer of 2 imports two rows.
    Data->SetAskSheet([&](const QStringList& names) {
        offered = names;
        return choice;
    });
    Data->findChild<QAction*>(QStringLiteral("ActionImportExcel"))->trigger();
    EXPECT_EQ(offered, (QStringList{"Products", "第二页", "Offset"}));
    EXPECT_EQ(Field1(), QStringList{"old"});

    choice = 2;
    Data->findChild<QAction*>(QStringLiteral("ActionImportExcel"))->trigger();
    EXPECT_EQ(Field1(), (QStringList{"1", "2"}));
    EXPECT_EQ(Doc()->DataTable.TextValue(0, 2), QStringLiteral("螺丝 M3"));
    EXPECT_EQ(Grid()->model()->rowCount(), 2);

    // The export: the marks first, then the fields, under their captions.
    ask = Dir.filePath(QStringLiteral("out.xlsx"));
    QString done;
    TModalAnswer::CloseMessageBox(&done);
    Data->findChild<QAction*>(QStringLiteral("ActionExportExcel"))->trigger();
    EXPECT_EQ(done, QStringLiteral("导出完成"));
    auto book = TWorkbook::Open(ask);
    ASSERT_NE(book, nullptr);
    // The export writes a single sheet named 001.
    EXPECT_EQ(book->SheetNames(), QStringList{"001"});
    const TWorkbookSheet sheet = book->ReadSheet(0);
    // One header row plus the two imported rows.
    ASSERT_EQ(sheet.RowCount(), 3);
    EXPECT_EQ(sheet.Cell(0, 0), QStringLiteral("打印次数"));
    EXPECT_EQ(sheet.Cell(0, 2), QStringLiteral("字段1"));
    EXPECT_EQ(sheet.Cell(2, 3), QStringLiteral("螺母"));
}

TEST_F(FmDataTest, ClearCommandsAskFirstAndPickTheirRows) {
    // Each case names a clear action and the Field1 values that must remain after a Yes.
    struct TCase {
        const char* Action;
        QStringList Kept;
    };
    // Counts: empty, 0, 1, 2, -1.
    const TCase cases[] = {
        {"ActionClearNoPrint", {"c1", "c2", "c-1"}},
        {"ActionClearPrint", {"empty", "c0", "c-1"}},
        {"ActionClearAll", {}},
    };
    for (const TCase& c : cases) {
        Fill({{"empty", -99}, {"c0", 0}, {"c1", 1}, {"c2", 2}, {"c-1", -1}});
        auto* action = Data->findChild<QAction*>(QString::fromLatin1(c.Action));
        // With No first, nothing may be removed; with Yes, the rows are cleared.
        Answer(QMessageBox::No);
        action->trigger();
        EXPECT_EQ(Field1().size(), 5) << c.Action;
        Answer(QMessageBox::Yes);
        action->trigger();
        EXPECT_EQ(Field1(), c.Kept) << c.Action;
        EXPECT_EQ(Grid()->model()->rowCount(), c.Kept.size()) << c.Action;
    }
}

TEST_F(FmDataTest, LocateGoesToTheFirstUnprintedRowOrTheLast) {
    // Row c has an empty count and comes before d's 0, so c is the first unprinted row: record 3,
    // grid row 2.
    Fill({{"a", 1}, {"b", 2}, {"c", -99}, {"d", 0}});
    Find<QToolButton>(*Data, QStringLiteral("ButtonLocate"))->click();
    QApplication::processEvents();
    EXPECT_EQ(Doc()->DataTable.RecNo(), 3);
    EXPECT_EQ(Grid()->currentIndex().row(), 2);
    EXPECT_EQ(CanvasValue(), QStringLiteral("c"));
    // When every row is printed, Locate goes to the last row, record 2.
    Fill({{"a", 1}, {"b", 2}});
    Find<QToolButton>(*Data, QStringLiteral("ButtonLocate"))->click();
    EXPECT_EQ(Doc()->DataTable.RecNo(), 2);
}

TEST_F(FmDataTest, OptionsGoIntoTheSavedLabelAndComeBackWithIt) {
    // The flag is cleared so hiding the window can be seen to leave it unchanged.
    Doc()->SettingChanged = false;
    // Hiding a window that changed nothing leaves the label unchanged.
    Data->hide();
    EXPECT_FALSE(Doc()->SettingChanged);
    Data->show();
    Find<QRadioButton>(*Data, QStringLiteral("PrintPos1"))->setChecked(true);
    Find<QRadioButton>(*Data, QStringLiteral("MoveStep0"))->setChecked(true);
    Find<QCheckBox>(*Data, QStringLiteral("ckPrintOnce"))->setChecked(true);
    Find<QCheckBox>(*Data, QStringLiteral("ckAutoImport"))->setChecked(true);
    // The path with spaces around it is saved trimmed.
    Find<QLineEdit>(*Data, QStringLiteral("edImportFile"))->setText(QStringLiteral("  /data/watched.csv "));
    Data->hide();
    EXPECT_TRUE(Doc()->SettingChanged);
    const QString path = Dir.filePath(QStringLiteral("options.mpt"));
    Doc()->SaveToFile(path);
    TLabelPrint saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    EXPECT_EQ(saved.dataPrintPos1, 1);
    EXPECT_EQ(saved.dataMoveStep1, 0);
    EXPECT_EQ(saved.dataPrintOnce1, 1);
    EXPECT_TRUE(saved.dataAutoImport1);
    EXPECT_FALSE(saved.dataIgnoreFirsLine1);
    EXPECT_EQ(saved.dataImportFile1, QStringLiteral("/data/watched.csv"));

    // A new label brings its own options into the window.
    Window->ActionNew();
    EXPECT_TRUE(Find<QRadioButton>(*Data, QStringLiteral("PrintPos0"))->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(*Data, QStringLiteral("MoveStep1"))->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(*Data, QStringLiteral("ckPrintOnce"))->isChecked());
    EXPECT_TRUE(Find<QLineEdit>(*Data, QStringLiteral("edImportFile"))->text().isEmpty());
    Window->OpenFile(path);
    EXPECT_TRUE(Find<QRadioButton>(*Data, QStringLiteral("PrintPos1"))->isChecked());
    EXPECT_EQ(Find<QLineEdit>(*Data, QStringLiteral("edImportFile"))->text(),
              QStringLiteral("/data/watched.csv"));
}

TEST_F(FmDataTest, TheWatchedFileIsImportedAgainWhenItChanges) {
    const QString txt = Dir.filePath(QStringLiteral("watched.txt"));
    const auto write = [&](const QByteArray& bytes) {
        QFile file(txt);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
    };
    write("one\tx\r\ntwo\ty\r\n");
    Find<QCheckBox>(*Data, QStringLiteral("ckAutoImport"))->setChecked(true);
    Find<QLineEdit>(*Data, QStringLiteral("edImportFile"))->setText(txt);
    // WriteOptions pushes the window's options into the label before CheckAutoImport reads them.
    Data->WriteOptions();
    // The tab-separated file gives one row per line, with Field1 "one" and "two".
    Data->CheckAutoImport();
    EXPECT_EQ(Field1(), (QStringList{"one", "two"}));
    // Unchanged, the file is left alone: a row added by hand stays.
    Doc()->DataTable.AppendRecord();
    Data->CheckAutoImport();
    EXPECT_EQ(Doc()->DataTable.RecordCount(), 3);
    write("three\r\n");
    // Two writes within the system clock's tick have one time: the second is
    // dated apart (the file must be open for that).
    QFile changed(txt);
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        changed.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    changed.close();
    Data->CheckAutoImport();
    EXPECT_EQ(Field1(), QStringList{"three"});
    EXPECT_EQ(Grid()->model()->rowCount(), 1);
}

TEST_F(FmDataTest, PicturesPerRowStayInsideTheChosenFolder) {
    // File names come from Field1. "../up" becomes "_up.png", and the empty value falls back to
    // the row number, "3.png".
    Fill({{"../up", -99}, {"P-2", -99}, {"", -99}});
    auto* button = Find<QToolButton>(*Data, QStringLiteral("ActionGenPic"));
    // The picture button stays hidden until Ctrl+F12.
    EXPECT_FALSE(button->isVisibleTo(Data));
    QTest::keyClick(Data, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_TRUE(button->isVisibleTo(Data));
    const QString folder = Dir.filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    Data->SetAskPath([&](bool, const QString&) { return folder; });
    button->click();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"3.png", "P-2.png", "_up.png"}));
    // The chosen folder is a directory, so the temporary folder itself must hold no files: nothing
    // was written above the folder.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList());
    // Making the pictures steps through the rows and ends on record 3, the last.
    EXPECT_EQ(Doc()->DataTable.RecNo(), 3);
}

TEST_F(FmDataTest, PrintFromTheWindowGivesOneReadableCodePerRowAndMarksTheRows) {
    // The barcode is created with new and handed over as a unique_ptr; the raw pointer is kept to
    // set its text afterwards.
    auto* code = new TLabelBar1D(Doc());
    TPrintTest::PlaceItem(*code, Fixed4::FromWholeMM(2), Fixed4::FromWholeMM(2), Fixed4::FromWholeMM(40),
                          Fixed4::FromWholeMM(15));
    Doc()->AppendItem(std::unique_ptr<TLabelItem>(code));
    code->SetText(QStringLiteral("[#(Field1)#]"));
    // Printing to the PNG printer writes one image per label into TPrinters::OutputFolder().
    Doc()->FIsDefPrinter = false;
    Doc()->FPrinterName = TKelvoraApp::GSet()->PngPrinterName;
    Fill({{"K-001", -99}, {"K-002", -99}, {"K-003", -99}});
    // A file name is set so the print marks have a file to be saved to, which is loaded below.
    Window->FileName = Dir.filePath(QStringLiteral("print.mpt"));
    // Five asked of three rows: the run ends short and says so.
    QString endedShort;
    // The print dialog gets a count of 5 and is accepted. Then the message box reporting the short
    // run is queued to close, with its text kept.
    TModalAnswer::Next([&endedShort](QWidget* dialog) {
        dialog->findChild<QSpinBox*>(QStringLiteral("edPrintCount"))->setValue(5);
        static_cast<QDialog*>(dialog)->accept();
        TModalAnswer::CloseMessageBox(&endedShort);
    });
    Find<QToolButton>(*Data, QStringLiteral("ActionPrint"))->click();
    const QDir out(TPrinters::OutputFolder());
    // The run goes on after the click, so the test waits up to 20 seconds for the short-run
    // message.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !endedShort.isEmpty(); }, 20000));
    QApplication::processEvents();
    // Shown collects the error handler's messages; it must stay empty.
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
    // Three labels, each with its row's code.
    QStringList read;
    for (const QString& file : out.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        if (const auto symbol = TPrintTest::Decode(QImage(out.filePath(file))))
            read << symbol->Text;
    EXPECT_EQ(read, (QStringList{"K-001", "K-002", "K-003"}));
    // The marks show in the grid and went into the saved label.
    EXPECT_EQ(Grid()->model()->index(2, 21).data().toString(), QStringLiteral("1"));
    TLabelPrint saved;
    ASSERT_TRUE(saved.LoadFromFile(Window->FileName));
    EXPECT_EQ(saved.DataTable.IntValue(0, TLabelDataTable::ColPrintCnt), 1);
    EXPECT_FALSE(saved.DataTable.TextValue(2, TLabelDataTable::ColPrintTime).isEmpty());
}

TEST_F(FmDataTest, CaptionsFitInEnglishAndChinese) {
    Fill({{"P-100", 1}, {"P-101", -99}, {"P-102", -99}});
    // A print time fills that column, so the screenshots include a long cell.
    Doc()->DataTable.SetText(0, TLabelDataTable::ColPrintTime, QStringLiteral("2026-12-14 10:00:00"));
    Data->RefreshGrid();
    // A fixed size makes the caption checks and the screenshots repeatable.
    Data->resize(1000, 600);
    ExpectCaptionsFit(*Data);
    Shot(*Data, QStringLiteral("FmData-zh"));
    SwitchLanguage(*App, QStringLiteral("ENGLISH"));
    ExpectCaptionsFit(*Data);
    Shot(*Data, QStringLiteral("FmData-en"));
}
