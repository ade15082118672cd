// The data verbs on a label file: import replaces its rows and saves it,
// export writes them, and the label then prints the imported rows.
#include "cli/DataCommand.h"
#include "data/Workbook.h"
#include "items/ItemKinds.h"
#include "model/LabelPrint.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Q_INIT_RESOURCE must sit outside any namespace; SetUp calls this so the bundled
// :/samples/sample.mpt can be copied.
static void InitDataSamples() {
    Q_INIT_RESOURCE(samples);
}

namespace {

struct TRun {
    int Code = 0;
    QString Out, Err;
};

// Runs one data verb with its output and error text captured; the streams are flushed so Out and
// Err hold everything before they are read.
TRun Data(const QStringList& args) {
    TRun run;
    QTextStream out(&run.Out), err(&run.Err);
    run.Code = TDataCommand::Run(args, out, err);
    out.flush();
    err.flush();
    return run;
}

class DataCommandTest : public ::testing::Test {
protected:
    // Each test gets its own writable copy of the bundled sample in a fresh temporary folder, so
    // no import touches the resource or another test's file.
    void SetUp() override {
        InitDataSamples();
        RegisterItemKinds();
        Label = Dir.filePath(QStringLiteral("sample.mpt"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/samples/sample.mpt"), Label));
        // Files copied out of Qt resources come out read-only, so write permission is set before
        // the verbs save into the label.
        QFile::setPermissions(Label, QFile::ReadOwner | QFile::WriteOwner);
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Reloads the label from disk and lists column col of every data row, so each check sees what
    // the verb actually saved.
    QStringList Field(int col) const {
        TLabelPrint label;
        EXPECT_TRUE(label.LoadFromFile(Label));
        QStringList values;
        for (int row = 0; row < label.DataTable.RecordCount(); ++row)
            values << label.DataTable.TextValue(row, col);
        return values;
    }
    QTemporaryDir Dir;
    QString Label;
};

TEST_F(DataCommandTest, ImportReplacesTheRowsAndExportWritesThemBack) {
    // Starts with a UTF-8 byte order mark and a quoted field holding a comma; both must be handled
    // for the first field to read Widget, large.
    const QString csv = Write(QStringLiteral("in.csv"), "\xEF\xBB\xBF\"Widget, large\",100\nBolt,7\n");
    TRun run = Data({QStringLiteral("import"), Label, csv});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("Imported 2 rows")));
    EXPECT_EQ(Field(TLabelDataTable::ColField1), QStringList({"Widget, large", "Bolt"}));
    EXPECT_EQ(Field(TLabelDataTable::ColField1 + 1), QStringList({"100", "7"}));

    // A second import replaces, never adds.
    run = Data({QStringLiteral("import"), Label, Write(QStringLiteral("in.txt"), "Nut\t3\n")});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(Field(TLabelDataTable::ColField1), QStringList({"Nut"}));

    ASSERT_EQ(Data({QStringLiteral("import"), Label, csv}).Code, 0);
    const QString outCsv = Dir.filePath(QStringLiteral("out.csv"));
    run = Data({QStringLiteral("export"), Label, outCsv});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    QFile file(outCsv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The exported row quotes the comma-bearing value again and continues with empty fields after
    // the two imported values.
    EXPECT_TRUE(file.readAll().startsWith("\"Widget, large\",100,,"));

    const QString outTxt = Dir.filePath(QStringLiteral("out.txt"));
    ASSERT_EQ(Data({QStringLiteral("export"), Label, outTxt}).Code, 0);
    // Exporting to .txt and importing it back must give the same rows, embedded comma included.
    ASSERT_EQ(Data({QStringLiteral("import"), Label, outTxt}).Code, 0);
    EXPECT_EQ(Field(TLabelDataTable::ColField1), QStringList({"Widget, large", "Bolt"}));
}

TEST_F(DataCommandTest, ImportHonoursTheLabelsSkipFirstLineOption) {
    {
        TLabelPrint label;
        ASSERT_TRUE(label.LoadFromFile(Label));
        // With the skip-first-line option saved on, the header line Name,Qty is dropped and only A
        // is imported.
        label.dataIgnoreFirsLine1 = true;
        label.SaveToFile(Label);
    }
    ASSERT_EQ(Data({QStringLiteral("import"), Label, Write(QStringLiteral("h.csv"), "Name,Qty\nA,1\n")}).Code,
              0);
    EXPECT_EQ(Field(TLabelDataTable::ColField1), QStringList({"A"}));
}

TEST_F(DataCommandTest, ImportTakesTheNamedSheetOfAWorkbook) {
    // KELVORA_TEST_DATA is pasted into a string literal, so it names the test data folder at
    // compile time. With no skip option, the named sheet's header row becomes the first record,
    // which is why the second field starts with the header text.
    const QString book = QStringLiteral(KELVORA_TEST_DATA "/workbooks/libreoffice.xls");
    TRun run =
        Data({QStringLiteral("import"), Label, book, QStringLiteral("--sheet"), QStringLiteral("第二页")});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(Field(TLabelDataTable::ColField1 + 1), QStringList({"名称", "螺丝 M3", "螺母"}));

    // An unknown sheet exits with 1, lists the sheets the workbook does have, and leaves the
    // previously imported rows unchanged.
    run = Data({QStringLiteral("import"), Label, book, QStringLiteral("--sheet"), QStringLiteral("Nope")});
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("Products, 第二页, Offset"))) << run.Err.toStdString();
    EXPECT_EQ(Field(TLabelDataTable::ColField1 + 1), QStringList({"名称", "螺丝 M3", "螺母"}));

