// The document's editing operations: selection and pointer hit tests, moving
// and resizing the selection, aligning, spacing and equalising it. They
// change item geometry only; undo snapshots are taken where a drag or a
// resize ends.
#include "model/LabelPrint.h"

#include "model/LabelItem.h"

#include <algorithm>
#include <cmath>

namespace {

// A corner handle is a 2 mm square outside the item's box.
constexpr Fixed4 HandleSize = Fixed4::FromCount(20000);

// The test every geometry change uses: an item is changed only when it is selected and not locked
// itself, so a locked item in a selection stays where it is while the others move or resize.
bool SelectedUnlocked(const TLabelItem& item) {
    return item.Selected() && !item.IsLock();
}

// Closed overlap test on both axes. Each rectangle's edges are sorted with min and max first, so a
// band dragged from bottom right to top left (right < left) tests the same as one dragged the
// other way. Touching edges count: a spanning 0..10 and b spanning 10..20 give 0 <= 20 and 10 <=
// 10, so they intersect.
bool Intersects(const TItemRectF& a, const TItemRectF& b) {
    const auto lo = [](float x, float y) { return std::min(x, y); };
    const auto hi = [](float x, float y) { return std::max(x, y); };
    return lo(a.left, a.right) <= hi(b.left, b.right) && lo(b.left, b.right) <= hi(a.left, a.right) &&
           lo(a.top, a.bottom) <= hi(b.top, b.bottom) && lo(b.top, b.bottom) <= hi(a.top, a.bottom);
}

// Half a distance, to the nearest whole unit, ties to even.
Fixed4 Half(Fixed4 twice) {
    // Worked numbers: a twice of 5 counts gives 2.5, which rounds to 2; 7 counts gives 3.5, which
    // rounds to 4.
    return Fixed4::FromCount(RoundHalfEven(double(twice.Count()) / 2));
}

} // namespace

// Counts every selected item, locked ones included.
int TLabelPrint::GetSelectCnt() const {
    return int(
        std::count_if(FItems.begin(), FItems.end(), [](const auto& item) { return item->Selected(); }));
}

// Union of the selected items' boxes. The any flag seeds each edge from the first selected item,
// so no sentinel value is needed. With nothing selected the result is a default-constructed rect.
TItemRectF TLabelPrint::GetSelectedRect() const {
    bool any = false;
    Fixed4 left, top, right, bottom;
    for (const auto& item : FItems) {
        if (!item->Selected())
            continue;
        left = any ? std::min(left, item->Left()) : item->Left();
        top = any ? std::min(top, item->Top()) : item->Top();
        right = any ? std::max(right, item->Right()) : item->Right();
        bottom = any ? std::max(bottom, item->Bottom()) : item->Bottom();
        any = true;
    }
    if (!any)
        return {};
    // Converted from Fixed4 counts to millimetres as floats, the unit the rubber-band and centring
    // code work in.
    return {float(left.ToMM()), float(top.ToMM()), float(right.ToMM()), float(bottom.ToMM())};
}

// Walks FItems from the back, so when several items contain the point, the one latest in the list
// wins. Returns nullptr when no item matches.
TLabelItem* TLabelPrint::TopMostHit(Fixed4 X, Fixed4 Y) const {
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->IsMatch(X, Y))
            return it->get();
    return nullptr;
}

void TLabelPrint::SelectAll() {
    for (const auto& item : FItems)
        item->SetSelected(true);
}

// A plain click: clears the selection, then selects the hit item and makes it the current one.
void TLabelPrint::SelectObj(Fixed4 X, Fixed4 Y) {
    SelectNo();
    if (TLabelItem* hit = TopMostHit(X, Y)) {
        hit->SetSelected(true);
        CurPrintItem = hit;
    }
}

// Rubber-band selection that adds to the existing selection and never deselects. Because the walk
// runs back to front, a null CurPrintItem becomes the intersecting item latest in FItems.
void TLabelPrint::SelectObj_2(const TItemRectF& rect) {
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        if (!Intersects((*it)->ItemRect(), rect))
            continue;
        (*it)->SetSelected(true);
        if (!CurPrintItem)
            CurPrintItem = it->get();
    }
}

