/*
 * Checks the SQL data source dialog against a SQLite file that the fixture builds in a temporary
 * folder, holding three rows in a table of items. Fill points the dialog at that file with a read
 * statement that renames name to title. The label's token [#$title$#] can then show the value of
 * the row clicked in the result grid. The tests fetch rows, fail statements, bind a write-back
 * statement to the clicked row, and copy the result into the label's data table. They also save
 * the settings into the label file, where the password's bytes do not appear.
 */
#include "ui/dialogs/FmDataSql.h"

#include "DefinitionTestSupport.h"
#include "data/DataLayer.h"
#include "model/DataSources.h"
#include "model/LabelDataTable.h"
#include "model/LabelSql.h"
#include "ui/dialogs/InsertButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

// Runs statements on the database file through a connection of its own.
QStringList Query(const QString& path, const QStringList& statements) {
    // The connection is named "fixture", apart from the dialog's own. The QSqlDatabase object
    // lives in an inner scope so no handle is left when removeDatabase runs, which Qt requires.
    // Only the first column of the last statement's rows is returned, because each statement
    // clears what the one before it read.
    QStringList last;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            // On failure the statement is printed with the expectation.
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
            last.clear();
            while (query.next())
                last << query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return last;
}

class FmDataSqlTest : public ::testing::Test {
protected:
    void SetUp() override {
        App = ChineseApp();
        RegisterDataSources();
        // The label's only text is the title token, read from the current row of the SQL result.
        Label = LabelWithText(QStringLiteral("[#$title$#]"));
        Db = Dir.filePath(QStringLiteral("stock.db"));
        Query(Db, {QStringLiteral("create table items (code text, name text, printed integer)"),
                   QStringLiteral("insert into items values ('C1', 'Bolt', 0), ('C2', 'Nut', 0), "
                                  "('C3', 'Washer', 0)")});
        Path = Dir.filePath(QStringLiteral("sql.mpt"));
    }
    void TearDown() override {
        // The label is released before the data source is removed.
        Label.reset();
        TDataSources::Install(nullptr);
    }

    // Points the dialog at the fixture's database and statements.
    void Fill(TFmDataSql& dialog, const QString& write = QString()) {
        // Index 4 is the fifth kind in Kinds(), and it is saved back as DriverID 4.
        Find<QComboBox>(dialog, QStringLiteral("cbDatabaseType"))->setCurrentIndex(4);
        Find<QLineEdit>(dialog, QStringLiteral("edDBName"))->setText(Db);
        Find<QPlainTextEdit>(dialog, QStringLiteral("memReadSql"))
            ->setPlainText(QStringLiteral("select code, name as title\nfrom items order by code"));
        Find<QPlainTextEdit>(dialog, QStringLiteral("memWriteSql"))->setPlainText(write);
    }

    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TLabelPrint> Label;
    QTemporaryDir Dir;
    QString Db;
    QString Path;
};

// This is a real mouse click in the middle of the column-1 cell, the first column after ID. The
// dialog therefore sees a user's selection and emits RecordChanged.
void ClickRow(QTableWidget* grid, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, 1)).center());
}

} // namespace

TEST_F(FmDataSqlTest, TheKindsAreTheThreeThenPostgreSqlAndSqlite) {
    EXPECT_EQ(TFmDataSql::Kinds(),
              (QStringList{QStringLiteral("MS SQL Server"), QStringLiteral("FireBird"),
                           QStringLiteral("MySQL"), QStringLiteral("PostgreSQL"), QStringLiteral("SQLite")}));
}

