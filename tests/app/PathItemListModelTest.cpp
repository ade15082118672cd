/*
 * Tests TPathItemListModel over a TGSET stored as Setting.ini in the test home folder. The fixture
 * writes three path items, one of them without a short name. SavedItems reads the file back
 * through a second TGSET, so a test can tell the model's rows, the shared FSet and the saved file
 * apart. Changes stay in the model until Close writes them, and Refresh reloads from the file.
 */
#include "app/PathItemListModel.h"

#include "AppTestFiles.h"
#include "app/GSet.h"
#include "platform/HomeFolder.h"

#include <gtest/gtest.h>

namespace {

class PathItemListModelTest : public ::testing::Test {
protected:
    PathItemListModelTest() : FSet(THomeFolder::FilePath(QStringLiteral("Setting.ini")), QLocale::c()) {
        // The unnamed middle entry never becomes a row, so row 1 is B and rowCount is 2.
        FSet.PathItems = {{"A", "/l/a.mpt"}, {"", "/l/hidden.mpt"}, {"B", "/l/b.mpt"}};
        FSet.WriteSetting();
    }
    std::vector<TPathItem> SavedItems() {
        TGSET saved(FSet.sFileName, QLocale::c());
        return saved.PathItems;
    }
    TGSET FSet;
};

} // namespace

TEST_F(PathItemListModelTest, EntriesWithoutAShortNameAreNotShown) {
    const TPathItemListModel model(FSet);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(0, TPathItemListModel::ColName)).toString(), u"A");
    EXPECT_EQ(model.data(model.index(1, TPathItemListModel::ColPath)).toString(), u"/l/b.mpt");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), u"文件名简称");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u"文件名");
    EXPECT_FALSE(model.HasRow(-1));
    EXPECT_FALSE(model.HasRow(2));
}

TEST_F(PathItemListModelTest, ClosingWritesTheTableInOrderWithoutEmptyNames) {
    TPathItemListModel model(FSet);
    // Add returns the index of the new row, which is 2 after A and B.
    EXPECT_EQ(model.Add({"C", "/l/c.mpt"}), 2);
    model.Add({"", "/l/unnamed.mpt"});
    EXPECT_TRUE(model.Edit(0, QStringLiteral("/l/a2.mpt")));
    // Removes B. The unnamed item added just before is kept as a row, but Close leaves it out of
    // what it writes.
    EXPECT_TRUE(model.Delete(1));
    EXPECT_FALSE(model.Edit(9, QStringLiteral("/x.mpt")));
    EXPECT_FALSE(model.Delete(9));
    EXPECT_EQ(model.data(model.index(0, TPathItemListModel::ColName)).toString(),
              u"A"); // the short name stays

    // Nothing reaches the file before the dialog closes.
    EXPECT_EQ(SavedItems().size(), 3u);
    model.Close();
    const std::vector<TPathItem> expected = {{"A", "/l/a2.mpt"}, {"C", "/l/c.mpt"}};
    EXPECT_EQ(FSet.PathItems, expected);
    EXPECT_EQ(SavedItems(), expected);
}

TEST_F(PathItemListModelTest, RefreshShowsTheListOfTheFileAgain) {
    TPathItemListModel model(FSet);
    // Refresh rereads the file and discards this deletion. A, B and the new D give three rows; the
    // unnamed item stays hidden.
    model.Delete(0);
    {
        TGSET other(FSet.sFileName, QLocale::c());
        other.PathItems.push_back({"D", "/l/d.mpt"});
        other.WriteSetting();
    }
    model.Refresh();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.Rows().back(), (TPathItem{"D", "/l/d.mpt"}));
}