// Ctrl rubber band: flips the selection of each intersecting item. When the current item is null
// or has just been deselected, the current item moves to a selected one.
void TLabelPrint::SelectObj_ctrl(const TItemRectF& rect) {
    for (const auto& item : FItems)
        if (Intersects(item->ItemRect(), rect))
            item->SetSelected(!item->Selected());
    if (!CurPrintItem || !CurPrintItem->Selected())
        CurPrintItem = GetFirstSlectedItem();
}

// Moves the single current selection through FItems with wraparound. Only the old current item is
// deselected, so other selected items stay selected. Example: 5 items, current at 0, step -1 gives
// (0 - 1 + 5) % 5 = 4, the last item. The + count keeps the index non-negative for steps down to
// -count.
void TLabelPrint::SelectStep(int step) {
    if (FItems.empty())
        return;
    if (!CurPrintItem) {
        FItems.front()->SetSelected(true);
        CurPrintItem = FItems.front().get();
        return;
    }
    const int at = IndexOf(CurPrintItem);
    // The current item is not in FItems, so the step is skipped and the selection is left
    // unchanged.
    if (at < 0)
        return;
    const int count = int(FItems.size());
    CurPrintItem->SetSelected(false);
    CurPrintItem = FItems[size_t((at + step + count) % count)].get();
    CurPrintItem->SetSelected(true);
}

void TLabelPrint::SelectNext() {
    SelectStep(1);
}

void TLabelPrint::SelectLast() {
    SelectStep(-1);
}

// Mouse down in select mode. A press on one item of a multi-selection keeps the group and makes
// that item current, so the whole group drags together. Otherwise the top-most hit becomes the
// only selection. A press on empty space returns before StartMoving, with CurPrintItem null and
// the selection untouched.
void TLabelPrint::DoSelectingObj(Fixed4 X, Fixed4 Y) {
    TLabelItem* hitSelected = nullptr;
    for (auto it = FItems.rbegin(); it != FItems.rend() && !hitSelected; ++it)
        if ((*it)->Selected() && (*it)->IsMatch(X, Y))
            hitSelected = it->get();
    if (hitSelected && GetSelectCnt() > 1) {
        CurPrintItem = hitSelected;
    } else {
        CurPrintItem = nullptr;
        TLabelItem* hit = TopMostHit(X, Y);
        if (!hit)
            return;
        for (const auto& item : FItems)
            item->SetSelected(item.get() == hit);
        CurPrintItem = hit;
    }
    StartMoving(X, Y);
}

// Shift-click: toggles only the top-most hit. The current item is assigned only when none is set.
void TLabelPrint::DoSelectingObj_append(Fixed4 X, Fixed4 Y) {
    TLabelItem* hit = TopMostHit(X, Y);
    if (!hit)
        return;
    hit->SetSelected(!hit->Selected());
    if (!CurPrintItem)
        CurPrintItem = hit;
}

// Hit test for the corner resize handles of the current item, and only while that item is
// selected. Each handle is a HandleSize square just outside a corner, with inclusive bounds. For
// example, a left edge at 10 mm gives a left zone of X in [8 mm, 10 mm]. Corners are tried in the
// order left-top, right-top, right-bottom, left-bottom. Each is gated by the item's CanSizing
// flag, and the first match wins.
TLabelPrint::THandle TLabelPrint::IsInSmallRect(Fixed4 X, Fixed4 Y) const {
    const TLabelItem* item = CurPrintItem;
    if (!item || !item->Selected())
        return {};
    const Fixed4 L = item->Left(), T = item->Top(), R = L + item->Width(), B = T + item->Height();
    const auto within = [](Fixed4 v, Fixed4 lo, Fixed4 hi) { return lo <= v && v <= hi; };
    const bool left = within(X, L - HandleSize, L), right = within(X, R, R + HandleSize);
    const bool top = within(Y, T - HandleSize, T), bottom = within(Y, B, B + HandleSize);
    // FDiag is the cursor for the left-top and right-bottom corners, which share a diagonal; BDiag
    // serves the other two.
    if (item->CanSizingLeftTop && left && top)
        return {true, LeftTopSizing, Qt::SizeFDiagCursor};
    if (item->CanSizingRightTop && right && top)
        return {true, RightTopSizing, Qt::SizeBDiagCursor};
    if (item->CanSizingRightBottom && right && bottom)
        return {true, RightBottomSizing, Qt::SizeFDiagCursor};
    if (item->CanSizingLeftBottom && left && bottom)
        return {true, LeftBottomSizing, Qt::SizeBDiagCursor};
    return {};
}

