// The batch generator and the sheet choice, driven through their windows:
// codes written into the label's rows, the rules that stop a batch, the
// settings the window keeps, and a cancelled choice of sheet.
#include "ui/data/FmBatchGenNoRepeat.h"

#include "DefinitionTestSupport.h"
#include "model/LabelBatchGenNoRepeat.h"
#include "model/LabelDataTable.h"
#include "platform/Clock.h"
#include "ui/data/FmSelectSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

// Each test drives the batch window directly on a label whose text shows [#(Field1)#]. Column
// reads one column of every record in the label's data table.
class FmBatchGenNoRepeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        App = ChineseApp();
        Label = LabelWithText(QStringLiteral("[#(Field1)#]"));
    }
    QStringList Column(int col) const {
        QStringList values;
        for (int row = 0; row < Label->DataTable.RecordCount(); ++row)
            values << Label->DataTable.TextValue(row, col);
        return values;
    }
    static void Choose(QWidget* dialog, const char* box, int index) {
        Find<QComboBox>(*dialog, QString::fromLatin1(box))->setCurrentIndex(index);
    }
    static void Spin(QWidget* dialog, const char* box, int value) {
        Find<QSpinBox>(*dialog, QString::fromLatin1(box))->setValue(value);
    }
    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TLabelPrint> Label;
};

} // namespace