TEST_F(FmDataSqlTest, GetDataFillsTheGridAndAClickedRowIsWhatTheLabelShows) {
    TFmDataSql dialog(*Label);
    dialog.show();
    auto* saveTo = Find<QPushButton>(dialog, QStringLiteral("SaveTo"));
    EXPECT_FALSE(saveTo->isEnabled());
    Fill(dialog);
    Click(&dialog, "ActionGetData");
    auto* grid = Find<QTableWidget>(dialog, QStringLiteral("cxGrid1"));
    // The three columns are an added ID column, code and title. The ID counts rows from 1, so row
    // 2 shows 3.
    ASSERT_EQ(grid->columnCount(), 3);
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("ID"));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("title"));
    EXPECT_EQ(grid->columnWidth(1), 120);
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("3"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("Nut"));
    EXPECT_EQ(Find<QLabel>(dialog, QStringLiteral("labFooter"))->text(), QStringLiteral("3"));
    EXPECT_TRUE(saveTo->isEnabled());
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::ExtendedSelection);

    // The spy counts RecordChanged, which must fire exactly once for one click.
    QSignalSpy shown(&dialog, &TFmDataSql::RecordChanged);
    ClickRow(grid, 2);
    EXPECT_EQ(shown.count(), 1);
    // The label's column token reads the clicked row, by the column's label.
    Label->UpdateTextValue();
    // Row 2, ordered by code, is C3, whose title is Washer.
    EXPECT_EQ(Label->Items().front()->TextValue(), QStringLiteral("Washer"));

    // The field pickers of every text editor now offer the result's columns.
    EXPECT_EQ(TInsertButtons::SqlFields(*Label),
              (QStringList{QStringLiteral("code"), QStringLiteral("title")}));

    // Opened again, the dialog shows the open result.
    TFmDataSql again(*Label);
    // The second dialog is never shown; it still reads the open result held for the same label.
    EXPECT_EQ(Find<QTableWidget>(again, QStringLiteral("cxGrid1"))->rowCount(), 3);
}

TEST_F(FmDataSqlTest, AFailedStatementIsReportedAndEmptiesTheGrid) {
    TFmDataSql dialog(*Label);
    dialog.show();
    Fill(dialog);
    Click(&dialog, "ActionGetData");
    // The bad statement follows a good fetch, so the test sees the grid emptied. MessageOf
    // triggers the action and returns the message it shows.
    Find<QPlainTextEdit>(dialog, QStringLiteral("memReadSql"))
        ->setPlainText(QStringLiteral("select * from nowhere"));
    EXPECT_TRUE(MessageOf(&dialog, "ActionGetData").contains(QStringLiteral("无法和数据库建立连接")));
    EXPECT_EQ(Find<QTableWidget>(dialog, QStringLiteral("cxGrid1"))->rowCount(), 0);
    EXPECT_FALSE(Find<QPushButton>(dialog, QStringLiteral("SaveTo"))->isEnabled());
    // A statement without rows leaves nothing to copy either.
    Find<QPlainTextEdit>(dialog, QStringLiteral("memReadSql"))
        ->setPlainText(QStringLiteral("select code from items where code = 'none'"));
    Click(&dialog, "ActionGetData");
    // No rows match, yet the grid keeps two columns: ID and code. With nothing to copy, SaveTo
    // stays off.
    EXPECT_EQ(Find<QTableWidget>(dialog, QStringLiteral("cxGrid1"))->columnCount(), 2);
    EXPECT_FALSE(Find<QPushButton>(dialog, QStringLiteral("SaveTo"))->isEnabled());
}

TEST_F(FmDataSqlTest, TestWriteBackChangesTheSelectedRowOnly) {
    TFmDataSql dialog(*Label);
    dialog.show();
    // :code is bound from the code column of the selected row.
    Fill(dialog, QStringLiteral("update items set printed = 1\nwhere code = :code"));
    Click(&dialog, "ActionGetData");
    // Row 1 is C2, so only its printed becomes 1, reading "0,1,0" in code order.
    ClickRow(Find<QTableWidget>(dialog, QStringLiteral("cxGrid1")), 1);
    EXPECT_EQ(MessageOf(&dialog, "ActionTestWrite"), QStringLiteral("执行成功"));
    EXPECT_EQ(Query(Db, {QStringLiteral(
                            "select group_concat(printed) from (select printed from items order by code)")}),
              QStringList{QStringLiteral("0,1,0")});
    // A parameter that is no column of the result names itself.
    Find<QPlainTextEdit>(dialog, QStringLiteral("memWriteSql"))
        ->setPlainText(QStringLiteral("update items set printed = 2 where code = :CODE"));
    EXPECT_TRUE(MessageOf(&dialog, "ActionTestWrite").contains(QStringLiteral("字段 CODE 不存在")));
}