// This test and IsInNotSelectedItem can both be true at one point where selected and unselected
// items overlap.
bool TLabelPrint::IsInSelectedItem(Fixed4 X, Fixed4 Y) const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [&](const auto& item) { return item->Selected() && item->IsMatch(X, Y); });
}

bool TLabelPrint::IsInNotSelectedItem(Fixed4 X, Fixed4 Y) const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [&](const auto& item) { return !item->Selected() && item->IsMatch(X, Y); });
}

// The document lock FIsLock blocks every change that goes through this helper. Otherwise the
// change is applied to each item that passes SelectedUnlocked.
void TLabelPrint::ForSelectedUnlocked(const std::function<void(TLabelItem&)>& change) {
    if (FIsLock)
        return;
    for (const auto& item : FItems)
        if (SelectedUnlocked(*item))
            change(*item);
}

void TLabelPrint::StartMoving(Fixed4 X, Fixed4 Y) {
    ForSelectedUnlocked([&](TLabelItem& item) { item.StartMoving(X, Y); });
}

// The own FIsLock check keeps IsMoving false on a locked document, since the helper alone would
// only skip the items.
void TLabelPrint::DoingMoving(Fixed4 X, Fixed4 Y) {
    if (FIsLock)
        return;
    ForSelectedUnlocked([&](TLabelItem& item) { item.DoingMoving(X, Y); });
    IsMoving = true;
}

// Ends a drag and takes the undo snapshot. The snapshot is taken even when no DoingMoving step
// moved anything.
void TLabelPrint::StopMoving() {
    if (FIsLock)
        return;
    IsMoving = false;
    SaveCurState();
}

void TLabelPrint::StopSizing() {
    if (FIsLock)
        return;
    ForSelectedUnlocked([](TLabelItem& item) { item.StopSizing(); });
    SaveCurState();
}

// A keyboard-style nudge by a delta; no undo snapshot is taken here.
void TLabelPrint::Offset(Fixed4 offsetX, Fixed4 offsetY) {
    ForSelectedUnlocked([&](TLabelItem& item) { item.Offset(offsetX, offsetY); });
}

// Resizes every selected unlocked item by one handle. Afterwards WidthChange and/or HeightChange
// run for each axis the handle changes. Corner handles notify both axes, edge handles one axis.
// The font handles notify neither; a text item instead refits its size to its font.
void TLabelPrint::Sizing(TSizing how, Fixed4 X, Fixed4 Y) {
    ForSelectedUnlocked([&](TLabelItem& item) {
        bool width = false, height = false;
        switch (how) {
        case TSizing::LeftTop:
            item.SizingLeftTop(X, Y), width = height = true;
            break;
        case TSizing::LeftBottom:
            item.SizingLeftBottom(X, Y), width = height = true;
            break;
        case TSizing::RightTop:
            item.SizingRightTop(X, Y), width = height = true;
            break;
        case TSizing::RightBottom:
            item.SizingRightBottom(X, Y), width = height = true;
            break;
        case TSizing::Left:
            item.SizingLeft(X, Y), width = true;
            break;
        case TSizing::Right:
            item.SizingRight(X, Y), width = true;
            break;
        case TSizing::Top:
            item.SizingTop(X, Y), height = true;
            break;
        case TSizing::Bottom:
            item.SizingBottom(X, Y), height = true;
            break;
        case TSizing::Right_d:
            item.SizingRight_d(X, Y), width = true;
            break;
        case TSizing::Bottom_d:
            item.SizingBottom_d(X, Y), height = true;
            break;
        case TSizing::RightFont_d:
        case TSizing::BottomFont_d:
            if (how == TSizing::RightFont_d)
                item.SizingRightFont_d(X, Y);
            else
                item.SizingBottomFont_d(X, Y);
            if (item.KindName() == u"TLabelText")
                item.ChangeSizeByFontSize();
            break;
        }
        if (width)
            item.WidthChange();
        if (height)
            item.HeightChange();
    });
}

