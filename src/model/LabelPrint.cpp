/*
 * Implements the label document: its owned item list, stacking order, selection, undo history,
 * label grid geometry and text evaluation. Items live in FItems as unique pointers; deleting moves
 * them to FItemsRemoved, so raw pointers such as CurPrintItem stay valid until ClearItems. Adding,
 * copying and deleting each take a snapshot through SaveCurState, and UnDo and ReDo move listPos
 * through those snapshots and reload them with LoadPosFromString. Text values are computed over
 * items, save items and expression items, with check values done last.
 */
#include "model/LabelPrint.h"

#include "model/DataSources.h"

#include "app/GLang.h"
#include "app/KelvoraApp.h"
#include "content/LabelCheck.h"
#include "content/LabelExp.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "model/LabelBatchGenNoRepeat.h"
#include "model/LabelSaveItem.h"
#include "model/LabelScanSet.h"
#include "model/LabelScanStrategy.h"
#include "model/LabelSearchSet.h"
#include "model/LabelSql.h"
#include "model/LabelTxtData.h"
#include "platform/KelvoraError.h"
#include "platform/LoadNotes.h"

#include <algorithm>
#include <functional>

namespace {
// With auto size on, the label extends this far past its furthest item. A change smaller than the
// tolerance leaves the size as it is.
constexpr Fixed4 AutoSizeMargin = 5_mm;
constexpr Fixed4 AutoSizeTolerance = Fixed4::FromCount(2000); // 0.2 mm
} // namespace

// The first snapshot sits at listPos 0. IsModified is cleared again because SaveCurState sets it.
TLabelPrint::TLabelPrint()
    : LabelSql(std::make_unique<TLabelSql>()), LabelTxtData(std::make_unique<TLabelTxtData>()),
      LabelScanSet(std::make_unique<TLabelScanSet>()),
      LabelScanStrategy(std::make_unique<TLabelScanStrategy>()),
      LabelSearchSet(std::make_unique<TLabelSearchSet>()),
      LabelBatchGenNoRepeat(std::make_unique<TLabelBatchGenNoRepeat>()) {
    NextGUID();
    SaveCurState();
    IsModified = false;
}

TLabelPrint::~TLabelPrint() = default;

// The order one past the count puts the item on top. The name and position are generated before
// the item joins FItems, so it is never compared with itself. The new item becomes the only
// selected item and the current item.
void TLabelPrint::AddItem(std::unique_ptr<TLabelItem> item) {
    if (!item)
        return;
    item->SetOrder(int32_t(FItems.size()) + 1);
    GenItemName(item.get());
    GenItemPosition(item.get());
    TLabelItem* added = AppendItem(std::move(item));
    SelectNo();
    added->SetSelected(true);
    CurPrintItem = added;
    SaveCurState();
}

// Unlike AddItem, this leaves the selection, the current item and the position from Copy
// unchanged. The returned item is owned by the document.
TLabelItem* TLabelPrint::CopyItem(const TLabelItem* item) {
    if (!item)
        return nullptr;
    std::unique_ptr<TLabelItem> copy = item->Copy();
    // Undo finds items by their names: a copy is a new item with a name of
    // its own, as any new item gets.
    GenItemName(copy.get());
    copy->SetOrder(int32_t(FItems.size()) + 1);
    TLabelItem* added = AppendItem(std::move(copy));
    SaveCurState();
    return added;
}

TLabelItem* TLabelPrint::AppendItem(std::unique_ptr<TLabelItem> item) {
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

int TLabelPrint::IndexOf(const TLabelItem* item) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item)
            return int(i);
    return -1;
}

// A pointer not in FItems is ignored. The removed item is kept in FItemsRemoved rather than
// destroyed.
void TLabelPrint::DelItem(TLabelItem* item) {
    const int index = IndexOf(item);
    if (index < 0)
        return;
    FItemsRemoved.push_back(std::move(FItems[size_t(index)]));
    FItems.erase(FItems.begin() + index);
    SaveCurState();
}

// After deletion the last listed item becomes current and is selected.
void TLabelPrint::DelItemCur() {
    if (FIsLock || !CurPrintItem || CurPrintItem->IsLock())
        return;
    DelItem(CurPrintItem);
    if (FItems.empty()) {
        CurPrintItem = nullptr;
    } else {
        CurPrintItem = FItems.back().get();
        CurPrintItem->SetSelected(true);
    }
}