    const QString out = Dir.filePath(QStringLiteral("rows.xlsx"));
    ASSERT_EQ(Data({QStringLiteral("export"), Label, out}).Code, 0);
    // The .xlsx export is reopened as a workbook: four rows come back for the three imported
    // records, and cell (3, 3) holds the last record's value.
    auto written = TWorkbook::Open(out);
    const TWorkbookSheet sheet = written->ReadSheet(0);
    EXPECT_EQ(sheet.RowCount(), 4);
    EXPECT_EQ(sheet.Cell(3, 3), QStringLiteral("螺母"));
}

// Code 1 is for a file that cannot be read and 2 for a command line the verb rejects. The message
// names the offending file or prints the usage, and the row keep imported first must survive every
// case.
TEST_F(DataCommandTest, FailuresKeepTheLabelAndSayWhy) {
    ASSERT_EQ(Data({QStringLiteral("import"), Label, Write(QStringLiteral("a.csv"), "keep\n")}).Code, 0);
    const struct {
        QStringList Args;
        int Code;
        const char* Says;
    } cases[] = {
        {{QStringLiteral("import"), Label, Dir.filePath(QStringLiteral("none.csv"))}, 1, "none.csv"},
        {{QStringLiteral("import"), Dir.filePath(QStringLiteral("none.mpt")),
          Dir.filePath(QStringLiteral("a.csv"))},
         1,
         "none.mpt"},
        {{QStringLiteral("import"), Label, Write(QStringLiteral("b.xlsx"), "not a workbook")}, 1, "b.xlsx"},
        {{QStringLiteral("import"), Label}, 2, "Usage"},
        {{QStringLiteral("export"), Label, QStringLiteral("x.csv"), QStringLiteral("--sheet"),
          QStringLiteral("S")},
         2,
         "Usage"},
        {{QStringLiteral("merge"), Label, QStringLiteral("x.csv")}, 2, "Usage"},
    };
    for (const auto& c : cases) {
        const TRun run = Data(c.Args);
        EXPECT_EQ(run.Code, c.Code) << c.Args.join(u' ').toStdString();
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Says))) << run.Err.toStdString();
    }
    EXPECT_EQ(Field(TLabelDataTable::ColField1), QStringList({"keep"}));
}

} // namespace
