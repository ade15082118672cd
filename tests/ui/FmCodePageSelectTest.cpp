// The code page chooser: the list of identifiers, and the number it answers
// with on OK or a double click, nothing on cancel.
#include "ui/dialogs/FmCodePageSelect.h"
#include "DialogTestSupport.h"
#include "ModalAnswer.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace TDialogTest;

TEST(FmCodePageSelectTest, ListsTheCodePagesAndAnswersWithTheChosenNumber) {
    // The app starts in Chinese, so the title and header checks below read the Chinese captions
    // until the language is switched.
    auto app = ChineseApp();
    {
        // The dialog opens on 1251, and CodePage() reports that number before any choice is made.
        // The block ends this dialog before the modal runs below.
        TFmCodePageSelect dialog(1251);
        auto* grid = Find<QTableWidget>(dialog, QStringLiteral("Grid"));
        // The 131 rows hold a number, a name and a description per code page; the first row is 37
        // and the last is 57006.
        ASSERT_EQ(grid->rowCount(), 131);
        EXPECT_EQ(dialog.CodePage(), 1251);
        // The helper finds the row whose cell matches the number exactly and takes the first hit,
        // so it assumes the number is listed.
        const auto row = [&](const QString& number) {
            return grid->findItems(number, Qt::MatchExactly).front()->row();
        };
        const int gb = row(QStringLiteral("936"));
        EXPECT_EQ(grid->item(gb, 1)->text(), QStringLiteral("gb2312"));
        EXPECT_EQ(grid->item(gb, 2)->text(), QStringLiteral("Chinese Simplified (GB2312)"));
        EXPECT_EQ(grid->item(row(QStringLiteral("1200")), 2)->text(), QStringLiteral("Unicode"));
        EXPECT_EQ(grid->item(row(QStringLiteral("54936")), 1)->text(), QStringLiteral("GB18030"));
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("37"));
        EXPECT_EQ(grid->item(130, 0)->text(), QStringLiteral("57006"));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("选择代码页"));
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QString::fromUtf8("代码页"));
        dialog.show();
        ExpectCaptionsFit(dialog);
        Shot(dialog, QStringLiteral("FmCodePageSelect-zh"));
        SwitchLanguage(*app, QStringLiteral("ENGLISH"));
        EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Description"));
        ExpectCaptionsFit(dialog);
        Shot(dialog, QStringLiteral("FmCodePageSelect-en"));
    }
    // The owner parents the modal dialog that Choose opens. TModalAnswer::Next queues what the
    // next modal dialog does as soon as it shows.
    QWidget owner;
    // A double click answers with its row.
    TModalAnswer::Next([](QWidget* modal) {
        auto* grid = modal->findChild<QTableWidget*>(QStringLiteral("Grid"));
        const QTableWidgetItem* cell = grid->findItems(QStringLiteral("20127"), Qt::MatchExactly).front();
        // The current cell moves to the clicked row, as a real double click would, before the
        // signal is emitted by hand.
        grid->setCurrentItem(grid->item(cell->row(), 2));
        emit grid->cellDoubleClicked(cell->row(), 2);
    });
    EXPECT_EQ(TFmCodePageSelect::Choose(437, &owner), 20127);
    // Escape rejects the dialog, so Choose gives back no value at all.
    TModalAnswer::Next([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(TFmCodePageSelect::Choose(437, &owner), std::nullopt);
    // Return accepts the dialog with the preselected 437 unchanged.
    TModalAnswer::Next([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    EXPECT_EQ(TFmCodePageSelect::Choose(437, &owner), 437);
}