// The defaults give 100 codes of width 5 starting from 1. The prefix is trimmed to A, so the codes
// run A00001 to A00100, and the next start, 101, is kept in ValueFirst.
TEST_F(FmBatchGenNoRepeatTest, DefaultsWithAPrefixCountOnFromBatchToBatch) {
    {
        TFmBatchGenNoRepeat dialog(*Label);
        Type(&dialog, "edPrefix1", QStringLiteral(" A "));
        EXPECT_EQ(MessageOf(&dialog, "ActionOK"), QString());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    QStringList codes = Column(TLabelDataTable::ColField1);
    ASSERT_EQ(codes.size(), 100);
    EXPECT_EQ(codes.front(), QStringLiteral("A00001"));
    EXPECT_EQ(codes.back(), QStringLiteral("A00100"));
    EXPECT_EQ(Label->LabelBatchGenNoRepeat->ValueFirst, QStringLiteral("101"));
    EXPECT_TRUE(Label->SettingChanged);

    // The next batch goes on where this one ended, into the column chosen.
    TFmBatchGenNoRepeat dialog(*Label);
    EXPECT_EQ(Find<QLineEdit>(dialog, QStringLiteral("edInitValue"))->text(), QStringLiteral("101"));
    Choose(&dialog, "cbField", 2);
    Spin(&dialog, "seNum", 2);
    Spin(&dialog, "seStep", 10);
    EXPECT_EQ(MessageOf(&dialog, "ActionOK"), QString());
    // The second batch appends after the first 100 rows, in column ColField1+2. From 101 with step
    // 10, its two codes are 101 and 111, and ValueFirst moves on to 121.
    EXPECT_EQ(Column(TLabelDataTable::ColField1 + 2).mid(100), (QStringList{"A00101", "A00111"}));
    EXPECT_EQ(Label->LabelBatchGenNoRepeat->ValueFirst, QStringLiteral("121"));
}

TEST_F(FmBatchGenNoRepeatTest, BasesPadWithTheirFirstCharacter) {
    struct TCase {
        int Radix;
        const char* Chars;
        const char* Start;
        QStringList Codes;
        const char* CharsAfter;
    };
    // In the first case FF, 100, 101 count in base 16. In the second the alphabet has no I, so H
    // is followed by J. In the third, ZYX is sorted to XYZ and counts in base 3. Built-in
    // alphabets leave CharsUsed empty.
    const TCase cases[] = {
        {1, "", "FF", {"000FF", "00100", "00101"}, ""},
        {3, "", "H", {"0000H", "0000J", "0000K"}, ""},
        // A custom alphabet is sorted; X stands for 0.
        {4, "ZYX", "X", {"XXXXX", "XXXXY", "XXXXZ", "XXXYX"}, "XYZ"},
    };
    for (const TCase& c : cases) {
        // The table is cleared for each case, so each case's codes start at row 0.
        Label->DataTable.Clear();
        TFmBatchGenNoRepeat dialog(*Label);
        Choose(&dialog, "cbRadix", c.Radix);
        Type(&dialog, "edChars", QString::fromLatin1(c.Chars));
        Type(&dialog, "edInitValue", QString::fromLatin1(c.Start));
        Spin(&dialog, "seNum", int(c.Codes.size()));
        EXPECT_EQ(MessageOf(&dialog, "ActionOK"), QString()) << c.Start;
        EXPECT_EQ(Column(TLabelDataTable::ColField1), c.Codes) << c.Start;
        EXPECT_EQ(Label->LabelBatchGenNoRepeat->CharsUsed, QString::fromLatin1(c.CharsAfter)) << c.Start;
    }
}

TEST_F(FmBatchGenNoRepeatTest, EachBrokenRuleIsShownAndNothingIsWritten) {
    struct TCase {
        int Radix;
        const char* Chars;
        const char* Start;
        int Step;
        const char* Len;
        const char* Message;
    };
    // Each case breaks one rule: a blank or one-letter custom alphabet, a blank start, a start
    // with a character outside the base, a zero step, or a start longer than the width. The window
    // must show that rule's message, stay rejected and write no rows.
    const TCase cases[] = {
        {4, "  ", "1", 1, "5", "字符序列不能为空"},
        {4, "A", "A", 1, "5", "字符序列字符数量不能小于2"},
        {0, "", "  ", 1, "5", "当前值不能为空"},
        {0, "", "12A", 1, "5", "当前值存在不合法字符"},
        {0, "", "1", 0, "5", "变化增量不能为0"},
        {0, "", "123456", 1, "5", "当前值长度不能<序列号长度"},
        // A width that is no number counts as 5.
        {0, "", "123456", 1, "x", "当前值长度不能<序列号长度"},
    };
    for (const TCase& c : cases) {
        TFmBatchGenNoRepeat dialog(*Label);
        Choose(&dialog, "cbRadix", c.Radix);
        Type(&dialog, "edChars", QString::fromLatin1(c.Chars));
        Type(&dialog, "edInitValue", QString::fromLatin1(c.Start));
        Type(&dialog, "edLen", QString::fromLatin1(c.Len));
        Spin(&dialog, "seStep", c.Step);
        EXPECT_EQ(MessageOf(&dialog, "ActionOK"), QString::fromUtf8(c.Message)) << c.Message;
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.Message;
        EXPECT_EQ(Label->DataTable.RecordCount(), 0) << c.Message;
    }
}

TEST_F(FmBatchGenNoRepeatTest, CancelKeepsWhatTheWindowShowsAndDateButtonsFillTheDatePart) {
    // A fixed clock makes the date buttons give a known text; it is set back to its normal source
    // once the window is gone.
    TClock::SetSource([] { return QDateTime(QDate(2026, 1, 28), QTime(9, 0)); });
    {
        TFmBatchGenNoRepeat dialog(*Label);
        Find<QCheckBox>(dialog, QStringLiteral("ckIsDate1"))->setChecked(true);
        Choose(&dialog, "cbDateFmt1", 3);
        // btDate1 fills edPrefix2 and btDate2 fills edSuffix2, each in the format its combo box
        // chose.
        Find<QToolButton>(dialog, QStringLiteral("btDate1"))->click();
        EXPECT_EQ(Find<QLineEdit>(dialog, QStringLiteral("edPrefix2"))->text(), QStringLiteral("260128"));
        Find<QCheckBox>(dialog, QStringLiteral("ckIsDate2"))->setChecked(true);
        Choose(&dialog, "cbDateFmt2", 8);
        Find<QToolButton>(dialog, QStringLiteral("btDate2"))->click();
        // 28 January 2026 lies in the fifth ISO week.
        EXPECT_EQ(Find<QLineEdit>(dialog, QStringLiteral("edSuffix2"))->text(), QStringLiteral("05"));
        Type(&dialog, "edSuffix3", QStringLiteral(" -Z "));
        Type(&dialog, "edLen", QStringLiteral("abc"));
        // Cancel still keeps what the window shows: Suffix3 trimmed to -Z, the unreadable width
        // abc stored as 5, the checked box as 1, and no rows written.
        Click(&dialog, "ActionCancel");
    }
    TClock::SetSource(nullptr);
    const TLabelBatchGenNoRepeat& set = *Label->LabelBatchGenNoRepeat;
    EXPECT_EQ(set.Prefix2, QStringLiteral("260128"));
    EXPECT_EQ(set.Suffix2, QStringLiteral("05"));
    EXPECT_EQ(set.Suffix3, QStringLiteral("-Z"));
    EXPECT_EQ(set.IsDate1, 1);
    EXPECT_EQ(set.DateFmt2, 8);
    EXPECT_EQ(set.SNLen, 5);
    EXPECT_EQ(Label->DataTable.RecordCount(), 0);

    // What was kept comes back with the saved label.
    QTemporaryDir dir;
    // Saving and reloading shows that the kept settings are part of the label file.
    Label->SaveToFile(dir.filePath(QStringLiteral("batch.mpt")));
    TLabelPrint again;
    ASSERT_TRUE(again.LoadFromFile(dir.filePath(QStringLiteral("batch.mpt"))));
    EXPECT_EQ(again.LabelBatchGenNoRepeat->Suffix3, QStringLiteral("-Z"));
    EXPECT_EQ(again.LabelBatchGenNoRepeat->DateFmt2, 8);
}

// SelectSheet returns 0 when cancelled and otherwise the chosen sheet counted from 1, so index 1
// gives 2. Each answer is armed before the call, because the window runs modally.
TEST_F(FmBatchGenNoRepeatTest, SheetChoiceGivesThePositionOrZero) {
    const QStringList names{QStringLiteral("一月"), QStringLiteral("February"), QStringLiteral("March")};
    TModalAnswer::Next([](QWidget* modal) { Click(modal, "btCancel"); });
    EXPECT_EQ(TFmSelectSheet::SelectSheet(names), 0);
    TModalAnswer::Next([](QWidget* modal) {
        auto* list = Find<QComboBox>(*modal, QStringLiteral("cbSheet"));
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(list->count(), 3);
        list->setCurrentIndex(1);
        Click(modal, "btOK");
    });
    EXPECT_EQ(TFmSelectSheet::SelectSheet(names), 2);
}

TEST_F(FmBatchGenNoRepeatTest, CaptionsFitInEnglishAndChinese) {
    // Both windows are shown so their layouts give the controls real widths before the captions
    // are measured; the batch window is checked again after the switch to English.
    TFmBatchGenNoRepeat dialog(*Label);
    TFmSelectSheet sheets({QStringLiteral("Sheet1"), QStringLiteral("数据")});
    dialog.show();
    sheets.show();
    ExpectCaptionsFit(dialog);
    Shot(dialog, QStringLiteral("FmBatchGenNoRepeat-zh"));
    Shot(sheets, QStringLiteral("FmSelectSheet"));
    SwitchLanguage(*App, QStringLiteral("ENGLISH"));
    ExpectCaptionsFit(dialog);
    Shot(dialog, QStringLiteral("FmBatchGenNoRepeat-en"));
}