TEST_F(FmDataSqlTest, CopyToTableAppendsTheRowsToTheLabelsTable) {
    TFmDataSql dialog(*Label);
    dialog.show();
    Fill(dialog);
    Click(&dialog, "ActionGetData");
    // TableChanged must fire once for the copy.
    QSignalSpy copied(&dialog, &TFmDataSql::TableChanged);
    TBoxCloser closer;
    Click(&dialog, "SaveTo");
    EXPECT_EQ(closer.Text, QStringLiteral("转存完成"));
    EXPECT_EQ(copied.count(), 1);
    const TLabelDataTable& table = TDataSources::Current().ActiveTable(*Label);
    ASSERT_EQ(table.RecordCount(), 3);
    // The fields land from ColField1 on, in result order: code in the first and title in the
    // second. The ID column is not copied, so the third field and the print count stay null.
    EXPECT_EQ(table.TextValue(0, TLabelDataTable::ColField1), QStringLiteral("C1"));
    EXPECT_EQ(table.TextValue(2, TLabelDataTable::ColField1 + 1), QStringLiteral("Washer"));
    EXPECT_TRUE(table.IsNull(0, TLabelDataTable::ColField1 + 2));
    EXPECT_TRUE(table.IsNull(0, TLabelDataTable::ColPrintCnt));
}

TEST_F(FmDataSqlTest, SaveKeepsThePasswordMaskedAndOutOfTheLabelFile) {
    Label->SaveToFile(Path);
    // These bytes are the baseline: a cancelled dialog must leave the saved file identical.
    const QByteArray before = FileBytes(Path);
    {
        TFmDataSql dialog(*Label);
        Fill(dialog);
        Find<QLineEdit>(dialog, QStringLiteral("edDBPass"))->setText(QStringLiteral("Zq-7pass"));
        Click(&dialog, "ActionCancel");
    }
    Label->SaveToFile(Path);
    EXPECT_EQ(FileBytes(Path), before);

    TFmDataSql dialog(*Label);
    dialog.show();
    Fill(dialog, QStringLiteral("update items set printed = 1 where code = :code"));
    auto* password = Find<QLineEdit>(dialog, QStringLiteral("edDBPass"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    password->setText(QStringLiteral("Zq-7pass"));
    // cbStartPos index 1 and cbCursorMove index 0 read back below as BeginPos 1 and RecStep 0.
    Find<QComboBox>(dialog, QStringLiteral("cbStartPos"))->setCurrentIndex(1);
    Find<QComboBox>(dialog, QStringLiteral("cbCursorMove"))->setCurrentIndex(0);
    Find<QCheckBox>(dialog, QStringLiteral("EnableWrite"))->setChecked(true);
    Click(&dialog, "ActionSave");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    Label->SaveToFile(Path);
    // The password's bytes are absent from the file, yet the loaded label gives it back below, so
    // it is stored in another form.
    EXPECT_FALSE(FileBytes(Path).contains("Zq-7pass"));

    TLabelPrint loaded;
    ASSERT_TRUE(loaded.LoadFromFile(Path));
    const TLabelSql& sql = *loaded.LabelSql;
    EXPECT_EQ(sql.DriverID, 4);
    EXPECT_EQ(sql.Database, Db);
    EXPECT_EQ(sql.Password, QStringLiteral("Zq-7pass"));
    EXPECT_EQ(sql.SqlRead, (QStringList{QStringLiteral("select code, name as title"),
                                        QStringLiteral("from items order by code")}));
    // The write statement was one line, so joined by a space it reads back whole.
    EXPECT_EQ(sql.SqlWrite.join(u' '), QStringLiteral("update items set printed = 1 where code = :code"));
    EXPECT_EQ(sql.BeginPos, 1);
    EXPECT_EQ(sql.RecStep, 0);
    EXPECT_EQ(sql.EnableWrite, 1);
}

TEST_F(FmDataSqlTest, CaptionsFitInEnglishAndChinese) {
    TFmDataSql dialog(*Label);
    dialog.show();
    Fill(dialog);
    Click(&dialog, "ActionGetData");
    for (const char* language : {"zh", "en"}) {
        if (QByteArray(language) == "en")
            SwitchLanguage(*App, QStringLiteral("ENGLISH"));
        ExpectCaptionsFit(dialog);
        Shot(dialog, QStringLiteral("FmDataSql-") + QLatin1String(language));
    }
    // ActionTest runs after the switch, so its answer comes in English.
    EXPECT_EQ(MessageOf(&dialog, "ActionTest"), QStringLiteral("Connect OK"));
}
