/*
 * Tests the label document and the geometry its items share, through the TDocumentTest fixture:
 * Add puts a new item of a kind into Doc, and Make creates a standalone item. The first group
 * follows document actions: naming, default placement on a diagonal, copying, restacking, deleting
 * under locks, selection, the bounding rect, auto sizing, sheet layout in device pixels and the
 * GUID. The last group drives hit testing, resizing and moving on single items.
 */
#include "ModelTestSupport.h"

// Each name is the kind's prefix plus the lowest free number. Items start at (10, 10) mm and step
// 5 mm diagonally. The newest item becomes current and is the only one selected, and Order is its
// 1-based stack position.
TEST_F(TDocumentTest, NewItemsAreNamedByKindAndStepDiagonally) {
    TLabelItem* first = Add(u"TLabelText");
    TLabelItem* second = Add(u"TLabelText");
    EXPECT_EQ(first->Name(), QStringLiteral("Text1"));
    EXPECT_EQ(second->Name(), QStringLiteral("Text2"));
    EXPECT_EQ(first->Left(), 10_mm);
    EXPECT_EQ(first->Top(), 10_mm);
    EXPECT_EQ(second->Left(), 15_mm);
    EXPECT_EQ(second->Top(), 15_mm);
    EXPECT_EQ(Doc.CurPrintItem, second);
    EXPECT_FALSE(first->Selected());
    EXPECT_TRUE(second->Selected());
    EXPECT_EQ(second->Order(), 2);
}

