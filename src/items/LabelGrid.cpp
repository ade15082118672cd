/*
 * A ruled table item whose row heights and column widths are comma-separated size texts. The
 * setters for the lists parse them, count the entries and resize the box to their sums. Count
 * changes trim or pad the lists. Box resizes and the equalise actions rewrite only the list texts,
 * rescaled or shared out to fit the box. Drawing walks the same lists to place each rule, and
 * saving and loading pass through the same setters, so the counts and box come out of the lists
 * that were last applied.
 */
#include "items/LabelGrid.h"

#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "model/LabelPrint.h"
#include "platform/FileLimits.h"
#include "platform/NumberFormat.h"
#include "platform/XmlNode.h"

#include <algorithm>

namespace {
// What a new entry is when a list without entries grows and the box has no
// size to share out.
const QString FirstEntry = QStringLiteral("10");

// Lists are kept as the files keep numbers: decimal points, entries
// separated by commas, whatever the regional settings say.
QChar ListSeparator() {
    return u',';
}

Fixed4 EntryValue(const QString& entry) {
    // A text that does not parse counts as zero, so a list like "10,,x" sums to 10.
    return TNumberFormat::ParseFixed4Either(entry).value_or(Fixed4());
}

// count entries of extent / count each.
QStringList EqualShares(Fixed4 extent, int32_t count) {
    // A zero or negative count gives an empty list, not a division by zero.
    if (count <= 0)
        return {};
    // The box's count is divided and rounded half to even, so every entry is the same text.
    // Example: 100000 shared among 3 gives 33333 each, and the entries then sum one count short of
    // the box.
    const QString share = TNumberFormat::FormatFixed4(
        Fixed4::FromCount(DivRoundHalfEven(extent.Count(), count)), TNumberFormat::FileSeparator);
    return QStringList(count, share);
}

QStringList Resized(QStringList entries, int32_t count, Fixed4 extent) {
    count = std::max(count, 0);
    // With nothing to copy from, the box is shared out when it has a size. Otherwise every new
    // entry is FirstEntry.
    if (entries.isEmpty())
        return extent > Fixed4() ? EqualShares(extent, count) : QStringList(count, FirstEntry);
    const QString last = entries.last();
    // Shrinking drops entries from the end. Growing repeats the old last entry, so "10,8" grown to
    // 4 becomes "10,8,8,8" and cut to 1 becomes "10".
    while (entries.size() > count)
        entries.removeLast();
    while (entries.size() < count)
        entries.append(last);
    return entries;
}

// The entries scaled so that they fill extent: the ratio is rounded to four
// decimals, each entry to a count. Entries without a size to scale are
// shared out equally.
QStringList Rescaled(const QStringList& entries, Fixed4 extent) {
    if (entries.isEmpty())
        return entries;
    const Fixed4 sum = TLabelGrid::SumSizes(entries);
    // All entries zero or unparsable leave no proportions to keep, so the extent is shared out
    // equally.
    if (sum <= Fixed4())
        return EqualShares(extent, int32_t(entries.size()));
    // Example: entries 10,10,10 sum to 30 mm. A 45 mm extent gives ratio 1.5 and entries of 15
    // each. A ratio of 1.33333… is kept as 1.3333, so the new sum can miss the extent slightly.
    const double ratio =
        double(RoundHalfEven(double(extent.Count()) / double(sum.Count()) * 10000.0)) / 10000.0;
    QStringList scaled;
    scaled.reserve(entries.size());
    for (const QString& entry : entries)
        scaled.append(TNumberFormat::FormatFixed4(Fixed4::FromMM(EntryValue(entry).ToMM() * ratio),
                                                  TNumberFormat::FileSeparator));
    return scaled;
}

double DesignDensity(const TLabelPrint* owner) {
    return (owner ? owner->FDPI : 300) / 25.4;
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
    // A station with a decimal comma wrote "10,5;8": its entries become
    // "10.5" and "8".
    if (!list.contains(u';'))
        return list.split(u',');
    QStringList entries = list.split(u';');
    // Commas inside semicolon-separated entries are decimal commas, turned into points so the
    // entry parses.
    for (QString& entry : entries)
        entry.replace(u',', u'.');
    return entries;
}

QString TLabelGrid::JoinSizes(const QStringList& entries) {
    return entries.join(ListSeparator());
}

Fixed4 TLabelGrid::SumSizes(const QStringList& entries) {
    Fixed4 sum;
    for (const QString& entry : entries)
        sum += EntryValue(entry);
    return sum;
}

void TLabelGrid::SetRowHeights(const QString& value) {
    const QStringList entries = SplitSizes(value);
    // The text is stored as given, not rejoined. A semicolon list keeps its semicolons in the
    // stored text.
    FRowHeights = value;
    FRowCnt = int32_t(entries.size());
    // An empty text gives a count of 0 and a height of zero.
    SetHeight(SumSizes(entries));
}

void TLabelGrid::SetColumnWidths(const QString& value) {
    const QStringList entries = SplitSizes(value);
    FColumnWidths = value;
    FColumnCnt = int32_t(entries.size());
    SetWidth(SumSizes(entries));
}

void TLabelGrid::SetRowCnt(int32_t value) {
    // The list is re-split, resized and rejoined with commas. It then goes through SetRowHeights,
    // so the count and height follow the new list.
    SetRowHeights(JoinSizes(Resized(SplitSizes(FRowHeights), value, Height())));
}

void TLabelGrid::SetColumnCnt(int32_t value) {
    SetColumnWidths(JoinSizes(Resized(SplitSizes(FColumnWidths), value, Width())));
}

void TLabelGrid::EqualRows() {
    // Only the list changes. The count stays, and the box stays even when rounding makes the
    // entries sum a little short of it.
    FRowHeights = JoinSizes(EqualShares(Height(), FRowCnt));
}

void TLabelGrid::EqualCols() {
    FColumnWidths = JoinSizes(EqualShares(Width(), FColumnCnt));
}

void TLabelGrid::WidthChange() {
    // Called after the width has changed, so the columns are scaled to the new width. The box is
    // not changed again.
    FColumnWidths = JoinSizes(Rescaled(SplitSizes(FColumnWidths), Width()));
}

void TLabelGrid::HeightChange() {
    FRowHeights = JoinSizes(Rescaled(SplitSizes(FRowHeights), Height()));
}

void TLabelGrid::Draw(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double density,
                      const TSheetRotation& sheet) const {
    const QRect box = TItemDrawing::Box(*this, xOff, yOff, density, density);
    TItemDrawing::Guarded(canvas, box, [&] {
        const int left = box.x(), top = box.y(), right = box.x() + box.width(),
                  bottom = box.y() + box.height();
        // The border and inner pen widths are converted at the same density as the coordinates.
        const int outer = TDevice::PenWidth(FLineWidthBorder, density);
        const int inner = TDevice::PenWidth(FLineWidthInner, density);
        // Each rule maps both end points through the sheet separately, so a turned sheet turns the
        // table without a separate path.
        auto rule = [&](int width, int x0, int y0, int x1, int y1) {
            canvas.SetPen(QColor(0, 0, 0), width);
            const QPoint from = sheet.Map(QPoint(x0, y0)), to = sheet.Map(QPoint(x1, y1));
            canvas.MoveTo(from.x(), from.y());
            canvas.LineTo(to.x(), to.y());
        };
        const QStringList rows = SplitSizes(FRowHeights);
        const QStringList cols = SplitSizes(FColumnWidths);

        if (FHasTopLine)
            rule(outer, left, top, right, top);
        int y = top;
        // Only the boundaries between rows get inner rules, so n rows give n − 1 of them.
        for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
            y += TDevice::Length(EntryValue(rows[i]), density);
            rule(inner, left, y, right, y);
        }
        // The bottom rule follows the rows, not the box.
        if (!rows.isEmpty())
            y += TDevice::Length(EntryValue(rows.last()), density);
        if (FHasBottomLine)
            rule(outer, left, y, right, y);

        if (FHasLeftLine)
            rule(outer, left, top, left, bottom);
        int x = left;
        for (qsizetype i = 0; i + 1 < cols.size(); ++i) {
            x += TDevice::Length(EntryValue(cols[i]), density);
            rule(inner, x, top, x, bottom);
        }
        if (!cols.isEmpty())
            x += TDevice::Length(EntryValue(cols.last()), density);
        if (FHasRightLine)
            rule(outer, x, top, x, bottom);
    });
}

