// The data window's commands on the table: clear, locate, the view filter,
// the watched file's automatic import and the names of per-row pictures.
#include "data/DataFilter.h"
#include "data/DataLayer.h"
#include "data/DataTableIo.h"
#include "items/ItemKinds.h"
#include "model/LabelPrint.h"
#include "platform/HomeFolder.h"
#include "print/PrintJob.h"
#include "print/PrintTestSupport.h"

#include "DataTestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

using namespace TPrintTest;

namespace {

// Alias for the print-count column, the per-row value that the clear, locate and filtered-run
// tests set and then check.
constexpr int PrintCnt = TLabelDataTable::ColPrintCnt;

// Each test builds its own label, so no table state passes from one test to the next. The suite
// shares only the item kinds and data sources registered once, and the data source registry is
// reset with nullptr when the suite ends.
class TableCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterItemKinds();
        RegisterDataSources();
    }
    static void TearDownTestSuite() { TDataSources::Install(nullptr); }

    // Rows A, B, C, ... with the print counts given (nullopt: empty).
    std::unique_ptr<TLabelPrint> LabelWithCounts(const std::vector<std::optional<int>>& counts) {
        // FillTable puts one name per row into field1, so row i gets the letter 'A' + i: three
        // counts give rows A, B and C.
        auto label = MakeSheet(30, 20, 1, 1);
        QStringList names;
        for (size_t i = 0; i < counts.size(); ++i)
            names << QString(QChar(u'A' + int(i)));
        FillTable(*label, names);
        // Counts are set after FillTable, so a nullopt entry leaves the column as FillTable left
        // it. That is the empty count the clear and locate cases rely on.
        for (size_t i = 0; i < counts.size(); ++i)
            if (counts[i])
                label->DataTable.SetInt(int(i), PrintCnt, *counts[i]);
        return label;
    }

    // Joins field1 of every row in table order, so rows A, C, E compare as "ACE". An empty table
    // gives an empty string.
    static QString Field1s(const TLabelDataTable& table) {
        QString names;
        for (int row = 0; row < table.RecordCount(); ++row)
            names += table.TextValue(row, TLabelDataTable::ColField1);
        return names;
    }

    static QStringList Print(TLabelPrint& label, int records) {
        // The probe's text is the field1 token, so each printed record adds that record's field1
        // to the returned list.
        return TDataTest::Print(label, *TDataTest::AddProbe(label, QStringLiteral("[#(Field1)#]")), records);
    }
};

// Rows A..E hold print counts empty, 0, -1, 1, 3.
TEST_F(TableCommandsTest, ClearCommandsKeepTheRowsTheyShould) {
    // With counts empty, 0, -1, 1, 3: NotPrinted removes the empty and zero rows A and B, and
    // Printed removes the positive rows D and E. Row C with -1 therefore survives both, and All
    // removes every row.
    const struct {
        TClearKind Kind;
        const char* Kept;
    } cases[] = {{TClearKind::NotPrinted, "CDE"}, {TClearKind::Printed, "ABC"}, {TClearKind::All, ""}};
    for (const auto& c : cases) {
        // A fresh label per case, since Clear deletes rows from the table it is given.
        auto label = LabelWithCounts({std::nullopt, 0, -1, 1, 3});
        const int deleted = TDataTableIo::Clear(*label, c.Kind);
        EXPECT_EQ(Field1s(label->DataTable), QString::fromLatin1(c.Kept)) << int(c.Kind);
        // Clear returns the number of rows it deleted, five minus the kept ones; NotPrinted keeps
        // three, so it returns 2.
        EXPECT_EQ(deleted, 5 - int(qstrlen(c.Kept)));
    }
}

TEST_F(TableCommandsTest, LocateGoesToTheFirstUnprintedRowElseTheLast) {
    // Record numbers are 1-based. In {1, 2, empty, 0} the first unprinted row is the third. In {1,
    // -1, 0} a -1 is not unprinted, so the 0 in row 3 is chosen. With every row printed, {1, 2,
    // 5}, the last row, 3, is chosen, and an empty table gives 0.
    const struct {
        std::vector<std::optional<int>> Counts;
        int RecNo;
    } cases[] = {{{1, 2, std::nullopt, 0}, 3}, {{1, -1, 0}, 3}, {{0, 1}, 1}, {{1, 2, 5}, 3}, {{}, 0}};
    for (const auto& c : cases) {
        auto label = LabelWithCounts(c.Counts);
        // Starting at row 2 shows the search begins at the first row: {0, 1} still yields 1.
        label->DataTable.SetRecNo(2);
        TDataTableIo::LocateFirstUnprinted(*label);
        EXPECT_EQ(label->DataTable.RecNo(), c.RecNo);
    }
}

