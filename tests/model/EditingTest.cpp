// The layout edits the canvas and the main window make: each operation on a
// fixed selection, compared rectangle by rectangle in millimetres.
#include "ModelTestSupport.h"

#include "items/LabelLine.h"
#include "items/LabelRect.h"
#include "items/LabelText.h"

#include <array>
#include <functional>

namespace {

// Edges in millimetres, compared exactly; the cases use values that convert without remainder.
struct TBox {
    double l, t, r, b;
    bool operator==(const TBox&) const = default;
};

// Lets gtest print boxes in failure messages.
std::ostream& operator<<(std::ostream& os, const TBox& b) {
    return os << "(" << b.l << ", " << b.t << ", " << b.r << ", " << b.b << ")";
}

class EditingTest : public TDocumentTest {
protected:
    // A (current), B and C, all selected.
    void SetUp() override {
        // The base SetUp runs first so Doc exists before items are added.
        TDocumentTest::SetUp();
        A = Place(u"TLabelRect", {10, 10, 30, 20});
        B = Place(u"TLabelRect", {40, 15, 55, 35});
        C = Place(u"TLabelRect", {5, 40, 25, 50});
        Doc.SelectAll();
        // A is the current item, the reference the align and same-size edits keep fixed.
        Doc.CurPrintItem = A;
        // Snapshot of the starting layout, so an UnDo after the first edit returns here.
        Doc.SaveCurState();
    }
    TLabelItem* Place(const char16_t* kind, TBox box) {
        TLabelItem* item = Add(kind);
        item->SetLeft(MM(box.l));
        item->SetTop(MM(box.t));
        item->SetRight(MM(box.r));
        item->SetBottom(MM(box.b));
        return item;
    }
    static TBox Box(const TLabelItem* item) {
        return {item->Left().ToMM(), item->Top().ToMM(), item->Right().ToMM(), item->Bottom().ToMM()};
    }
    // Order A, B, C, matching each case's expected array.
    std::array<TBox, 3> Boxes() const { return {Box(A), Box(B), Box(C)}; }

    TLabelItem *A = nullptr, *B = nullptr, *C = nullptr;
};

} // namespace

TEST_F(EditingTest, ArrangingTheSelectionPlacesEveryItemAndUndoesAsOne) {
    struct TCase {
        const char* name;
        std::function<void(TLabelPrint&)> edit;
        std::array<TBox, 3> expected;
    };
    const TBox a{10, 10, 30, 20}, b{40, 15, 55, 35}, c{5, 40, 25, 50};
    // Spacing orders items by their leading edge: horizontally C (5..25), A and B, so A starts at
    // 25 + 2 = 27 and B at 47 + 2 = 49; vertically A, B, C, so B starts at 20 - 1 = 19 and C at 39
    // - 1 = 38.
    const TCase cases[] = {
        {"AlignLeft", [](TLabelPrint& d) { d.AlignLeft(); }, {a, TBox{10, 15, 25, 35}, TBox{10, 40, 30, 50}}},
        {"AlignRight",
         [](TLabelPrint& d) { d.AlignRight(); },
         {a, TBox{15, 15, 30, 35}, TBox{10, 40, 30, 50}}},
        {"AlignTop", [](TLabelPrint& d) { d.AlignTop(); }, {a, TBox{40, 10, 55, 30}, TBox{5, 10, 25, 20}}},
        {"AlignBottom",
         [](TLabelPrint& d) { d.AlignBottom(); },
         {a, TBox{40, 0, 55, 20}, TBox{5, 10, 25, 20}}},
        {"AlignCenterH",
         [](TLabelPrint& d) { d.AlignCenterH(); },
         {a, TBox{12.5, 15, 27.5, 35}, TBox{10, 40, 30, 50}}},
        {"AlignCenterV",
         [](TLabelPrint& d) { d.AlignCenterV(); },
         {a, TBox{40, 5, 55, 25}, TBox{5, 10, 25, 20}}},
        {"SameWidth", [](TLabelPrint& d) { d.SameWidth(); }, {a, TBox{40, 15, 60, 35}, c}},
        {"SameHeight", [](TLabelPrint& d) { d.SameHeight(); }, {a, TBox{40, 15, 55, 25}, c}},
        {"SetSpaceH 2 mm",
         [](TLabelPrint& d) { d.SetSpaceH(2_mm); },
         {TBox{27, 10, 47, 20}, TBox{49, 15, 64, 35}, c}},
        {"SetSpaceV -1 mm",
         [](TLabelPrint& d) { d.SetSpaceV(Fixed4() - 1_mm); },
         {a, TBox{40, 19, 55, 39}, TBox{5, 38, 25, 48}}},
        {"AlignCenterH_Label on 80 mm",
         [](TLabelPrint& d) {
             d.FWidth = 80_mm;
             d.AlignCenterH_Label();
         },
         {TBox{20, 10, 40, 20}, TBox{50, 15, 65, 35}, TBox{15, 40, 35, 50}}},
        {"AlignCenterV_Label on 24 mm",
         [](TLabelPrint& d) { d.AlignCenterV_Label(); },
         {TBox{10, -8, 30, 2}, TBox{40, -3, 55, 17}, TBox{5, 22, 25, 32}}},
    };
    // A locked item is arranged with the others.
    B->SetIsLock(true);
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        // The edit is followed by a snapshot and one UnDo; getting the starting boxes back shows
        // the whole arrangement is a single undo step.
        k.edit(Doc);
        EXPECT_EQ(Boxes(), k.expected);
        Doc.SaveCurState();
        Doc.UnDo();
        EXPECT_EQ(Boxes(), (std::array<TBox, 3>{a, b, c}));
        // Restores the width the label-centring case changes, and the fresh undo list and snapshot
        // give each case the same baseline.
        Doc.FWidth = 50_mm;
        Doc.ClearUnDoList();
        Doc.SaveCurState();
    }
}

