#pragma once

#include "model/LabelItem.h"

#include <QStringList>

struct TSheetRotation;

// A ruled table of rows and columns of given sizes, without cell content.
// The sizes are kept as lists of millimetre texts, and the box follows their
// sums: the counts and the box are always derived from the lists.
class TLabelGrid : public TLabelItem {
public:
    explicit TLabelGrid(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelGrid"); }
    QString NamePrefix() const override { return QStringLiteral("Grid"); }
    void DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double zoom, bool isDrawSelected) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    void SetProperty(TItemProperty property, const TPropertyValue& value) override;
    // After a resize the entries are scaled to the new box, which keeps the
    // size the user gave it.
    void WidthChange() override;
    void HeightChange() override;
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

    // Store the list; the count follows the number of entries and the box
    // height (width) the sum of the entries, the top (left) edge staying.
    void SetRowHeights(const QString& value);
    void SetColumnWidths(const QString& value);
    // Drop entries from the end or repeat the last one, then set the list.
    void SetRowCnt(int32_t value);
    void SetColumnCnt(int32_t value);
    // Every entry becomes the box height (width) divided by the count; the
    // box stays.
    void EqualRows();
    void EqualCols();

    // Prints the table on a sheet turned by Angle (0..3 quarter turns).
    void Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle) override;

    int32_t RowCnt() const { return FRowCnt; }
    int32_t ColumnCnt() const { return FColumnCnt; }
    const QString& RowHeights() const { return FRowHeights; }
    const QString& ColumnWidths() const { return FColumnWidths; }

    // The entries of a size list; empty entries stay entries.
    static QStringList SplitSizes(const QString& list);
    static QString JoinSizes(const QStringList& entries);
    // The sum of the entries; an entry that does not parse counts as 0.
    static Fixed4 SumSizes(const QStringList& entries);

    static constexpr Fixed4 DefaultLineWidth = Fixed4::FromCount(5000);

    Fixed4 FLineWidthBorder = DefaultLineWidth;
    Fixed4 FLineWidthInner = Fixed4::FromCount(2000);
    bool FHasBottomLine = true;
    bool FHasTopLine = true;
    bool FHasLeftLine = true;
    bool FHasRightLine = true;

protected:
    TLabelGrid(const TLabelGrid&) = default;

private:
    // Rules the table with every coordinate at density, each end point then
    // mapped by the sheet.
    void Draw(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double density, const TSheetRotation& sheet) const;

    int32_t FColumnCnt = 0;
    QString FRowHeights;
    QString FColumnWidths;
    int32_t FRowCnt = 0;
};
