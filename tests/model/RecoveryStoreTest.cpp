/*
 * Tests a recovery store that writes copies of a label document into a Recovery folder under the
 * home folder, so that a later store can offer them and load them again. A test fills a document
 * and saves it through one store. That store then ends without Discard, which stands for a crash.
 * A new store lists what is left with Pending and loads an entry into a fresh document with Take,
 * which also removes the entry. Save can still be writing when it returns, so Wait comes before
 * LastError or the folder is read, and the clock is pinned so entry times can be compared.
 */
#include "ModelTestSupport.h"

#include "model/RecoveryStore.h"
#include "platform/Clock.h"
#include "platform/HomeFolder.h"

#include <QDir>
#include <QFile>

namespace {

// A store over a Recovery folder emptied for each test, at a fixed time.
class TRecoveryTest : public TDocumentTest {
protected:
    void SetUp() override {
        TDocumentTest::SetUp();
        // Each test counts pending entries exactly, so copies left by an earlier test must be
        // removed first.
        RecoveryDir().removeRecursively();
        // Entry times come from this source, so the saved time can be compared against the same
        // fixed moment.
        TClock::SetSource([] { return QDateTime(QDate(2024, 5, 17), QTime(9, 30)); });
    }
    // An empty source gives the clock back its normal source, so the pinned time does not reach
    // later tests.
    void TearDown() override { TClock::SetSource({}); }

    static QDir RecoveryDir() { return QDir(THomeFolder::FilePath(TRecoveryStore::FolderName)); }
    static QStringList LeftInRecovery() {
        // Hidden entries are listed too, so any dot-named file left behind counts as a leftover.
        return RecoveryDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // Items at their places with their texts, and table rows.
    void FillDocument(int rows) {
        TLabelItem* text = Add(u"TLabelText");
        text->SetText(QStringLiteral("批次 [#%LOT%#]"));
        text->OffsetTo(MM(12.5), MM(7.25));
        TLabelItem* bar = Add(u"TLabelBar1D");
        bar->SetText(QStringLiteral("6901234567892"));
        bar->OffsetTo(MM(3), MM(20));
        for (int r = 0; r < rows; ++r) {
            // AppendRecord returns the new row's index, which the setters address; with 50 rows
            // the last text is "行 49" in row 49.
            const int row = Doc.DataTable.AppendRecord();
            Doc.DataTable.SetInt(row, TLabelDataTable::ColId, r + 1);
            Doc.DataTable.SetText(row, 1, QStringLiteral("行 %1").arg(r));
        }
        // The current record is 3 with 50 rows and 0 with none, so the reload can show that the
        // record number survives.
        Doc.DataTable.SetRecNo(std::min(rows, 3));
    }
};

} // namespace

TEST_F(TRecoveryTest, ACrashedRunsLabelIsOfferedAndLoadsAsItWas) {
    FillDocument(50);
    {
        TRecoveryStore crashed;
        crashed.Save(Doc, QStringLiteral("/labels/box.mpt"));
        // Waiting lets the write finish, so LastError reflects it and the copy is complete before
        // the store ends.
        crashed.Wait();
        EXPECT_TRUE(crashed.LastError().isEmpty()) << crashed.LastError().toStdString();
        // Ends without Discard: its lock goes, as a dead process's would.
    }
    TRecoveryStore next;
    const std::vector<TRecoveryEntry> entries = next.Pending();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].OriginalPath, QStringLiteral("/labels/box.mpt"));
    EXPECT_EQ(entries[0].Time, QDateTime(QDate(2024, 5, 17), QTime(9, 30)));

    TLabelPrint back;
    QString error;
    ASSERT_TRUE(next.Take(entries[0], back, &error)) << error.toStdString();
    EXPECT_TRUE(back.IsModified);
    ASSERT_EQ(back.Items().size(), 2u);
    EXPECT_EQ(back.Items()[0]->Text(), QStringLiteral("批次 [#%LOT%#]"));
    EXPECT_EQ(back.Items()[0]->Left(), MM(12.5));
    EXPECT_EQ(back.Items()[0]->Top(), MM(7.25));
    EXPECT_EQ(back.DataTable.RecordCount(), 50);
    EXPECT_EQ(back.DataTable.TextValue(49, 1), QStringLiteral("行 49"));
    EXPECT_EQ(back.DataTable.RecNo(), 3);
    // Comparing the whole saved text covers every field not checked one by one above.
    EXPECT_EQ(back.SaveToString(), Doc.SaveToString());

    // Taken once: gone from the folder and never offered again.
    EXPECT_TRUE(next.Pending().empty());
    // A brand new store finds nothing either, so Take removed the files rather than only hiding
    // them from this store.
    EXPECT_TRUE(TRecoveryStore().Pending().empty());
}