TEST_F(EditingTest, ArrangingNeedsACurrentItemAndSpacingTwoItems) {
    Doc.CurPrintItem = nullptr;
    const auto before = Boxes();
    // Without a current item neither aligning nor sizing has a reference, so nothing moves.
    Doc.AlignLeft();
    Doc.SameWidth();
    EXPECT_EQ(Boxes(), before);
    Doc.SelectNo();
    C->SetSelected(true);
    // With only C selected there is no pair to space, so only the centring below moves C.
    Doc.SetSpaceH(1_mm);
    Doc.AlignCenterH_Label();
    EXPECT_EQ(Box(C).l, (50.0 - 20) / 2); // one item still centres on the label
    EXPECT_EQ(Box(A), before[0]);
}

TEST_F(EditingTest, PointerAndKeyboardMovesSkipLockedItemsAndALockedDocument) {
    B->SetIsLock(true);
    Doc.StartMoving(MM(20), MM(15));
    // The pointer moves by +3 mm and -4 mm, carrying A from (10, 10) to (13, 6); locked B stays.
    Doc.DoingMoving(MM(23), MM(11));
    EXPECT_TRUE(Doc.IsMoving);
    EXPECT_EQ(Box(A), (TBox{13, 6, 33, 16}));
    EXPECT_EQ(Box(B), (TBox{40, 15, 55, 35}));
    Doc.StopMoving();
    EXPECT_FALSE(Doc.IsMoving);
    Doc.UnDo();
    EXPECT_EQ(Box(A), (TBox{10, 10, 30, 20}));
    Doc.ReDo();
    EXPECT_EQ(Box(A), (TBox{13, 6, 33, 16}));

    // C was selected too, so the drag moved it by the same offset.
    EXPECT_EQ(Box(C), (TBox{8, 36, 28, 46}));
    Doc.Offset(1_mm, 2_mm);
    EXPECT_EQ(Box(C), (TBox{9, 38, 29, 48}));
    EXPECT_EQ(Box(B), (TBox{40, 15, 55, 35}));
    // Widens C's right edge by 3 mm, from 29 to 32.
    Doc.SizingRight_d(3_mm, Fixed4());
    EXPECT_EQ(Box(C), (TBox{9, 38, 32, 48}));
    // The resize ends with a snapshot; undo goes back to the drag's, the
    // keyboard step having taken none of its own.
    Doc.StopSizing();
    Doc.UnDo();
    EXPECT_EQ(Box(C), (TBox{8, 36, 28, 46}));

    // With the document locked, keyboard moves, drags and resizes all leave every box as it was.
    Doc.FIsLock = true;
    const auto locked = Boxes();
    Doc.Offset(1_mm, 1_mm);
    Doc.StartMoving(Fixed4(), Fixed4());
    Doc.DoingMoving(5_mm, 5_mm);
    Doc.SizingRight(MM(100), MM(100));
    EXPECT_EQ(Boxes(), locked);
}

