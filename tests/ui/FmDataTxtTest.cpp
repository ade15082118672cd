/*
 * Tests TFmDataTxt, the dialog for a label's text-file data, against a TLabelTxtData that points
 * at a small semicolon-separated file written in SetUp. PreviewRows turns the file's lines into
 * grid rows, and changing the separator redraws the preview at once. Only ActionSave writes the
 * choices back into the shared TLabelTxtData. The tests prove this by saving the label and then
 * comparing or reloading the file. edCurPos shows the line one-based while CurPos stores it
 * zero-based, so a stored 2 shows as 3 and a shown 4 saves as 3.
 */
#include "ui/dialogs/FmDataTxt.h"

#include "DefinitionTestSupport.h"
#include "model/LabelTxtData.h"

#include <QComboBox>
#include <QFileDialog>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

class FmDataTxtTest : public ::testing::Test {
protected:
    // Each test gets a fresh app in Chinese, a label built from the text [#T0T#], and a four-line
    // data file in the temporary folder.
    void SetUp() override {
        App = ChineseApp();
        Label = LabelWithText(QStringLiteral("[#T0T#]"));
        Data = Dir.filePath(QStringLiteral("lines.txt"));
        QFile file(Data);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A mark, a blank line, blanks around pieces and an empty piece.
        file.write("\xEF\xBB\xBF"
                   "A1;  Lot 7 ;x\r\n"
                   "   \r\n"
                   "B2;;y\r\n"
                   "\xE4\xB8\xAD\xE6\x96\x87;z\r\n");
        file.close();
        TLabelTxtData& txt = *Label->LabelTxtData;
        txt.FileName = Data;
        // Separator index 2 is the one that splits these lines at the semicolons, as the grid
        // checks show with Lot 7 in field 2; index 0 leaves each line whole.
        txt.Delimeter = 2;
        txt.CurPos = 2;
        Path = Dir.filePath(QStringLiteral("txt.mpt"));
    }
    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TLabelPrint> Label;
    QTemporaryDir Dir;
    QString Data;
    QString Path;
};

} // namespace

// PreviewRows drops lines that are empty or only white space and trims every piece but keeps empty
// pieces in place. It cuts a row after MaxFields pieces, so 25 numbers keep the first 20, ending
// in "20".
TEST(FmDataTxtPreview, PiecesAreTrimmedBlankLinesSkippedAndTwentyFieldsKept) {
    QStringList wide;
    for (int i = 1; i <= 25; ++i)
        wide << QString::number(i);
    const std::vector<QStringList> rows = TFmDataTxt::PreviewRows(
        {QStringLiteral(" a ,,c "), QStringLiteral(" \t "), QString(), wide.join(u',')}, QLatin1Char(','));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")}));
    ASSERT_EQ(rows[1].size(), TFmDataTxt::MaxFields);
    EXPECT_EQ(rows[1].last(), QStringLiteral("20"));
}

// Saving before and after lets a byte comparison prove that neither the preview nor the separator
// change reached the label once the dialog is cancelled.
TEST_F(FmDataTxtTest, OpeningPreviewsTheFileAndCancelLeavesTheLabelAsItWas) {
    Label->SaveToFile(Path);
    const QByteArray before = FileBytes(Path);
    TFmDataTxt dialog(*Label->LabelTxtData);
    dialog.show();
    auto* grid = Find<QTableWidget>(dialog, QStringLiteral("cxGrid1"));
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("序号"));
    EXPECT_EQ(grid->horizontalHeaderItem(20)->text(), QStringLiteral("字段20"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Lot 7"));
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("2"));
    // The empty middle piece of B2;;y stays an empty cell instead of shifting y left.
    EXPECT_EQ(grid->item(1, 2)->text(), QString());
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("中文"));
    EXPECT_EQ(Find<QSpinBox>(dialog, QStringLiteral("edCurPos"))->value(), 3);
    // Another separator previews at once, but only Save keeps it.
    Find<QComboBox>(dialog, QStringLiteral("cbSeparator"))->setCurrentIndex(0);
    Click(&dialog, "ActionGetData");
    // With index 0 the whole line, blanks included, lands in field 1.
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("A1;  Lot 7 ;x"));
    // A click shows the label again without moving the line.
    QSignalSpy shown(&dialog, &TFmDataTxt::RecordChanged);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 1)).center());
    EXPECT_EQ(shown.count(), 1);
    Click(&dialog, "ActionCancel");
    EXPECT_EQ(Label->LabelTxtData->Delimeter, 2);
    Label->SaveToFile(Path);
    EXPECT_EQ(FileBytes(Path), before);
}

// Browsing replaces the file name and resets the line to the first. The label is then reloaded
// from disk to show that each combo index reached TLabelTxtData.
TEST_F(FmDataTxtTest, ABrowsedFileStartsAtLineOneAndSaveReachesTheFile) {
    const QString other = Dir.filePath(QStringLiteral("other.txt"));
    QFile::copy(Data, other);
    TFmDataTxt dialog(*Label->LabelTxtData);
    dialog.show();
    // TModalAnswer::Next queues this function for the next modal window, which is the file dialog
    // opened by btBrowse.
    TModalAnswer::Next(
        [other](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(files, nullptr);
            EXPECT_TRUE(files->nameFilters().join(u' ').contains(QStringLiteral("文本文件(*.txt)")));
            files->selectFile(other);
            static_cast<QDialog*>(files)->accept();
        },
        &dialog);
    Click(&dialog, "btBrowse");
    EXPECT_EQ(Find<QLineEdit>(dialog, QStringLiteral("edFileName"))->text(), other);
    auto* pos = Find<QSpinBox>(dialog, QStringLiteral("edCurPos"));
    EXPECT_EQ(pos->value(), 1);
    pos->setValue(4);
    Find<QComboBox>(dialog, QStringLiteral("cbSeparator"))->setCurrentIndex(3);
    Find<QComboBox>(dialog, QStringLiteral("cbBeginPos"))->setCurrentIndex(1);
    Find<QComboBox>(dialog, QStringLiteral("cbRecStep"))->setCurrentIndex(0);
    Click(&dialog, "ActionSave");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    Label->SaveToFile(Path);
    TLabelPrint loaded;
    ASSERT_TRUE(loaded.LoadFromFile(Path));
    const TLabelTxtData& txt = *loaded.LabelTxtData;
    EXPECT_EQ(txt.FileName, other);
    EXPECT_EQ(txt.Delimeter, 3);
    EXPECT_EQ(txt.BeginPos, 1);
    EXPECT_EQ(txt.RecStep, 0);
    EXPECT_EQ(txt.CurPos, 3);
}

// Chinese is checked first, since the app starts in it; the loop switches to English once, before
// the second check and screenshot.
TEST_F(FmDataTxtTest, CaptionsFitInEnglishAndChinese) {
    TFmDataTxt dialog(*Label->LabelTxtData);
    dialog.show();
    for (const char* language : {"zh", "en"}) {
        if (QByteArray(language) == "en")
            SwitchLanguage(*App, QStringLiteral("ENGLISH"));
        ExpectCaptionsFit(dialog);
        Shot(dialog, QStringLiteral("FmDataTxt-") + QLatin1String(language));
    }
}