TEST_F(TableCommandsTest, FilterKeepsItsConditionsThroughItsHexText) {
    TDataFilter filter;
    // One condition on the first field and one on the last, one with non-Latin text, so the round
    // trip covers both ends of the field range.
    filter.SetCondition(TLabelDataTable::ColField1, QStringLiteral("Ab"));
    filter.SetCondition(TLabelDataTable::ColField20, QStringLiteral("中"));
    const QString hex = filter.ToHexText();
    EXPECT_FALSE(hex.isEmpty());
    // The hex text uses only the digits 0-9 and the upper-case letters A-F.
    EXPECT_EQ(hex, hex.toUpper());
    EXPECT_TRUE(std::all_of(hex.begin(), hex.end(),
                            [](QChar c) { return QStringView(u"0123456789ABCDEF").contains(c); }));
    const TDataFilter back = TDataFilter::FromHexText(hex);
    EXPECT_EQ(back.Condition(TLabelDataTable::ColField1), QStringLiteral("Ab"));
    EXPECT_EQ(back.Condition(TLabelDataTable::ColField20), QStringLiteral("中"));
    // Decoding restores exactly the two conditions, each under its own column.
    EXPECT_EQ(back.Conditions().size(), 2u);
    EXPECT_TRUE(TDataFilter().ToHexText().isEmpty());

    // Damaged texts give no filter at all, never a part of one.
    const QString foreign = QString::fromLatin1(
        QByteArray(R"({"contains":[{"field":"field1","text":"a"},{"field":"nope","text":"b"}]})")
            .toHex()
            .toUpper());
    // Cut by one digit or to ten digits, not hex at all, hex of a filter that names an unknown
    // field, or hex that is no filter: each decodes to an empty filter. The foreign text holds one
    // valid condition, and that one must not survive on its own.
    for (const QString& damaged :
         {hex.left(hex.size() - 1), hex.left(10), QStringLiteral("ZZ"), foreign, QStringLiteral("414243")})
        EXPECT_TRUE(TDataFilter::FromHexText(damaged).IsEmpty()) << damaged.toStdString();
}

// A run walks only the rows the filter lets through, and marks only those.
TEST_F(TableCommandsTest, ARunPrintsTheFilteredRowsOnly) {
    auto label = MakeSheet(30, 20, 1, 1);
    FillTable(*label, {"apple", "Banana", "cherry", "APPLE pie", "grape"});
    TDataFilter filter;
    filter.SetCondition(TLabelDataTable::ColField1, QStringLiteral("aPPle"));
    label->dataFilterText = filter.ToHexText();
    // The condition 'aPPle' matches 'apple' and 'APPLE pie' only, so matching ignores case and
    // looks for the text anywhere in the field. A run asked for 10 records prints just those two.
    EXPECT_EQ(Print(*label, 10), QStringList({"apple", "APPLE pie"}));
    std::vector<int> counts;
    // Only the two printed rows get a count of 1; the rows the filter hid stay at 0.
    for (int row = 0; row < 5; ++row)
        counts.push_back(label->DataTable.IntValue(row, PrintCnt));
    EXPECT_EQ(counts, std::vector<int>({1, 0, 0, 1, 0}));

    // Filter text that is not hex is ignored, so the run walks the table from its first row.
    label->dataFilterText = QStringLiteral("not hex");
    EXPECT_EQ(Print(*label, 2), QStringList({"apple", "Banana"}));
}

