// The data-source windows as the main window opens them: what the user sets
// there shows on the canvas and reaches the saved file.
#include "ui/commands/DataSourceCommands.h"

#include "DefinitionTestSupport.h"
#include "data/DataLayer.h"
#include "model/DataSources.h"
#include "model/LabelSaveItem.h"
#include "model/LabelSql.h"
#include "model/LabelTxtData.h"
#include "ui/MainDesign.h"
#include "ui/dialogs/FmDataBrow.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

// Each test opens the main window on a saved label whose one text item reads [#T1T#]/[#$name$#],
// drives a data-source window through its command, then checks the canvas text and what Path
// holds.
class DataSourceCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        App = ChineseApp();
        RegisterDataSources();
        Path = Dir.filePath(QStringLiteral("label.mpt"));
        // The label has to be on disk first, because the window is given only the path; the ASSERT
        // on FileName confirms the window opened that file.
        LabelWithText(QStringLiteral("[#T1T#]/[#$name$#]"))->SaveToFile(Path);
        Window = std::make_unique<TFmMainDesign>(QStringList{Path});
        Window->show();
        QApplication::processEvents();
        ASSERT_EQ(Window->FileName, Path);
    }
    void TearDown() override {
        Window.reset();
        // Installs nullptr as the data sources only after the window is gone and before the
        // application ends, so no later test inherits this fixture's sources.
        TDataSources::Install(nullptr);
        App.reset();
    }
    TLabelPrint& Doc() const { return *Window->Document(); }
    void WithWindow(const char16_t* command, std::function<void(QDialog*)> work) {
        WithDialog(
            Window.get(), [&] { Window->Action(QStringView(command))->trigger(); }, std::move(work),
            "window");
    }
    QString Shown() const { return Doc().Items().front()->TextValue(); }
    // Loads Path into a fresh document, so the checks see what reached the file rather than what
    // the open window holds; each call reads the file again.
    std::unique_ptr<TLabelPrint> Saved() const {
        auto saved = std::make_unique<TLabelPrint>();
        EXPECT_TRUE(saved->LoadFromFile(Path));
        return saved;
    }

    std::unique_ptr<TKelvoraApp> App;
    QTemporaryDir Dir;
    QString Path;
    std::unique_ptr<TFmMainDesign> Window;
};

} // namespace

// The file has three lines of two fields. Position 2 in the window is stored as CurPos 1, so the
// saved position counts from zero. The canvas shows the second field of line two, 'second', then
// the slash and an empty name field.
TEST_F(DataSourceCommandsTest, ATextFileSavedInItsWindowShowsItsLineAndReachesTheFile) {
    const QString data = Dir.filePath(QStringLiteral("data.txt"));
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a|first\nb|second\nc|third\n");
    file.close();
    WithWindow(u"ButtonTxt", [&](QDialog* dialog) {
        Type(dialog, "edFileName", data);
        dialog->findChild<QComboBox*>(QStringLiteral("cbSeparator"))->setCurrentIndex(3);
        dialog->findChild<QSpinBox*>(QStringLiteral("edCurPos"))->setValue(2);
        Click(dialog, "ActionGetData");
        EXPECT_EQ(dialog->findChild<QTableWidget*>(QStringLiteral("cxGrid1"))->rowCount(), 3);
        Click(dialog, "ActionSave");
    });
    EXPECT_EQ(Shown(), QStringLiteral("second/"));
    const auto saved = Saved();
    EXPECT_EQ(saved->LabelTxtData->FileName, data);
    EXPECT_EQ(saved->LabelTxtData->CurPos, 1);
    EXPECT_EQ(saved->LabelTxtData->Delimeter, 3);
}

// Builds a SQLite file of two names under a connection of its own. The block ends the query and
// connection handles before removeDatabase, which expects no handle to remain.
TEST_F(DataSourceCommandsTest, TheSqlRowClickedInItsWindowShowsOnTheCanvas) {
    const QString db = Dir.filePath(QStringLiteral("stock.db"));
    {
        QSqlDatabase fixture =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        fixture.setDatabaseName(db);
        ASSERT_TRUE(fixture.open());
        QSqlQuery query(fixture);
        ASSERT_TRUE(query.exec(QStringLiteral("create table items (name text)")));
        ASSERT_TRUE(query.exec(QStringLiteral("insert into items values ('Bolt'), ('Nut')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    WithWindow(u"ButtonDatabase", [&](QDialog* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("cbDatabaseType"))->setCurrentIndex(4);
        Type(dialog, "edDBName", db);
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("memReadSql"))
            ->setPlainText(QStringLiteral("select name from items order by name desc"));
        Click(dialog, "ActionGetData");
        auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("cxGrid1"));
        // Sorted descending, the rows are Nut then Bolt, so row 1 holds Bolt; clicking its cell
        // picks the record, and with no text source set the label shows '/Bolt'.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(1, 1)).center());
        // The canvas follows once the click's event is over.
        QApplication::processEvents();
        EXPECT_EQ(Shown(), QStringLiteral("/Bolt"));
        Click(dialog, "ActionSave");
    });
    // CanUnDo shows that the change made in this window went onto the document's undo list.
    EXPECT_EQ(Saved()->LabelSql->DriverID, 4);
    EXPECT_EQ(Saved()->LabelSql->Database, db);
    EXPECT_TRUE(Doc().CanUnDo());
}

// Browsing refuses with a hint while the label keeps no records. After one saved field, SN_200
// filled from [#T0T#], and a table name are set, browsing opens TFmDataBrow.
TEST_F(DataSourceCommandsTest, RecordsAreBrowsedOnlyForALabelThatKeepsThem) {
    QString hint;
    TModalAnswer::CloseMessageBox(&hint, Window.get());
    Window->Action(u"ActionBrowData")->trigger();
    EXPECT_EQ(hint, QStringLiteral("该标签未设置数据保存"));

    WithWindow(u"ActionSaveItem", [](QDialog* dialog) {
        WithEditor(dialog, "ActionAdd", [](QDialog* edit) {
            auto* field = edit->findChild<QComboBox*>(QStringLiteral("cbFieldName"));
            field->setCurrentIndex(field->findText(QStringLiteral("SN_200")));
            edit->findChild<QPlainTextEdit*>(QStringLiteral("memText"))
                ->setPlainText(QStringLiteral("[#T0T#]"));
            EXPECT_EQ(PressOK(edit), QString());
        });
        Type(dialog, "edTableName", QStringLiteral("box_records"));
        Click(dialog, "ActionExit");
    });
    ASSERT_EQ(Doc().FSaveItems.size(), 1u);
    EXPECT_EQ(Doc().FSaveTableName, QStringLiteral("box_records"));
    bool browsed = false;
    // The answer is armed before the trigger, because the browse window runs modally and the
    // trigger returns only after it closes.
    TModalAnswer::Next(
        [&browsed](QWidget* modal) {
            browsed = qobject_cast<TFmDataBrow*>(modal) != nullptr;
            modal->close();
        },
        Window.get());
    Window->Action(u"ActionBrowData")->trigger();
    EXPECT_TRUE(browsed);
}