// Walks backwards because DelItem erases from FItems; a forward walk would skip the element after
// each removal. Each deletion takes its own snapshot.
void TLabelPrint::DelSelectedItem() {
    if (FIsLock)
        return;
    for (int i = int(FItems.size()) - 1; i >= 0; --i) {
        TLabelItem* item = FItems[size_t(i)].get();
        if (item->Selected() && !item->IsLock())
            DelItem(item);
    }
    CurPrintItem = nullptr;
}

// Destroys both live and removed items without taking a snapshot; pointers to items become
// invalid.
void TLabelPrint::ClearItems() {
    CurPrintItem = nullptr;
    FItems.clear();
    FItemsRemoved.clear();
}

// A stable sort keeps the list order among items with equal orders.
void TLabelPrint::Sort() {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void TLabelPrint::ReOrder() {
    if (FIsLock)
        return;
    for (size_t i = 0; i < FItems.size(); ++i)
        FItems[i]->SetOrder(int32_t(i) + 1);
}

// A locked document keeps its stacking order as well as its positions, so the
// two level commands do nothing then (ReOrder alone would leave the orders
// half-changed).
void TLabelPrint::LevelTop() {
    // After ReOrder no order exceeds the count, so count+1 sorts last. For example, orders 1,2,3
    // with the current item at 1: it becomes 4, the sort gives 2,3,4, and ReOrder gives 1,2,3 with
    // the current item on top.
    if (!CurPrintItem || FIsLock)
        return;
    CurPrintItem->SetOrder(int32_t(FItems.size()) + 1);
    Sort();
    ReOrder();
}

void TLabelPrint::LevelBottom() {
    if (!CurPrintItem || FIsLock)
        return;
    // Order 0 is below every renumbered order, which starts at 1.
    CurPrintItem->SetOrder(0);
    Sort();
    ReOrder();
}

// On an empty list this returns early and leaves CurPrintItem as it was.
void TLabelPrint::SelectNo() {
    if (FItems.empty())
        return;
    for (const auto& item : FItems)
        item->SetSelected(false);
    CurPrintItem = nullptr;
}

// Searches from the back, so among selected items it returns the one latest in the list, which is
// the topmost after Sort.
TLabelItem* TLabelPrint::GetFirstSlectedItem() const {
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->Selected())
            return it->get();
    return nullptr;
}

// Uses raw edges without normalising; an empty document gives an all-zero rect.
TItemRectF TLabelPrint::MaxItemRect() const {
    if (FItems.empty())
        return {};
    Fixed4 left = FItems.front()->Left(), top = FItems.front()->Top();
    Fixed4 right = FItems.front()->Right(), bottom = FItems.front()->Bottom();
    for (const auto& item : FItems) {
        left = std::min(left, item->Left());
        top = std::min(top, item->Top());
        right = std::max(right, item->Right());
        bottom = std::max(bottom, item->Bottom());
    }
    return {float(left.ToMM()), float(top.ToMM()), float(right.ToMM()), float(bottom.ToMM())};
}

// Takes the lowest free number. For example, with Text1 and Text3 taken, the new name is Text2.
void TLabelPrint::GenItemName(TLabelItem* item) const {
    const QString prefix = item->NamePrefix();
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        const bool taken = std::any_of(FItems.begin(), FItems.end(),
                                       [&](const auto& other) { return other->Name() == candidate; });
        if (!taken) {
            item->SetName(candidate);
            return;
        }
    }
}

// A spot counts as taken when another item's top-left is within one whole millimetre on both axes,
// after rounding the differences half-even. Candidates step 5 mm diagonally from (10,10); once top
// reaches 50 mm, the next try is 30 mm further left with top back at 10. For example, (50,50) is
// followed by (20,10).
void TLabelPrint::GenItemPosition(TLabelItem* item) const {
    Fixed4 left = 10_mm, top = 10_mm;
    auto taken = [&] {
        return std::any_of(FItems.begin(), FItems.end(), [&](const auto& other) {
            const int64_t dx = DivRoundHalfEven((left - other->Left()).Count(), Fixed4::PerMM);
            const int64_t dy = DivRoundHalfEven((top - other->Top()).Count(), Fixed4::PerMM);
            return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
        });
    };
    while (taken()) {
        if (top < 50_mm) {
            left += 5_mm;
            top += 5_mm;
        } else {
            left -= 30_mm;
            top = 10_mm;
        }
    }
    item->OffsetTo(left, top);
}