void TLabelGrid::DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double, bool) {
    // The design density is used for both axes, and the sheet is left unturned.
    Draw(canvas, xOff, yOff, DesignDensity(FOwner), TSheetRotation());
}

void TLabelGrid::Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double, int Angle) {
    // Every coordinate, pen and the sheet at the horizontal density.
    Draw(canvas, xOff, yOff, dx, TItemDrawing::Sheet(FOwner, Angle, dx, dx));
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
    // The count read here resizes the lists held at that moment. The list read next replaces them,
    // and its entry count becomes the final count.
    SetRowCnt(node->ReadBounded(u"RowCnt", 3, 0, TFileLimits::GridCells));
    SetColumnCnt(node->ReadBounded(u"ColumnCnt", 3, 0, TFileLimits::GridCells));
    // A file without a list falls back to "10,8,8", and the box is resized to that list's sums.
    SetRowHeights(node->ReadString(u"RowHeights", QStringLiteral("10,8,8")));
    SetColumnWidths(node->ReadString(u"ColumnWidths", QStringLiteral("10,8,8")));
    FHasTopLine = node->ReadBool(u"HasTopLine", false);
    FHasLeftLine = node->ReadBool(u"HasLeftLine", false);
    FHasRightLine = node->ReadBool(u"HasRightLine", false);
    FHasBottomLine = node->ReadBool(u"HasBottomLine", false);
}

