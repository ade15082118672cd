// The pickers' rows as a user reads them, in Chinese and after a switch to
// English, and a picture of each for a developer to look at.
#include "DialogTestSupport.h"
#include "content/DateCodes.h"
#include "content/LabelExp.h"
#include "model/LabelPrint.h"
#include "ui/dialogs/FmAddAI.h"
#include "ui/dialogs/FmAddDateTime.h"
#include "ui/dialogs/FmAddSysVar.h"
#include "ui/dialogs/FmControlCharSelect.h"
#include "ui/dialogs/FmLabelExpSelect.h"
#include "ui/dialogs/FmSqlFieldSelect.h"
#include "ui/dialogs/FmTableFieldSelect.h"
#include "ui/dialogs/FmTxtFieldSelect.h"

#include <QDateTime>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts from a fresh app in Chinese.
class PickersTest : public ::testing::Test {
protected:
    void SetUp() override { App = TDialogTest::ChineseApp(); }
    std::unique_ptr<TKelvoraApp> App;
};

} // namespace

// Each picker is built once and read before and after the switch, so the check is that open
// windows retranslate their rows.
TEST_F(PickersTest, RowsInBothLanguages) {
    TFmAddDateTime dates;
    TFmAddSysVar variables;
    TFmAddAI ais;
    TFmControlCharSelect controls;
    TFmTxtFieldSelect txtFields;
    EXPECT_EQ(dates.RowCount(), 26);
    EXPECT_EQ(dates.Cell(24, 0), QStringLiteral("hex_day"));
    // The year does not change while the test runs but on one night a year.
    EXPECT_EQ(dates.Cell(23, 1), QString::number(QDate::currentDate().year(), 16).toUpper());
    EXPECT_EQ(variables.RowCount(), 7);
    EXPECT_EQ(variables.Cell(6, 1), QStringLiteral("GS1-128的功能符"));
    // These are ASSERTs so that a wrong row count stops the test before the cell reads below index
    // past the end.
    ASSERT_EQ(ais.RowCount(), 158);
    EXPECT_EQ(ais.Cell(0, 1), QStringLiteral("系列货运包装箱代码(SSCC)"));
    EXPECT_EQ(ais.Cell(3, 3), QStringLiteral("FUC1"));
    // The last of the 33 rows shows the character code in decimal (127) and hex (7F).
    ASSERT_EQ(controls.RowCount(), 33);
    EXPECT_EQ(controls.Cell(32, 0), QStringLiteral("127"));
    EXPECT_EQ(controls.Cell(32, 1), QStringLiteral("7F"));
    // Field names count from 1: row 19 reads "字段20", and row 0 reads "Field1" in English.
    EXPECT_EQ(txtFields.RowCount(), TFmTxtFieldSelect::FieldCount);
    EXPECT_EQ(txtFields.Cell(19, 0), QStringLiteral("字段20"));

    TDialogTest::SwitchLanguage(*App, QStringLiteral("ENGLISH"));
    EXPECT_EQ(dates.Cell(0, 2), QStringLiteral("Year month day"));
    EXPECT_EQ(variables.Cell(0, 1), QStringLiteral("Records to print"));
    EXPECT_EQ(ais.Cell(0, 1), QStringLiteral("Serial Shipping Container Code (SSCC)"));
    EXPECT_EQ(ais.Grid()->horizontalHeaderItem(4)->text(), QStringLiteral("Sample"));
    EXPECT_EQ(txtFields.Cell(0, 0), QStringLiteral("Field1"));
}

// Row 8 shows the time to the second. qWaitFor keeps the event loop running for up to 3 s, so the
// picker's own refresh must change the cell within that time.
TEST_F(PickersTest, DateValuesKeepRunningWhileOpen) {
    TFmAddDateTime dates;
    ASSERT_EQ(dates.Cell(8, 0), QStringLiteral("hhnnss"));
    const QString shown = dates.Cell(8, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dates.Cell(8, 1) != shown; }, 3000));
}

// Empty, the two pickers say "nothing" in different ways: the expression picker gives no value and
// the SQL picker gives an empty string.
TEST_F(PickersTest, ExpressionAndSqlPickersHaveNothingToGiveWhenEmpty) {
    TLabelPrint doc;
    EXPECT_EQ(TFmLabelExpSelect(doc).Result(), std::nullopt);
    EXPECT_EQ(TFmSqlFieldSelect({}).Result(), QString());
    // The expression is pushed straight into FExpItems, and UpdateTextValue computes its value
    // before the picker is built, so column 5 has the result to show.
    auto exp = std::make_unique<TLabelExp>();
    exp->Name = QStringLiteral("Check");
    exp->CacuAction = QStringLiteral("CheckSum_Mod10");
    exp->ParaA = QStringLiteral("12345");
    doc.FExpItems.push_back(std::move(exp));
    doc.UpdateTextValue();
    TFmLabelExpSelect expressions(doc);
    EXPECT_EQ(expressions.Result(), QStringLiteral("[#?Check?#]"));
    EXPECT_EQ(expressions.Cell(0, 5), QStringLiteral("7"));
}

TEST_F(PickersTest, LookRightInBothLanguages) {
    TLabelPrint doc;
    auto exp = std::make_unique<TLabelExp>();
    exp->Name = QStringLiteral("Check");
    exp->CacuAction = QStringLiteral("CheckSum_Mod10");
    // This input names a value the label does not hold; only the window's look is checked here.
    exp->ParaA = QStringLiteral("[#%Lot%#]");
    doc.FExpItems.push_back(std::move(exp));
    TFmAddDateTime dates;
    TFmAddSysVar variables;
    TFmAddAI ais;
    TFmControlCharSelect controls;
    TFmLabelExpSelect expressions(doc);
    TFmTableFieldSelect tableFields;
    TFmTxtFieldSelect txtFields;
    TFmSqlFieldSelect sqlFields({QStringLiteral("Qty"), QStringLiteral("Code")});
    const std::pair<QWidget*, const char*> windows[] = {
        {&dates, "FmAddDateTime"},
        {&variables, "FmAddSysVar"},
        {&ais, "FmAddAI"},
        {&controls, "FmControlCharSelect"},
        {&expressions, "FmLabelExpSelect"},
        {&tableFields, "FmTableFieldSelect"},
        {&txtFields, "FmTxtFieldSelect"},
        {&sqlFields, "FmSqlFieldSelect"},
    };
    // All windows are shown before the loop, so the English pass switches windows that are already
    // open.
    for (const auto& [window, name] : windows)
        window->show();
    for (const char* language : {"zh", "en"}) {
        // The Chinese pass uses the language SetUp chose, and only the second pass switches.
        if (QByteArray(language) == "en")
            TDialogTest::SwitchLanguage(*App, QStringLiteral("ENGLISH"));
        for (const auto& [window, name] : windows) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(window->windowTitle().isEmpty());
            TDialogTest::ExpectCaptionsFit(*window);
            // Pictures are named by window and language, such as "FmAddAI-en".
            TDialogTest::Shot(*window, QString::fromLatin1(name) + u'-' + QString::fromLatin1(language));
        }
    }
    // These read the English state the loop left behind.
    EXPECT_EQ(tableFields.windowTitle(), QStringLiteral("Choose Data Field"));
    EXPECT_EQ(tableFields.findChild<QListWidget*>()->item(2)->text(), QStringLiteral("Field3"));
}