TEST_F(TableCommandsTest, AutoImportReadsTheWatchedFileOnlyWhenItChanges) {
    auto label = MakeSheet(30, 20, 1, 1);
    // The lambda writes the watched file and then sets its modification time, the value
    // CheckAutoImport compares with the time kept in the label.
    const QString path = THomeFolder::FilePath(QStringLiteral("watched.csv"));
    auto write = [&](const QByteArray& bytes, const QDateTime& time) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.flush();
        file.setFileTime(time, QFileDevice::FileModificationTime);
    };
    // The 250 ms part makes the later comparison through FromLabelTime show that the stored time
    // keeps fractions of a second.
    const QDateTime t1(QDate(2026, 3, 1), QTime(10, 0, 0, 250));
    // The blanks around the path must be trimmed before the lookup, since the import below still
    // succeeds.
    label->dataImportFile1 = QStringLiteral("  ") + path + QStringLiteral(" ");
    label->dataIgnoreFirsLine1 = true;

    write("head\nA\nB\n", t1);
    // With dataAutoImport1 still false, the check reports Off even though the file exists.
    EXPECT_EQ(TDataTableIo::CheckAutoImport(*label).What, TAutoImport::Off);
    label->dataAutoImport1 = true;
    TAutoImportResult result = TDataTableIo::CheckAutoImport(*label);
    EXPECT_EQ(result.What, TAutoImport::Imported);
    EXPECT_EQ(result.Rows, 2);
    EXPECT_EQ(Field1s(label->DataTable), QStringLiteral("AB"));
    EXPECT_EQ(TDataTableIo::FromLabelTime(label->dataLastModiDate1), t1.toLocalTime());
    // The import stored the file time in dataLastModiDate1, so the label's settings are marked as
    // changed.
    EXPECT_TRUE(label->SettingChanged);

    // The count set on row 0 shows whether a reimport happened: an unchanged file time leaves the
    // table, and this count, alone.
    label->DataTable.SetInt(0, PrintCnt, 1);
    EXPECT_EQ(TDataTableIo::CheckAutoImport(*label).What, TAutoImport::Unchanged);
    EXPECT_EQ(label->DataTable.IntValue(0, PrintCnt), 1);

    // A newer file time triggers a reimport, and the file's rows replace the old ones instead of
    // being added to them.
    write("head\nC\n", t1.addSecs(5));
    EXPECT_EQ(TDataTableIo::CheckAutoImport(*label).What, TAutoImport::Imported);
    EXPECT_EQ(Field1s(label->DataTable), QStringLiteral("C"));

    QFile::remove(path);
    // A watched file that no longer exists is reported as Missing.
    EXPECT_EQ(TDataTableIo::CheckAutoImport(*label).What, TAutoImport::Missing);
}

// Whatever a row holds, its picture lands inside the chosen folder.
TEST_F(TableCommandsTest, PictureNamesStayInsideTheFolder) {
    const QString folder = THomeFolder::FilePath(QStringLiteral("pics"));
    // Slashes, backslashes, colons, stars, question marks and line breaks become underscores.
    // Values made only of dots and blanks give no picture. Spaces and non-Latin text stay as they
    // are, and a 300-character value is cut to 120 characters before the extension is added.
    const struct {
        QString Value;
        QString Name; // empty: no picture
    } cases[] = {
        {QStringLiteral("SN-001"), QStringLiteral("SN-001.emf")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("_.._etc_passwd.emf")},
        {QStringLiteral("a/b\\c:d*e?"), QStringLiteral("a_b_c_d_e_.emf")},
        {QStringLiteral("/abs"), QStringLiteral("_abs.emf")},
        {QStringLiteral(".."), QString()},
        {QStringLiteral(" . "), QString()},
        {QStringLiteral("line\nbreak"), QStringLiteral("line_break.emf")},
        {QStringLiteral("标签 1"), QStringLiteral("标签 1.emf")},
        {QString(300, u'x'), QString(120, u'x') + QStringLiteral(".emf")},
    };
    for (const auto& c : cases) {
        const QString path = TDataTableIo::PictureFileName(folder, c.Value, QStringLiteral(".emf"));
        // An empty expected name means PictureFileName gives an empty path: that row has no
        // picture file.
        if (c.Name.isEmpty()) {
            EXPECT_TRUE(path.isEmpty()) << c.Value.toStdString();
            continue;
        }
        EXPECT_EQ(path, QDir(folder).filePath(c.Name));
        // Beyond the exact name, the file's directory must be the folder itself, whatever the
        // value held.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder).absolutePath()) << c.Value.toStdString();
    }
}

} // namespace
