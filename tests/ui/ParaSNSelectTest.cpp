// The two pickers of the label's own named values: what a chosen row gives
// back, how each way of closing answers, and their rows.
#include "ui/dialogs/FmParaSelect.h"
#include "ui/dialogs/FmSNSelect.h"

#include "DialogTestSupport.h"
#include "PickerTestSupport.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "model/LabelPrint.h"

#include <QTableWidget>
#include <gtest/gtest.h>

using TPickerTest::TAnswer;

namespace {

// Each test gets a fresh app in Chinese and a label with three named values and two serial
// numbers. The value with an empty name is skipped by the picker, so its rows are Lot (0) and Line
// (1).
class ParaSNSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        App = TDialogTest::ChineseApp();
        for (const char* name : {"Lot", "", "Line"}) {
            auto para = std::make_unique<TLabelPara>();
            para->Name = QString::fromLatin1(name);
            // Each value is its name with "V-" in front, so row 1 of the value picker shows
            // "V-Line".
            para->Value = QStringLiteral("V-") + para->Name;
            Doc.AddPara(std::move(para));
        }
        for (const char* name : {"SN1", "Box"}) {
            auto sn = std::make_unique<TLabelSN>(QString::fromLatin1(name));
            // Column 8 of the serial-number picker is expected to show the text for this
            // ActionEnd, and column 7 this current value.
            sn->ActionEnd = 1;
            sn->ValueCur = QStringLiteral("42");
            Doc.AddSN(std::move(sn));
        }
    }
    std::unique_ptr<TKelvoraApp> App;
    TLabelPrint Doc;
};

} // namespace

// Row -1 leaves the picker on the row it opened on, and the first case expects Lot and SN1, so
// both pickers open on row 0. OK and a double click give the row's name, and Cancel gives no value
// at all.
TEST_F(ParaSNSelectTest, EachWayOfClosingAnswers) {
    struct TCase {
        int row;
        TAnswer answer;
        std::optional<QString> para, sn;
    };
    const TCase cases[] = {
        {-1, TAnswer::OK, QStringLiteral("Lot"), QStringLiteral("SN1")},
        {1, TAnswer::OK, QStringLiteral("Line"), QStringLiteral("Box")},
        {1, TAnswer::DoubleClick, QStringLiteral("Line"), QStringLiteral("Box")},
        {1, TAnswer::Cancel, std::nullopt, std::nullopt},
    };
    for (const TCase& c : cases) {
        // The trace key is row * 10 + answer, which differs for all four cases: -10, 10, 11 and
        // 12.
        SCOPED_TRACE(c.row * 10 + int(c.answer));
        // The answer is set up before each call, because Choose waits in its modal loop and the
        // timer answers from inside it. Each answer is spent on the first modal that opens, so
        // each call needs its own.
        TPickerTest::AnswerGrid(c.row, c.answer);
        EXPECT_EQ(TFmParaSelect::Choose(Doc, nullptr), c.para);
        TPickerTest::AnswerGrid(c.row, c.answer);
        EXPECT_EQ(TFmSNSelect::Choose(Doc, nullptr), c.sn);
    }
}

// With nothing to list, OK gives an empty string rather than no value, so this case stays apart
// from Cancel.
TEST_F(ParaSNSelectTest, EmptyListsGiveAnEmptyName) {
    TLabelPrint empty;
    TPickerTest::AnswerGrid(-1);
    EXPECT_EQ(TFmParaSelect::Choose(empty, nullptr), QString());
    TPickerTest::AnswerGrid(-1);
    EXPECT_EQ(TFmSNSelect::Choose(empty, nullptr), QString());
}

TEST_F(ParaSNSelectTest, RowsShowTheNamedValuesInBothLanguages) {
    // The pickers are built here without being run, so their rows can be read directly.
    TFmParaSelect paras(Doc);
    // The member without a name is no row.
    ASSERT_EQ(paras.RowCount(), 2);
    EXPECT_EQ(paras.Cell(1, 1), QStringLiteral("V-Line"));
    TFmSNSelect sns(Doc);
    ASSERT_EQ(sns.RowCount(), 2);
    // The serial-number grid has nine columns, and its header is checked in Chinese here and in
    // English after the switch.
    EXPECT_EQ(sns.Grid()->columnCount(), 9);
    EXPECT_EQ(sns.Cell(0, 7), QStringLiteral("42"));
    EXPECT_EQ(sns.Cell(0, 8), QStringLiteral("重置为开始值"));
    EXPECT_EQ(sns.Grid()->horizontalHeaderItem(1)->text(), QStringLiteral("前缀"));
    paras.show();
    sns.show();
    TDialogTest::Shot(paras, QStringLiteral("FmParaSelect-zh"));
    TDialogTest::Shot(sns, QStringLiteral("FmSNSelect-zh"));
    // The windows stay open through the switch, so they must relabel themselves in place.
    TDialogTest::SwitchLanguage(*App, QStringLiteral("ENGLISH"));
    EXPECT_EQ(sns.windowTitle(), QStringLiteral("Choose Serial Number"));
    EXPECT_EQ(sns.Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    TDialogTest::Shot(paras, QStringLiteral("FmParaSelect-en"));
    TDialogTest::Shot(sns, QStringLiteral("FmSNSelect-en"));
}
