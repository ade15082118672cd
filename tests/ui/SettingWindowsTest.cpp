// The settings dialog and the print service's short-name list, driven by
// their buttons; what counts is what "Setting.ini" holds afterwards.
#include "ui/dialogs/FmPathItemEdit.h"
#include "ui/dialogs/FmPathItemList.h"
#include "ui/dialogs/FmSetting.h"

#include "ModalAnswer.h"
#include "app/GSet.h"
#include "app/PathItemListModel.h"
#include "platform/HomeFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// FSet is loaded from Setting.ini in the home folder with the C locale, and the windows under test
// are given it.
class SettingWindowsTest : public ::testing::Test {
protected:
    SettingWindowsTest() : FSet(THomeFolder::FilePath(QStringLiteral("Setting.ini")), QLocale::c()) {}
    // The settings as the next start reads them.
    std::unique_ptr<TGSET> Saved() const { return std::make_unique<TGSET>(FSet.sFileName, QLocale::c()); }
    // A missing or disabled button fails the test with the button's name.
    static void Click(QWidget* window, const char* button) {
        auto* found = window->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        ASSERT_TRUE(found->isEnabled()) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    // Fills the edit dialog that the list opens and presses one of its buttons.
    static void FillNextEdit(const QString& name, const QString& path, const char* button,
                             bool* nameReadOnly = nullptr) {
        TModalAnswer::Next([=](QWidget* window) {
            auto* edName = window->findChild<QLineEdit*>("edName");
            if (nameReadOnly)
                *nameReadOnly = edName->isReadOnly();
            if (!edName->isReadOnly())
                edName->setText(name);
            window->findChild<QLineEdit*>("edPath")->setText(path);
            QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        });
    }
    // Setting a current row is what enables Edit and Delete, which start disabled.
    static void SelectRow(TFmPathItemList& list, int row) {
        auto* grid = list.findChild<QTableView*>("cxGrid1");
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }

    TGSET FSet;
};

} // namespace

TEST_F(SettingWindowsTest, TheShareDataOptionIsWrittenOnOkOnly) {
    {
        TFmSetting dialog(FSet);
        dialog.findChild<QCheckBox*>("ckShareData")->setChecked(true);
        Click(&dialog, "btCancel");
    }
    EXPECT_FALSE(Saved()->ShareData);

    TFmSetting dialog(FSet);
    QSignalSpy changed(&dialog, &TFmSetting::ShareDataChanged);
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("ckShareData")->isChecked());
    // The space key toggles the box as a user would, and the spy expects one signal carrying true.
    QTest::keyClick(dialog.findChild<QCheckBox*>("ckShareData"), Qt::Key_Space);
    Click(&dialog, "btOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(FSet.ShareData);
    EXPECT_TRUE(Saved()->ShareData);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toBool(), true);

    // Reopened, it shows the stored option; OK without a change signals nothing.
    TFmSetting again(FSet);
    QSignalSpy unchanged(&again, &TFmSetting::ShareDataChanged);
    EXPECT_TRUE(again.findChild<QCheckBox*>("ckShareData")->isChecked());
    Click(&again, "btOK");
    EXPECT_TRUE(unchanged.isEmpty());
}

TEST_F(SettingWindowsTest, TheShortNameListWritesWhatItsButtonsDid) {
    // Written first, so the list opens on two rows that are also in the file.
    FSet.PathItems = {{"A", "/l/a.mpt"}, {"B", "/l/b.mpt"}};
    FSet.WriteSetting();
    TFmPathItemList list(FSet);
    list.show();
    ASSERT_EQ(list.Model().rowCount(), 2);
    EXPECT_FALSE(list.findChild<QPushButton*>("ActionEdit")->isEnabled());
    EXPECT_FALSE(list.findChild<QPushButton*>("ActionDelete")->isEnabled());

    // Add: the short name is typed; cancel adds nothing.
    FillNextEdit("C", "/l/c.mpt", "btOK");
    Click(&list, "ActionAdd");
    FillNextEdit("D", "/l/d.mpt", "btCancel");
    Click(&list, "ActionAdd");
    ASSERT_EQ(list.Model().rowCount(), 3);
    // The added row becomes the current one.
    EXPECT_EQ(list.CurrentRow(), 2);

    // Edit: only the file changes.
    SelectRow(list, 0);
    bool nameReadOnly = false;
    // "ignored" is never typed, because the name is read-only when editing.
    FillNextEdit("ignored", "/l/a2.mpt", "btOK", &nameReadOnly);
    Click(&list, "ActionEdit");
    EXPECT_TRUE(nameReadOnly);

    // Delete the current row.
    SelectRow(list, 1);
    Click(&list, "ActionDelete");

    // Nothing is written before the window closes.
    EXPECT_EQ(Saved()->PathItems.size(), 2u);
    Click(&list, "ActionClose");
    const std::vector<TPathItem> expected = {{"A", "/l/a2.mpt"}, {"C", "/l/c.mpt"}};
    EXPECT_EQ(Saved()->PathItems, expected);
}

TEST_F(SettingWindowsTest, RefreshShowsTheFileAgainAndEscapeStillWrites) {
    FSet.PathItems = {{"A", "/l/a.mpt"}};
    FSet.WriteSetting();
    TFmPathItemList list(FSet);
    list.show();
    {
        // A second settings object rewrites the file behind the open list; its scope ends before
        // the refresh reads it.
        TGSET other(FSet.sFileName, QLocale::c());
        other.PathItems = {{"X", "/l/x.mpt"}, {"", "/l/unnamed.mpt"}, {"Y", "/l/y.mpt"}};
        other.WriteSetting();
    }
    Click(&list, "ActionRefresh");
    // The row with an empty name is dropped, so X and Y remain.
    ASSERT_EQ(list.Model().rowCount(), 2);
    EXPECT_EQ(list.Model().Rows()[1].Name, u"Y");

    SelectRow(list, 0);
    Click(&list, "ActionDelete");
    // Escape closes the list and still writes: only Y is left after X was deleted.
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(Saved()->PathItems, std::vector<TPathItem>({{"Y", "/l/y.mpt"}}));
}