void TLabelGrid::SetProperty(TItemProperty property, const TPropertyValue& value) {
    switch (property) {
    case TItemProperty::Width:
        TLabelItem::SetProperty(property, value);
        // The base class applies the new width first, so WidthChange scales the columns to it.
        WidthChange();
        break;
    case TItemProperty::Height:
        TLabelItem::SetProperty(property, value);
        HeightChange();
        break;
    case TItemProperty::LineWidthBorder:
        FLineWidthBorder = AsLength(value);
        break;
    case TItemProperty::LineWidthInner:
        FLineWidthInner = AsLength(value);
        break;
    case TItemProperty::RowCnt:
        SetRowCnt(AsInt(value));
        break;
    case TItemProperty::ColumnCnt:
        SetColumnCnt(AsInt(value));
        break;
    case TItemProperty::RowHeights:
        SetRowHeights(AsText(value));
        break;
    case TItemProperty::ColumnWidths:
        SetColumnWidths(AsText(value));
        break;
    case TItemProperty::HasTopLine:
        FHasTopLine = AsBool(value);
        break;
    case TItemProperty::HasLeftLine:
        FHasLeftLine = AsBool(value);
        break;
    case TItemProperty::HasRightLine:
        FHasRightLine = AsBool(value);
        break;
    case TItemProperty::HasBottomLine:
        FHasBottomLine = AsBool(value);
        break;
    case TItemProperty::EqualRows:
        // The supplied value is not read. The property only triggers an equal split of the current
        // height.
        EqualRows();
        break;
    case TItemProperty::EqualCols:
        EqualCols();
        break;
    default:
        TLabelItem::SetProperty(property, value);
        break;
    }
}