// Gives the cell at the given row and column: margin plus index times (size plus gap), in
// millimetres, then scaled by dx or dy and rounded half-even. For example, width 40, column gap 2,
// left 3, column 2: left is 87 mm, which at dx 8 gives 696.
TDeviceRect TLabelPrint::GetLabelRect(int iRow, int iColumn, double dx, double dy) const {
    const Fixed4 left = (FWidth + FColumnMargin) * iColumn + FLeft;
    const Fixed4 top = (FHeight + FRowMargin) * iRow + FTop;
    return {RoundHalfEven(left.ToMM() * dx), RoundHalfEven(top.ToMM() * dy),
            RoundHalfEven((left + FWidth).ToMM() * dx), RoundHalfEven((top + FHeight).ToMM() * dy)};
}

// Only the right and bottom edges count. For example, with the furthest right edge at 35 mm, the
// width becomes 40 mm; with 3 columns and a 2 mm gap, the paper width becomes 124 mm.
void TLabelPrint::AutoSize() {
    if (FItems.empty() || (!FAutoWidth && !FAutoHeight))
        return;
    Fixed4 right = FItems.front()->Right(), bottom = FItems.front()->Bottom();
    for (const auto& item : FItems) {
        right = std::max(right, item->Right());
        bottom = std::max(bottom, item->Bottom());
    }
    auto differs = [](Fixed4 a, Fixed4 b) {
        const Fixed4 d = a - b;
        return d > AutoSizeTolerance || -d > AutoSizeTolerance;
    };
    if (FAutoWidth && differs(FWidth, right + AutoSizeMargin)) {
        FWidth = right + AutoSizeMargin;
        FPaperWidth = FWidth * FColumnCount + FColumnMargin * (FColumnCount - 1);
        IsNeedRedraw = true;
    }
    if (FAutoHeight && differs(FHeight, bottom + AutoSizeMargin)) {
        FHeight = bottom + AutoSizeMargin;
        FPaperHeight = FHeight * FRowCount + FRowMargin * (FRowCount - 1);
        IsNeedRedraw = true;
    }
}

namespace {
// One test is shared by every document. Until it is set, CheckBarcodeErr reports success.
std::function<bool(const TLabelItem&)> GBarcodeContentTest;
}

void TLabelPrint::SetBarcodeContentTest(std::function<bool(const TLabelItem&)> test) {
    GBarcodeContentTest = std::move(test);
}

// An empty name gives an empty value, and an unknown field throws. When the active table's 1-based
// RecNo points outside its records, the value is empty.
QString TLabelPrint::GetFieldValue(const QString& FieldName) {
    if (FieldName.isEmpty())
        return {};
    const int column = TLabelDataTable::FieldIndex(FieldName);
    if (column < 0) {
        const TGLang& lang = TGLang::Current();
        throw EKelvoraError(QStringLiteral("%1 [%2] %3!").arg(lang.sMsgField, FieldName, lang.sMsgNotExist),
                            TErrorKind::Database, QStringLiteral("EDatabaseError"));
    }
    const TLabelDataTable& table = TDataSources::Current().ActiveTable(*this);
    const int row = table.RecNo() - 1;
    if (row < 0 || row >= table.RecordCount())
        return {};
    return table.FieldText(row, column);
}

QString TLabelPrint::GetSqlFieldValue(const QString& FieldName) {
    return TDataSources::Current().SqlFieldValue(*this, FieldName);
}

QString TLabelPrint::GetTxtDataFieldValue(int index) {
    return TDataSources::Current().TxtFieldValue(*this, index);
}

// Empty texts are skipped, and the walk stops at the first visit that returns true.
bool TLabelPrint::AnyContentText(const std::function<bool(const QString&)>& visit) const {
    for (const auto& item : FItems)
        if (!item->Text().isEmpty() && visit(item->Text()))
            return true;
    for (const auto& save : FSaveItems)
        if (!save->Text.isEmpty() && visit(save->Text))
            return true;
    for (const auto& exp : FExpItems)
        if (!exp->ParaA.isEmpty() && visit(exp->ParaA))
            return true;
    return false;
}

