#include "items/LabelGrid.h"

#include "platform/NumberFormat.h"
#include "platform/XmlNode.h"

#include <algorithm>

namespace {
// What a new entry repeats when a list without entries grows.
const QString FirstEntry = QStringLiteral("10");

// With a decimal comma, entries such as "10,5" would be torn apart by a comma
// list, so such lists separate their entries with semicolons.
QChar ListSeparator() {
    return TNumberFormat::DecimalSeparator() == u',' ? u';' : u',';
}

QStringList Resized(QStringList entries, int32_t count) {
    count = std::max(count, 0);
    const QString last = entries.isEmpty() ? FirstEntry : entries.last();
    while (entries.size() > count)
        entries.removeLast();
    while (entries.size() < count)
        entries.append(last);
    return entries;
}
} // namespace

TLabelGrid::TLabelGrid(TLabelPrint* owner) : TLabelItem(owner) {
    SetBox(10_mm, 10_mm, 30_mm, 30_mm);
    SetRowHeights(QStringLiteral("10,10,10"));
    SetColumnWidths(QStringLiteral("10,10,10"));
}

std::unique_ptr<TLabelItem> TLabelGrid::Copy() const {
    std::unique_ptr<TLabelGrid> copy(new TLabelGrid(*this));
    copy->AfterCopy();
    // A resize may have left the box a rounding away from the lists.
    copy->SetRowHeights(FRowHeights);
    copy->SetColumnWidths(FColumnWidths);
    return copy;
}

QStringList TLabelGrid::SplitSizes(const QString& list) {
    if (list.isEmpty())
        return {};
    return list.split(list.contains(u';') ? u';' : u',');
}

QString TLabelGrid::JoinSizes(const QStringList& entries) {
    return entries.join(ListSeparator());
}

Fixed4 TLabelGrid::SumSizes(const QStringList& entries) {
    Fixed4 sum;
    for (const QString& entry : entries)
        sum += TNumberFormat::ParseFixed4(entry).value_or(Fixed4());
    return sum;
}

void TLabelGrid::SetRowHeights(const QString& value) {
    const QStringList entries = SplitSizes(value);
    FRowHeights = value;
    FRowCnt = int32_t(entries.size());
    SetHeight(SumSizes(entries));
}

void TLabelGrid::SetColumnWidths(const QString& value) {
    const QStringList entries = SplitSizes(value);
    FColumnWidths = value;
    FColumnCnt = int32_t(entries.size());
    SetWidth(SumSizes(entries));
}

void TLabelGrid::SetRowCnt(int32_t value) {
    SetRowHeights(JoinSizes(Resized(SplitSizes(FRowHeights), value)));
}

void TLabelGrid::SetColumnCnt(int32_t value) {
    SetColumnWidths(JoinSizes(Resized(SplitSizes(FColumnWidths), value)));
}

void TLabelGrid::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    WriteGeometry(node);
    node->WriteFixed4(u"LineWidthBorder", FLineWidthBorder);
    node->WriteFixed4(u"LineWidthInner", FLineWidthInner);
    node->WriteInteger(u"RowCnt", FRowCnt);
    node->WriteInteger(u"ColumnCnt", FColumnCnt);
    node->WriteString(u"RowHeights", FRowHeights);
    node->WriteString(u"ColumnWidths", FColumnWidths);
    node->WriteBool(u"HasTopLine", FHasTopLine);
    node->WriteBool(u"HasLeftLine", FHasLeftLine);
    node->WriteBool(u"HasRightLine", FHasRightLine);
    node->WriteBool(u"HasBottomLine", FHasBottomLine);
}

void TLabelGrid::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    ReadGeometry(node);
    FLineWidthBorder = node->ReadFixed4(u"LineWidthBorder", DefaultLineWidth);
    FLineWidthInner = node->ReadFixed4(u"LineWidthInner", DefaultLineWidth);
    SetRowCnt(node->ReadInteger(u"RowCnt", 3));
    SetColumnCnt(node->ReadInteger(u"ColumnCnt", 3));
    SetRowHeights(node->ReadString(u"RowHeights", QStringLiteral("10,8,8")));
    SetColumnWidths(node->ReadString(u"ColumnWidths", QStringLiteral("10,8,8")));
    FHasTopLine = node->ReadBool(u"HasTopLine", false);
    FHasLeftLine = node->ReadBool(u"HasLeftLine", false);
    FHasRightLine = node->ReadBool(u"HasRightLine", false);
    FHasBottomLine = node->ReadBool(u"HasBottomLine", false);
}