// Aligns the selected items to the edges or centre of the current item, which need not be selected
// itself. Unlike the moving helpers, this does not check FIsLock or item locks, so locked selected
// items are moved too.
void TLabelPrint::Align(TAlign how) {
    const TLabelItem* ref = CurPrintItem;
    if (!ref)
        return;
    // The reference moves last: its edges are read for every other item.
    const Fixed4 refLeft = ref->Left(), refRight = ref->Right(), refTop = ref->Top(),
                 refBottom = ref->Bottom();
    // The reference centres in counts, rounded with Half; for example, edges at 0 and 10 counts
    // give a middle of 5.
    const Fixed4 middleH = Half(refLeft + refRight), middleV = Half(refTop + refBottom);
    for (const auto& item : FItems) {
        if (!item->Selected())
            continue;
        switch (how) {
        case TAlign::Left:
            item->Offset(refLeft - item->Left(), Fixed4());
            break;
        case TAlign::Right:
            item->Offset(refRight - item->Right(), Fixed4());
            break;
        case TAlign::Top:
            item->Offset(Fixed4(), refTop - item->Top());
            break;
        case TAlign::Bottom:
            item->Offset(Fixed4(), refBottom - item->Bottom());
            break;
        case TAlign::CenterH:
            // Works on doubled centres so that only the final offset is rounded. Example: middleH
            // 5, item from 2 to 5: Half(10 - 7) = Half(3) = 2 (1.5 ties to even), so the item
            // moves to 4..7.
            item->Offset(Half(middleH * 2 - item->Left() - item->Right()), Fixed4());
            break;
        case TAlign::CenterV:
            item->Offset(Fixed4(), Half(middleV * 2 - item->Top() - item->Bottom()));
            break;
        }
    }
}

void TLabelPrint::AlignLeft() {
    Align(TAlign::Left);
}
void TLabelPrint::AlignRight() {
    Align(TAlign::Right);
}
void TLabelPrint::AlignTop() {
    Align(TAlign::Top);
}
void TLabelPrint::AlignBottom() {
    Align(TAlign::Bottom);
}
void TLabelPrint::AlignCenterH() {
    Align(TAlign::CenterH);
}
void TLabelPrint::AlignCenterV() {
    Align(TAlign::CenterV);
}

// Centres the bounding box of the whole selection on the label's FWidth or FHeight, moving all
// selected items by one shared offset. The rect is in mm, and 10000 counts make one mm. Example: a
// 60 mm width (600000 counts) with a box from 10 to 30 mm gives (600000 - 400000) / 2 = 100000
// counts, which moves the box 10 mm to 20..40.
void TLabelPrint::CenterOnLabel(bool horizontal) {
    if (GetSelectCnt() == 0)
        return;
    const TItemRectF rect = GetSelectedRect();
    const double from = horizontal ? rect.left : rect.top, to = horizontal ? rect.right : rect.bottom;
    const Fixed4 size = horizontal ? FWidth : FHeight;
    const Fixed4 d = Fixed4::FromCount(RoundHalfEven((double(size.Count()) - (from + to) * 10000.0) / 2));
    for (const auto& item : FItems)
        if (item->Selected())
            item->Offset(horizontal ? d : Fixed4(), horizontal ? Fixed4() : d);
}

void TLabelPrint::AlignCenterH_Label() {
    CenterOnLabel(true);
}

void TLabelPrint::AlignCenterV_Label() {
    CenterOnLabel(false);
}

// Copies the current item's width or height to every selected item, the current one included. When
// the current item is itself a 2D symbol and width is chosen, it also gets that height and becomes
// square.
void TLabelPrint::SameSize(bool width) {
    if (!CurPrintItem)
        return;
    const Fixed4 size = width ? CurPrintItem->Width() : CurPrintItem->Height();
    for (const auto& item : FItems) {
        if (!item->Selected())
            continue;
        // A 2D symbol stays square.
        const bool square = item->KindName() == u"TLabelBar2D";
        if (width || square)
            item->SetWidth(size);
        if (!width || square)
            item->SetHeight(size);
    }
}

void TLabelPrint::SameWidth() {
    SameSize(true);
}