// Items go through SetText, so their values are evaluated again. Save and expression items only
// have their text replaced here, and their values are not recomputed.
void TLabelPrint::RenameParaAll(const QString& sOldName, const QString& sNewName) {
    for (const auto& item : FItems)
        if (!item->Text().isEmpty())
            item->SetText(RenamePara(item->Text(), sOldName, sNewName));
    for (const auto& save : FSaveItems)
        if (!save->Text.isEmpty())
            save->Text = RenamePara(save->Text, sOldName, sNewName);
    for (const auto& exp : FExpItems)
        if (!exp->ParaA.isEmpty())
            exp->ParaA = RenamePara(exp->ParaA, sOldName, sNewName);
}

// The first evaluation that throws stops the remaining steps. UpdateTextValueShowingErrors is the
// variant that carries on.
void TLabelPrint::UpdateTextValue() {
    UpdateExpValues();
    for (const auto& item : FItems)
        item->UpdateTextValue();
    for (const auto& save : FSaveItems)
        save->Value = GetTextValue(save->Text, false);
    UpdateCheckValues();
}

// Each step is caught on its own, so one failure does not stop the rest. The message is added to
// the load notes and shown in place of the failed value; a null string marks success.
void TLabelPrint::UpdateTextValueShowingErrors() {
    const auto shown = [](const QString& where, const auto& evaluate) {
        try {
            evaluate();
        } catch (const EKelvoraError& error) {
            TLoadNotes::Add(where + QStringLiteral(": ") + error.Message());
            return error.Message();
        }
        return QString();
    };
    shown(QStringLiteral("Expressions"), [this] { UpdateExpValues(); });
    for (const auto& item : FItems)
        if (const QString error = shown(item->Name(), [&item] { item->UpdateTextValue(); }); !error.isNull())
            item->ShowValueError(error);
    for (const auto& save : FSaveItems)
        if (const QString error =
                shown(save->FieldName, [this, &save] { save->Value = GetTextValue(save->Text, false); });
            !error.isNull())
            save->Value = error;
    shown(QStringLiteral("Data checks"), [this] { UpdateCheckValues(); });
}

// Each item's value is evaluated before it refits its box to that text.
void TLabelPrint::UpdateTextSize() {
    for (const auto& item : FItems) {
        item->UpdateTextValue();
        item->ChangeSizeByFontSize();
    }
}

void TLabelPrint::UpdatePicBits() {
    for (const auto& item : FItems)
        item->UpdatePicBits();
}

// Every item gets the document's own sheet rotation with the density.
void TLabelPrint::UpdatePicBitsP(double density) {
    for (const auto& item : FItems)
        item->UpdatePicBitsP(density, FRotateAngle);
}

bool TLabelPrint::CheckBarcodeErr() const {
    if (!GBarcodeContentTest)
        return true;
    return std::all_of(FItems.begin(), FItems.end(),
                       [](const auto& item) { return GBarcodeContentTest(*item); });
}

// Everything after the cursor is dropped before the new snapshot is appended, and the oldest entry
// goes once the list passes MaxUndo. For example, with 5 entries and the cursor at 2, entries 3
// and 4 go and the new snapshot becomes entry 3.
void TLabelPrint::SaveCurState() {
    IsModified = true;
    if (listPos == -1)
        listContent.clear();
    else
        listContent.erase(listContent.begin() + std::min<qsizetype>(listPos + 1, listContent.size()),
                          listContent.end());
    listContent.append(SavePosToString());
    if (listContent.size() > MaxUndo)
        listContent.removeFirst();
    listPos = int(listContent.size()) - 1;
}

// Loads the entry before the cursor. At entry 0 the cursor moves to -1 without loading anything.
void TLabelPrint::UnDo() {
    // ClearUnDoList leaves the cursor where it was; never step past the list.
    listPos = std::min(listPos, int(listContent.size()) - 1);
    if (listPos == -1)
        return;
    if (listPos == 0) {
        listPos = -1;
        return;
    }
    LoadPosFromString(listContent[listPos - 1]);
    --listPos;
}

// Loads the entry after the cursor and moves the cursor onto it.
void TLabelPrint::ReDo() {
    listPos = std::min(listPos, int(listContent.size()) - 1);
    if (!CanReDo())
        return;
    LoadPosFromString(listContent[listPos + 1]);
    ++listPos;
}