TEST_F(TRecoveryTest, ANeverSavedLabelHasNoOriginalPath) {
    FillDocument(0);
    {
        TRecoveryStore crashed;
        // There is no Wait here, yet the next store still finds one entry, so ending the store
        // leaves a finished copy.
        crashed.Save(Doc, QString());
    }
    const std::vector<TRecoveryEntry> entries = TRecoveryStore().Pending();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].OriginalPath.isEmpty());
}

TEST_F(TRecoveryTest, ACleanExitLeavesNothing) {
    FillDocument(5);
    {
        TRecoveryStore store;
        store.Save(Doc, QStringLiteral("/labels/box.mpt"));
        store.Wait();
        EXPECT_FALSE(LeftInRecovery().isEmpty());
        // Discard, as on a clean exit, removes everything the store wrote, including hidden files.
        store.Discard();
    }
    EXPECT_EQ(LeftInRecovery(), QStringList());
    EXPECT_TRUE(TRecoveryStore().Pending().empty());
}

TEST_F(TRecoveryTest, TheNewestCopyWinsOverOneBeingWritten) {
    // Large enough that the first copy is still being written when the
    // next ones come.
    FillDocument(20000);
    {
        TRecoveryStore store;
        store.Save(Doc, QStringLiteral("/labels/a.mpt"));
        Doc.Items()[0]->SetText(QStringLiteral("second"));
        store.Save(Doc, QStringLiteral("/labels/b.mpt"));
        Doc.Items()[0]->SetText(QStringLiteral("third"));
        Doc.DataTable.SetText(19999, 1, QStringLiteral("changed"));
        // Three saves come with no Wait between them; only the last, with the item text "third"
        // and row 19999 changed, may be left as the single pending entry.
        store.Save(Doc, QStringLiteral("/labels/c.mpt"));
    }
    TRecoveryStore next;
    const std::vector<TRecoveryEntry> entries = next.Pending();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].OriginalPath, QStringLiteral("/labels/c.mpt"));
    TLabelPrint back;
    ASSERT_TRUE(next.Take(entries[0], back));
    EXPECT_EQ(back.Items()[0]->Text(), QStringLiteral("third"));
    EXPECT_EQ(back.DataTable.TextValue(19999, 1), QStringLiteral("changed"));
}

TEST_F(TRecoveryTest, ARunningDesignersLabelsAreNotOffered) {
    FillDocument(5);
    // The store is held on the heap so it can end partway through the test, through reset, while
    // other stores are checked against it.
    auto running = std::make_unique<TRecoveryStore>();
    running->Save(Doc, QStringLiteral("/labels/box.mpt"));
    running->Wait();
    {
        TRecoveryStore other;
        // A live store keeps its lock, so another store does not list its copy.
        EXPECT_TRUE(other.Pending().empty());
    }
    // Its files are untouched by the other store's look.
    running->Save(Doc, QStringLiteral("/labels/box.mpt"));
    running->Wait();
    // A second save after the other store looked still succeeds, so looking removed nothing this
    // store needs.
    EXPECT_TRUE(running->LastError().isEmpty());
    running.reset();

    // Once it has ended, one store claims the label; a second one started
    // meanwhile does not offer it too.
    TRecoveryStore first;
    TRecoveryStore second;
    // Calling Pending on first claims the entry, so second finds nothing even though it was
    // created before that call.
    EXPECT_EQ(first.Pending().size(), 1u);
    EXPECT_TRUE(second.Pending().empty());
}

TEST_F(TRecoveryTest, AnUnreadableCopyIsReportedAndCanBeDismissed) {
    FillDocument(5);
    {
        TRecoveryStore crashed;
        crashed.Save(Doc, QStringLiteral("/labels/box.mpt"));
    }
    TRecoveryStore next;
    std::vector<TRecoveryEntry> entries = next.Pending();
    ASSERT_EQ(entries.size(), 1u);
    QFile label(entries[0].FilePath);
    ASSERT_TRUE(label.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The copy is overwritten with cut-off XML, so Take has to fail when it parses it.
    label.write("<LablePrint><Items><TLabelText>"); // cut off mid-write
    label.close();
    // Removing Recovery.xml next to the copy drops what recorded the original path and time, so
    // the entry reads back with an empty path and an invalid time.
    QFile::remove(QFileInfo(entries[0].FilePath).dir().filePath(QStringLiteral("Recovery.xml")));

    entries = next.Pending();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].OriginalPath.isEmpty());
    EXPECT_FALSE(entries[0].Time.isValid());
    TLabelPrint back;
    back.FWidth = 33_mm;
    QString error;
    // A failed Take returns false, fills the error text and leaves the target document as it was,
    // which the width set beforehand shows.
    EXPECT_FALSE(next.Take(entries[0], back, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(back.FWidth, 33_mm);

    // Dismiss removes an entry that cannot be taken and leaves the folder empty.
    next.Dismiss(entries[0]);
    EXPECT_TRUE(next.Pending().empty());
    EXPECT_EQ(LeftInRecovery(), QStringList());
}