void TLabelPrint::SameHeight() {
    SameSize(false);
}

// Chains the selected items one after another. They are sorted by left (or top), and the stable
// sort keeps list order among ties. The first item stays put, and each next item is placed cSpace
// after the previous item's already-moved right or bottom edge. Example: lefts 0 (width 10), 30
// (width 5) and 50 with cSpace 2 become 0, 12 and 19. With fewer than two selected, nothing
// happens.
void TLabelPrint::SetSpace(bool horizontal, Fixed4 cSpace) {
    std::vector<TLabelItem*> chosen;
    for (const auto& item : FItems)
        if (item->Selected())
            chosen.push_back(item.get());
    if (chosen.size() < 2)
        return;
    std::stable_sort(chosen.begin(), chosen.end(), [horizontal](const TLabelItem* a, const TLabelItem* b) {
        return horizontal ? a->Left() < b->Left() : a->Top() < b->Top();
    });
    for (size_t i = 1; i < chosen.size(); ++i) {
        const TLabelItem& previous = *chosen[i - 1];
        TLabelItem& item = *chosen[i];
        if (horizontal)
            item.Offset(previous.Right() + cSpace - item.Left(), Fixed4());
        else
            item.Offset(Fixed4(), previous.Bottom() + cSpace - item.Top());
    }
}

void TLabelPrint::SetSpaceH(Fixed4 cSpace) {
    SetSpace(true, cSpace);
}

void TLabelPrint::SetSpaceV(Fixed4 cSpace) {
    SetSpace(false, cSpace);
}

void TLabelPrint::SizingLeftTop(Fixed4 X, Fixed4 Y) {
    Sizing(TSizing::LeftTop, X, Y);
}
void TLabelPrint::SizingLeftBottom(Fixed4 X, Fixed4 Y) {
    Sizing(TSizing::LeftBottom, X, Y);
}
void TLabelPrint::SizingRightTop(Fixed4 X, Fixed4 Y) {
    Sizing(TSizing::RightTop, X, Y);
}
void TLabelPrint::SizingRightBottom(Fixed4 X, Fixed4 Y) {
    Sizing(TSizing::RightBottom, X, Y);
}
void TLabelPrint::SizingLeft(Fixed4 X, Fixed4 Y) {
    Sizing(TSizing::Left, X, Y);
}
void TLabelPrint::SizingRight(Fixed4 X, Fixed4 Y) {
    Sizing(TSizing::Right, X, Y);
}
void TLabelPrint::SizingTop(Fixed4 X, Fixed4 Y) {
    Sizing(TSizing::Top, X, Y);
}
void TLabelPrint::SizingBottom(Fixed4 X, Fixed4 Y) {
    Sizing(TSizing::Bottom, X, Y);
}
void TLabelPrint::SizingRight_d(Fixed4 X, Fixed4 Y) {
    Sizing(TSizing::Right_d, X, Y);
}
void TLabelPrint::SizingBottom_d(Fixed4 X, Fixed4 Y) {
    Sizing(TSizing::Bottom_d, X, Y);
}
void TLabelPrint::SizingRightFont_d(Fixed4 X, Fixed4 Y) {
    Sizing(TSizing::RightFont_d, X, Y);
}
void TLabelPrint::SizingBottomFont_d(Fixed4 X, Fixed4 Y) {
    Sizing(TSizing::BottomFont_d, X, Y);
}

// Copies the font only between text items: from the current one, which must be text, to the other
// selected text items.
void TLabelPrint::SameFont() {
    const TLabelItem* current = CurPrintItem;
    if (!current || current->KindName() != u"TLabelText")
        return;
    for (const auto& item : FItems)
        if (item->Selected() && item.get() != current && item->KindName() == u"TLabelText")
            item->CopyFontFrom(*current);
}

// Sets one property on every selected item. Locked items are skipped, except when the property is
// IsLock itself, so that a lock can still be lifted. The document lock FIsLock is not consulted.
void TLabelPrint::SetSelectedItem(TItemProperty property, const TPropertyValue& value) {
    const bool evenLocked = property == TItemProperty::IsLock;
    for (const auto& item : FItems)
        if (item->Selected() && (evenLocked || !item->IsLock()))
            item->SetProperty(property, value);
}