TEST_F(EditingTest, PointerSelectionFollowsTheHitTestAndTheRubberBandTouches) {
    // An edge is not a hit; a rubber band touching it is.
    Doc.SelectObj(MM(10), MM(15));
    EXPECT_EQ(Doc.GetSelectCnt(), 0);
    EXPECT_EQ(Doc.CurPrintItem, nullptr);
    // This band's right edge reaches A's left edge, and touching is enough.
    Doc.SelectObj_2({0, 12, 10, 13});
    EXPECT_TRUE(A->Selected());
    EXPECT_EQ(Doc.CurPrintItem, A);

    // A press on one of several selected items keeps them all.
    Doc.SelectAll();
    // The press lands inside B, which becomes current without dropping A and C.
    Doc.DoSelectingObj(MM(45), MM(20));
    EXPECT_EQ(Doc.GetSelectCnt(), 3);
    EXPECT_EQ(Doc.CurPrintItem, B);
    // Ctrl on the rubber band toggles what it touches.
    Doc.SelectObj_ctrl({44, 20, 46, 21});
    EXPECT_FALSE(B->Selected());
    EXPECT_NE(Doc.CurPrintItem, B);
    // A press on an unselected item leaves it alone selected.
    Doc.DoSelectingObj(MM(45), MM(20));
    EXPECT_EQ(Doc.GetSelectCnt(), 1);
    EXPECT_EQ(Doc.CurPrintItem, B);
    // The selection is B alone, so its rectangle is B's edges.
    const TItemRectF rect = Doc.GetSelectedRect();
    EXPECT_EQ(rect.left, 40.f);
    EXPECT_EQ(rect.bottom, 35.f);

    // Stepping wraps, and unselects only the item it leaves.
    A->SetSelected(true);
    Doc.CurPrintItem = C;
    C->SetSelected(true);
    // C was added last, so the next item wraps round to A.
    Doc.SelectNext();
    EXPECT_EQ(Doc.CurPrintItem, A);
    EXPECT_FALSE(C->Selected());
    EXPECT_TRUE(B->Selected());
    Doc.SelectNo();
    Doc.SelectLast();
    EXPECT_EQ(Doc.CurPrintItem, A);
}

TEST_F(EditingTest, CornerHandlesBelongToTheSelectedCurrentItemAndWhatItAllows) {
    const auto handle = [&](double x, double y) { return Doc.IsInSmallRect(MM(x), MM(y)); };
    // Points about a millimetre outside each corner of A still hit that corner's handle.
    EXPECT_EQ(handle(9, 9).nDirection, TLabelPrint::LeftTopSizing);
    EXPECT_EQ(handle(31, 9).nDirection, TLabelPrint::RightTopSizing);
    EXPECT_EQ(handle(32, 22).nDirection, TLabelPrint::RightBottomSizing);
    EXPECT_EQ(handle(8, 21).nDirection, TLabelPrint::LeftBottomSizing);
    EXPECT_EQ(handle(8, 21).cursor, Qt::SizeBDiagCursor);
    EXPECT_FALSE(handle(20, 15).bInSmallRect); // inside the box
    // Beside the left edge mid-height is outside every corner handle.
    EXPECT_FALSE(handle(7.9, 15).bInSmallRect);
    A->SetSelected(false);
    // A is still current but unselected, so it offers no handles.
    EXPECT_FALSE(handle(9, 9).bInSmallRect);

    // A line offers no left-bottom or right-top handle.
    TLabelItem* line = Place(u"TLabelLine", {60, 10, 70, 20});
    line->SetSelected(true);
    Doc.CurPrintItem = line;
    // Only the right-bottom corner of the line answers; the left-bottom and right-top do not.
    EXPECT_FALSE(Doc.IsInSmallRect(MM(59), MM(21)).bInSmallRect);
    EXPECT_FALSE(Doc.IsInSmallRect(MM(71), MM(9)).bInSmallRect);
    EXPECT_TRUE(Doc.IsInSmallRect(MM(71), MM(21)).bInSmallRect);
}

// The property panels' setters: each reaches the selected, unlocked items of
// the kinds that have the property, with the follow-ups on the box.
class SetterTest : public EditingTest {};

TEST_F(SetterTest, QuarterTurnsExchangeWidthAndHeightOnlyWhenTheParityChanges) {
    Doc.SelectNo();
    TLabelItem* bar = Place(u"TLabelBar1D", {10, 10, 40, 25});
    bar->SetSelected(true);
    struct TStep {
        int rotation;
        TBox expected;
    };
    // Going from 0 to 2, 1 to 1, or 1 to 3 keeps the parity and the box; 2 to 1 and 3 to 0 swap
    // width and height around the fixed left-top corner.
    for (const TStep& step :
         {TStep{2, {10, 10, 40, 25}}, TStep{1, {10, 10, 25, 40}}, TStep{1, {10, 10, 25, 40}},
          TStep{3, {10, 10, 25, 40}}, TStep{0, {10, 10, 40, 25}}}) {
        Doc.SetSelectedItem(TItemProperty::Rotation, int32_t(step.rotation));
        EXPECT_EQ(Box(bar), step.expected) << step.rotation;
    }
    // The same for a text's face.
    auto* text = static_cast<TLabelText*>(Place(u"TLabelText", {0, 0, 1, 1}));
    Doc.SelectNo();
    text->SetSelected(true);
    text->FCharFace = 1;
    const TBox before = Box(text);
    // Faces 1 and 3 have the same parity, so the box stays as it was.
    Doc.SetSelectedItem(TItemProperty::CharFace, int32_t(3));
    EXPECT_EQ(Box(text), before);
    Doc.SetSelectedItem(TItemProperty::CharFace, int32_t(0));
    // Going from 3 to 0 swaps the box's width and height, keeping its left-top corner.
    EXPECT_EQ(Box(text),
              (TBox{before.l, before.t, before.l + (before.b - before.t), before.t + (before.r - before.l)}));
}

