/*
 * Tests the document's undo history, in which listContent holds snapshot strings and listPos
 * points at the current one. SaveCurState, UnDo, ReDo and ClearUnDoList move through the history.
 * Snapshots hold positions, sizes and stacking order, so undo restores geometry and which items
 * exist, but not their text.
 */
#include "ModelTestSupport.h"

TEST_F(TDocumentTest, ANewDocumentHoldsOneSnapshotAndIsUnmodified) {
    // A new document starts with one snapshot, at position 0.
    EXPECT_EQ(Doc.listContent.size(), 1);
    EXPECT_EQ(Doc.listPos, 0);
    EXPECT_TRUE(Doc.CanUnDo());
    EXPECT_FALSE(Doc.CanReDo());
    EXPECT_FALSE(Doc.IsModified);
}

TEST_F(TDocumentTest, TheHistoryKeepsTheLastFiftySnapshots) {
    TLabelItem* item = Add(u"TLabelRect");
    for (int i = 1; i <= 60; ++i) {
        // Each move saves a snapshot; of the 60 moves plus the starting snapshot, only the last
        // MaxUndo are kept.
        item->OffsetTo(Fixed4::FromWholeMM(i), 10_mm);
        Doc.SaveCurState();
    }
    EXPECT_EQ(Doc.listContent.size(), TLabelPrint::MaxUndo);
    // Starting from the newest snapshot at position 49, 49 undos reach position 0.
    for (int i = 0; i < 49; ++i)
        Doc.UnDo();
    EXPECT_EQ(Doc.listPos, 0);
    EXPECT_EQ(item->Left(), 11_mm); // the oldest snapshot kept is the 11th move
    // Undo at position 0 leaves the item where the oldest snapshot put it.
    Doc.UnDo();
    EXPECT_EQ(item->Left(), 11_mm);
    EXPECT_FALSE(Doc.CanUnDo());
    Doc.UnDo(); // nothing left
    EXPECT_EQ(Doc.listPos, -1);
}

TEST_F(TDocumentTest, UndoOfADeleteBringsTheSameItemBackOnTop) {
    TLabelItem* a = Add(u"TLabelText");
    Add(u"TLabelRect");
    a->SetText(QStringLiteral("kept"));
    Doc.DelItem(a);
    EXPECT_EQ(Doc.Items().size(), 1u);
    Doc.UnDo();
    ASSERT_EQ(Doc.Items().size(), 2u);
    // The deleted object itself comes back, on top of the stack with order 2, and leaves the
    // removed list.
    EXPECT_EQ(Doc.Items().back().get(), a);
    EXPECT_EQ(a->Text(), QStringLiteral("kept"));
    EXPECT_EQ(a->Order(), 2);
    EXPECT_TRUE(Doc.ItemsRemoved().empty());
}

TEST_F(TDocumentTest, UndoAfterCopyingMovesNeitherTheSourceNorTheCopy) {
    TLabelItem* source = Add(u"TLabelRect");
    TLabelItem* copy = Doc.CopyItem(source);
    copy->OffsetTo(40_mm, 40_mm);
    Doc.SaveCurState();

    Doc.UnDo();
    EXPECT_EQ(source->Left(), 10_mm);
    // The copy keeps the 15 mm place it was created at, 5 mm from the source, rather than
    // following the source.
    EXPECT_EQ(copy->Left(), 15_mm);
    Doc.ReDo();
    EXPECT_EQ(source->Left(), 10_mm);
    EXPECT_EQ(copy->Left(), 40_mm);
}

TEST_F(TDocumentTest, UndoAndRedoOfAnAdd) {
    Add(u"TLabelRect");
    TLabelItem* b = Add(u"TLabelText");
    Doc.UnDo();
    ASSERT_EQ(Doc.Items().size(), 1u);
    // An undone add is held in ItemsRemoved, so redo can bring back the same object.
    EXPECT_EQ(Doc.ItemsRemoved().front().get(), b);
    EXPECT_TRUE(Doc.CanReDo());
    Doc.ReDo();
    ASSERT_EQ(Doc.Items().size(), 2u);
    EXPECT_EQ(Doc.Items().back().get(), b);
    EXPECT_FALSE(Doc.CanReDo());
}

TEST_F(TDocumentTest, ANewActionAfterUndoDropsTheRedoBranch) {
    TLabelItem* a = Add(u"TLabelRect");
    a->OffsetTo(30_mm, 30_mm);
    Doc.SaveCurState();
    Doc.UnDo();
    EXPECT_EQ(a->Left(), 10_mm);
    EXPECT_TRUE(Doc.CanReDo());
    // Adding saves a new snapshot and drops the redo branch, so the ReDo afterwards changes
    // nothing.
    Add(u"TLabelRect");
    EXPECT_FALSE(Doc.CanReDo());
    Doc.ReDo();
    EXPECT_EQ(a->Left(), 10_mm);
}

TEST_F(TDocumentTest, UndoAfterClearingTheHistoryDoesNothing) {
    Add(u"TLabelRect");
    Add(u"TLabelRect");
    Doc.ClearUnDoList();
    Doc.UnDo();
    Doc.ReDo();
    EXPECT_EQ(Doc.Items().size(), 2u);
    Doc.SaveCurState();
    // After clearing, the next SaveCurState starts a fresh history of one snapshot.
    EXPECT_EQ(Doc.listContent.size(), 1);
    EXPECT_EQ(Doc.listPos, 0);
}

TEST_F(TDocumentTest, SnapshotsRecordGeometryAndStackingOnly) {
    TLabelItem* a = Add(u"TLabelText");
    const QString snapshot = Doc.SavePosToString();
    EXPECT_TRUE(snapshot.startsWith(QStringLiteral("<LablePrint_POS>")));
    EXPECT_TRUE(snapshot.contains(QStringLiteral("<TLabelText>")));
    // Selection state is not part of a snapshot.
    EXPECT_FALSE(snapshot.contains(QStringLiteral("Selected")));
    a->SetWidth(3_mm);
    a->SetText(QStringLiteral("changed"));
    // Loading the snapshot restores the width but not the text.
    Doc.LoadPosFromString(snapshot);
    EXPECT_NE(a->Width(), 3_mm);
    EXPECT_EQ(a->Text(), QStringLiteral("changed"));
}
