#pragma once

#include "ui/panels/PropertyPanel.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TLabelGrid;
class TVecIntegerEdit;

// The table's panel: line widths, row and column counts with their steps,
// the size lists, the four outer lines and equal rows or columns.
class TFmGridProp : public TPropertyPanel {
    Q_OBJECT
public:
    explicit TFmGridProp(QWidget* parent = nullptr);

    void UpdateShow() override;
    void UpdateState() override;
    void UpdateMsg() override;

private:
    TLabelGrid* Shown() const;
    // The count a field gives: a table keeps at least one row and one column.
    static int32_t Count(const TVecIntegerEdit& field);
    // The shown table's count plus step on every selected table; a step
    // down stops at one.
    void Step(bool rows, int step);

    QGroupBox* GroupOther;
    QLabel *FrameWidth, *LineWidth, *Rows, *Cols, *RowHeights, *ColWidths;
    TVecCurrenceEdit *txtLineWidthBorder, *txtLineWidthInner;
    TVecIntegerEdit *txtRowCnt, *txtColumnCnt;
    QToolButton *btRowInc, *btRowDec, *btColInc, *btColDec;
    QLineEdit *txtRowHeights, *txtColumnWidths;
    QCheckBox *ckHasTop, *ckHasBottom, *ckHasLeft, *ckHasRight;
    QPushButton *btRowEqual, *btColumnEqual;
};