TEST_F(SetterTest, SettersSkipLockedItemsAndOtherKindsButTheLockReachesAll) {
    B->SetIsLock(true);
    TLabelItem* line = Place(u"TLabelLine", {0, 0, 10, 0});
    // The line placed after setup is included in this selection.
    Doc.SelectAll();
    // Left moves each unlocked item whole: A keeps its 20 mm width, now 3 to 23.
    Doc.SetSelectedItem(TItemProperty::Left, 3_mm);
    EXPECT_EQ(Box(A), (TBox{3, 10, 23, 20}));
    EXPECT_EQ(Box(B), (TBox{40, 15, 55, 35}));
    EXPECT_EQ(Box(line).l, 3.0);
    // Rect shape reaches rectangle A but not locked B.
    Doc.SetSelectedItem(TItemProperty::RectShape, int32_t(2));
    EXPECT_EQ(static_cast<TLabelRect*>(A)->FRectShape, 2);
    EXPECT_EQ(static_cast<TLabelRect*>(B)->FRectShape, 0);
    // Line width reaches both the line and the rectangles, the kinds that carry it.
    Doc.SetSelectedItem(TItemProperty::LineWidth, 1_mm);
    EXPECT_EQ(static_cast<TLabelLine*>(line)->FLineWidth, 1_mm);
    EXPECT_EQ(static_cast<TLabelRect*>(C)->FLineWidth, 1_mm);
    // Locking is the one setter that reaches a locked item, so it can be unlocked.
    Doc.SetSelectedItem(TItemProperty::IsLock, false);
    EXPECT_FALSE(B->IsLock());
}

TEST_F(SetterTest, TextSwitchesKeepTheirInvariantsAndSameFontCopiesTheFont) {
    Doc.SelectNo();
    auto* first = static_cast<TLabelText*>(Place(u"TLabelText", {0, 0, 1, 1}));
    auto* second = static_cast<TLabelText*>(Place(u"TLabelText", {0, 30, 1, 31}));
    first->SetSelected(true);
    second->SetSelected(true);
    Doc.CurPrintItem = first;
    // Auto width keeps a set width away, and word wrap switches it off.
    ASSERT_TRUE(second->FAutoWidth);
    const double width = Box(second).r - Box(second).l;
    // Auto width keeps the refit width, so the set width of 50 mm is ignored.
    Doc.SetSelectedItem(TItemProperty::Width, 50_mm);
    EXPECT_EQ(Box(second).r - Box(second).l, width);
    // Word wrap and auto width exclude each other, and auto small clears both auto flags.
    Doc.SetSelectedItem(TItemProperty::WordWrap, true);
    EXPECT_FALSE(second->FAutoWidth);
    Doc.SetSelectedItem(TItemProperty::AutoWidth, true);
    EXPECT_FALSE(second->FWordWrap);
    Doc.SetSelectedItem(TItemProperty::AutoSmall, true);
    EXPECT_FALSE(second->FAutoWidth || second->FAutoHeight);
    Doc.SetSelectedItem(TItemProperty::FontSize, int32_t(3));
    EXPECT_EQ(second->FFontHeight, Fixed4::FromCount(147610));
    EXPECT_EQ(second->FFontSizeIndex, 3);

    // Same font: the current item's font and wrap, not its auto flags.
    second->SetSelected(false);
    Doc.SetSelectedItem(TItemProperty::FontName, QStringLiteral("DejaVu Serif"));
    Doc.SetSelectedItem(TItemProperty::FontWeight, true);
    first->FWordWrap = true;
    first->FAutoWidth = false;
    second->FAutoWidth = true;
    second->SetSelected(true);
    // Copies font name, weight and word wrap from the current item but leaves second's auto width
    // as it was.
    Doc.SameFont();
    EXPECT_EQ(second->FFontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(second->FFontWeight, 800);
    EXPECT_TRUE(second->FWordWrap);
    EXPECT_TRUE(second->FAutoWidth);
    // Same width reaches a text with auto width.
    second->SetRight(second->Left() + 5_mm);
    // Second has auto width, yet still takes the current item's width.
    Doc.SameWidth();
    EXPECT_EQ(second->Width(), first->Width());
}