TEST_F(TDocumentTest, EveryKindHasItsNamePrefix) {
    const struct {
        const char16_t* kind;
        const char* name;
    } cases[] = {
        {u"TLabelBar1D", "Barcode1"}, {u"TLabelBar2D", "Barcode2D1"}, {u"TLabelConvert", "ConvertBox1"},
        {u"TLabelGrid", "Grid1"},     {u"TLabelLine", "Line1"},       {u"TLabelPic", "Picture1"},
        {u"TLabelRect", "Shape1"},    {u"TLabelText", "Text1"},       {u"TLabelPdf", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Add(c.kind)->Name(), QString::fromLatin1(c.name));
}

// The diagonal holds nine slots, from 10 to 50 mm. The tenth item starts a new diagonal at (20,
// 10) mm and the next one continues 5 mm on.
TEST_F(TDocumentTest, PlacementWrapsAfterTheDiagonalIsFull) {
    for (int i = 0; i < 9; ++i)
        Add(u"TLabelRect");
    EXPECT_EQ(Doc.Items()[8]->Left(), 50_mm);
    EXPECT_EQ(Doc.Items()[8]->Top(), 50_mm);
    TLabelItem* next = Add(u"TLabelRect");
    EXPECT_EQ(next->Left(), 20_mm);
    EXPECT_EQ(next->Top(), 10_mm);
    EXPECT_EQ(Add(u"TLabelRect")->Left(), 25_mm);
}

TEST_F(TDocumentTest, PlacementToleratesNearbyCornersByRounding) {
    TLabelItem* first = Add(u"TLabelRect");
    // A slot counts as taken when the offsets, in mm rounded half away from zero, stay within 1.
    // Offsets 1.5 and -1.5 round to 2 and -2, so the slot at 10 mm is free. After 1.4999 rounds to
    // 1, the removed item's slot is taken again and the next item goes to 15 mm.
    first->OffsetTo(MM(11.5), MM(8.5)); // rounds to +1.5 -> 2 and -1.5 -> -2: not taken
    EXPECT_EQ(Add(u"TLabelRect")->Left(), 10_mm);
    first->OffsetTo(MM(11.4999), MM(10)); // 1.4999 rounds to 1: taken
    Doc.DelItem(Doc.Items().back().get());
    EXPECT_EQ(Add(u"TLabelRect")->Left(), 15_mm);
}

// Names are chosen from the items present, so a removed name can be reused; removed items are kept
// in ItemsRemoved.
TEST_F(TDocumentTest, RemovedItemsDoNotReserveNames) {
    TLabelItem* first = Add(u"TLabelText");
    Add(u"TLabelText");
    Doc.DelItem(first);
    EXPECT_EQ(Add(u"TLabelText")->Name(), QStringLiteral("Text1"));
    EXPECT_EQ(Doc.ItemsRemoved().size(), 1u);
}

// The copy keeps the kind and size, moves 5 mm on each axis, goes on top, and is left unselected
// and unlocked even though the source is locked.
TEST_F(TDocumentTest, CopyGetsANameOfItsOwnAndLiesFiveMillimetresAway) {
    TLabelItem* source = Add(u"TLabelRect");
    source->SetIsLock(true);
    TLabelItem* copy = Doc.CopyItem(source);
    ASSERT_NE(copy, source);
    EXPECT_EQ(source->Name(), QStringLiteral("Shape1"));
    EXPECT_EQ(copy->Name(), QStringLiteral("Shape2"));
    EXPECT_EQ(copy->KindName(), QStringLiteral("TLabelRect"));
    EXPECT_EQ(copy->Left(), 15_mm);
    EXPECT_EQ(copy->Top(), 15_mm);
    EXPECT_EQ(copy->Right(), 25_mm);
    EXPECT_EQ(copy->Bottom(), 25_mm);
    EXPECT_EQ(copy->Order(), 2);
    EXPECT_FALSE(copy->Selected());
    EXPECT_FALSE(copy->IsLock());
}

TEST_F(TDocumentTest, LevelCommandsRestack) {
    Add(u"TLabelRect");
    Add(u"TLabelRect");
    TLabelItem* top = Add(u"TLabelRect");
    // Moves the current item, the last one added, and renumbers Order 1 to n. Once FIsLock is set,
    // level commands change nothing.
    Doc.LevelBottom();
    EXPECT_EQ(Doc.Items().front().get(), top);
    EXPECT_EQ(top->Order(), 1);
    EXPECT_EQ(Doc.Items()[1]->Order(), 2);
    EXPECT_EQ(Doc.Items()[2]->Order(), 3);
    Doc.LevelTop();
    EXPECT_EQ(Doc.Items().back().get(), top);
    EXPECT_EQ(top->Order(), 3);

    Doc.FIsLock = true;
    Doc.LevelBottom();
    EXPECT_EQ(Doc.Items().back().get(), top);
}

TEST_F(TDocumentTest, DeletingRespectsLocks) {
    TLabelItem* a = Add(u"TLabelRect");
    TLabelItem* b = Add(u"TLabelRect");
    TLabelItem* c = Add(u"TLabelRect");
    a->SetSelected(true);
    b->SetSelected(true);
    b->SetIsLock(true);
    c->SetSelected(true);
    // Locked items survive a selection delete. The current item was deleted, so CurPrintItem
    // becomes null.
    Doc.DelSelectedItem();
    ASSERT_EQ(Doc.Items().size(), 1u);
    EXPECT_EQ(Doc.Items().front().get(), b);
    EXPECT_EQ(Doc.CurPrintItem, nullptr);

    Doc.CurPrintItem = b;
    Doc.DelItemCur(); // locked item
    EXPECT_EQ(Doc.Items().size(), 1u);
    b->SetIsLock(false);
    Doc.FIsLock = true;
    Doc.DelItemCur(); // locked document
    Doc.DelSelectedItem();
    EXPECT_EQ(Doc.Items().size(), 1u);
    Doc.FIsLock = false;
    Doc.DelItemCur();
    EXPECT_TRUE(Doc.Items().empty());
    EXPECT_EQ(Doc.CurPrintItem, nullptr);
    // A null item must be accepted without a fault.
    Doc.DelItem(nullptr);
}

TEST_F(TDocumentTest, DeletingTheCurrentItemMakesTheLastOneCurrent) {
    TLabelItem* a = Add(u"TLabelRect");
    Add(u"TLabelRect");
    TLabelItem* c = Add(u"TLabelRect");
    a->SetSelected(false);
    Doc.CurPrintItem = Doc.Items()[1].get();
    Doc.DelItemCur();
    EXPECT_EQ(Doc.CurPrintItem, c);
    EXPECT_TRUE(c->Selected());
}

// Later items lie higher in the stack, so b wins over a.
TEST_F(TDocumentTest, FirstSelectedItemIsTheTopMostOne) {
    TLabelItem* a = Add(u"TLabelRect");
    TLabelItem* b = Add(u"TLabelRect");
    Add(u"TLabelRect");
    Doc.SelectNo();
    EXPECT_EQ(Doc.GetFirstSlectedItem(), nullptr);
    a->SetSelected(true);
    b->SetSelected(true);
    EXPECT_EQ(Doc.GetFirstSlectedItem(), b);
}

TEST_F(TDocumentTest, MaxItemRectUnitesTheStoredEdges) {
    const TItemRectF empty = Doc.MaxItemRect();
    EXPECT_EQ(empty.left, 0.f);
    EXPECT_EQ(empty.bottom, 0.f);
    TLabelItem* line = Add(u"TLabelLine");
    line->OffsetTo(30_mm, 5_mm);
    // Edges are united as stored. The line's left at 30 mm and right at 2 mm widen nothing, giving
    // left min(30, 10) = 10 and right max(2, 20) = 20.
    line->SetRight(2_mm); // a line whose ends passed each other
    Add(u"TLabelRect");
    const TItemRectF r = Doc.MaxItemRect();
    EXPECT_FLOAT_EQ(r.left, 10.f);
    EXPECT_FLOAT_EQ(r.top, 5.f);
    EXPECT_FLOAT_EQ(r.right, 20.f);
    EXPECT_FLOAT_EQ(r.bottom, 20.f);
}

TEST_F(TDocumentTest, AutoSizeFitsTheLabelToItsItems) {
    Doc.FAutoWidth = true;
    Doc.FColumnCount = 3;
    Doc.FColumnMargin = 2_mm;
    TLabelItem* item = Add(u"TLabelRect");
    item->SetRight(40_mm);
    // For an item ending at 40 mm, the label becomes 45 mm wide and the paper three labels plus
    // two 2 mm gaps. A slightly larger width is then left alone and no redraw is requested.
    Doc.AutoSize();
    EXPECT_EQ(Doc.FWidth, 45_mm);
    EXPECT_EQ(Doc.FPaperWidth, 45_mm * 3 + 4_mm);
    EXPECT_TRUE(Doc.IsNeedRedraw);

    Doc.IsNeedRedraw = false;
    Doc.FWidth = MM(45.1);
    Doc.AutoSize();
    EXPECT_EQ(Doc.FWidth, MM(45.1));
    EXPECT_FALSE(Doc.IsNeedRedraw);
    EXPECT_EQ(Doc.FHeight, 24_mm); // auto height is off
}

TEST_F(TDocumentTest, LabelsFillTheSheetRowByRow) {
    Doc.FWidth = 40_mm;
    Doc.FHeight = 30_mm;
    Doc.FLeft = 4_mm;
    Doc.FTop = 2_mm;
    Doc.FColumnMargin = 2_mm;
    Doc.FRowMargin = 3_mm;
    const double dots = 300 / 25.4; // pixels per millimetre at 300 dpi
    // At 10 pixels per mm, with a 40 mm pitch plus 2 mm gap and a 30 mm pitch plus 3 mm gap: row
    // 1, column 2 starts at left 4 + 84 = 88 mm and top 2 + 33 = 35 mm, giving 880 and 350.
    EXPECT_EQ(Doc.GetLabelRect(0, 0, 10, 10), (TDeviceRect{40, 20, 440, 320}));
    EXPECT_EQ(Doc.GetLabelRect(1, 2, 10, 10), (TDeviceRect{(42 * 2 + 4) * 10, 350, (42 * 2 + 44) * 10, 650}));
    // 4 mm at 300 dpi is 47.24 pixels, 44 mm 519.69: each edge rounds on its own.
    EXPECT_EQ(Doc.GetLabelRect(0, 0, dots, dots), (TDeviceRect{47, 24, 520, 378}));
    // Exactly half a pixel rounds to even.
    Doc.FLeft = Fixed4::FromCount(2500);
    // At 2 pixels per mm, 2500 counts is half a pixel and rounds to 0, while 7500 is 1.5 pixels
    // and rounds to 2.
    EXPECT_EQ(Doc.GetLabelRect(0, 0, 2, 2).left, 0);
    Doc.FLeft = Fixed4::FromCount(7500);
    EXPECT_EQ(Doc.GetLabelRect(0, 0, 2, 2).left, 2);
}

TEST_F(TDocumentTest, GuidIsUpperCaseWithoutBraces) {
    Doc.NextGUID();
    // 36 characters is the hyphenated form of a GUID.
    EXPECT_EQ(Doc.LabelGuid.size(), 36);
    EXPECT_EQ(Doc.LabelGuid, Doc.LabelGuid.toUpper());
    EXPECT_FALSE(Doc.LabelGuid.contains(u'{'));
}

// The shared geometry of every item.
TEST_F(TDocumentTest, HitTestIsStrictOnEdges) {
    auto item = Make(u"TLabelRect"); // (10, 10)-(20, 20)
    // Only interior points hit; the left and bottom edges miss, and one count inside the left edge
    // hits.
    EXPECT_FALSE(item->IsMatch(10_mm, 15_mm));
    EXPECT_TRUE(item->IsMatch(10_mm + Fixed4::FromCount(1), 15_mm));
    EXPECT_FALSE(item->IsMatch(15_mm, 20_mm));
}

TEST_F(TDocumentTest, ResizingClampsRegularItemsToOneMillimetre) {
    auto item = Make(u"TLabelRect");
    item->StartSizing(10_mm, 15_mm);
    EXPECT_TRUE(item->GetIsSizing());
    // Dragging the left edge past the right clamps it to right minus 1 mm, giving 19. The bottom,
    // dragged above the top at 10, stops at 11.
    item->SizingLeft(25_mm, 15_mm);
    EXPECT_EQ(item->Left(), 19_mm);
    EXPECT_EQ(item->Right(), 20_mm);
    item->SizingBottom(15_mm, 0_mm); // 20 mm up from the bottom
    EXPECT_EQ(item->Bottom(), 11_mm);
    item->StopSizing();
    EXPECT_FALSE(item->GetIsSizing());

    item->SizingRight_d(-30_mm, 0_mm);
    EXPECT_EQ(item->Right(), item->Left() + 1_mm);
    // Unlike sizing, SetWidth is not clamped, so a zero width sticks.
    item->SetWidth(0_mm);
    EXPECT_EQ(item->Right(), item->Left());

    auto line = Make(u"TLabelLine");
    EXPECT_FALSE(line->CanSizingLeftBottom);
    EXPECT_FALSE(line->CanSizingRightTop);
    line->StartSizing(20_mm, 20_mm);
    // Lines have neither corner handle and are not clamped, so their ends may cross.
    line->SizingRightBottom(0_mm, 0_mm);
    EXPECT_EQ(line->Right(), 0_mm);
    EXPECT_GT(line->Left(), line->Right());
}

TEST_F(TDocumentTest, MovingAlwaysWorksFromTheStart) {
    auto item = Make(u"TLabelRect");
    item->StartMoving(12_mm, 12_mm);
    for (int i = 0; i < 10; ++i)
        item->DoingMoving(12_mm + Fixed4::FromCount(333 * i), 12_mm);
    EXPECT_EQ(item->Left(), 10_mm + Fixed4::FromCount(333 * 9));
    EXPECT_EQ(item->Width(), 10_mm);
}
