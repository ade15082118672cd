#pragma once

#include "ui/panels/PropertyPanel.h"

#include <array>

class QComboBox;
class QToolButton;
class TLabelBar1D;

// The linear barcode's panel: symbology, rotation, print optimisation, the
// module width it gives, and the font of the human-readable text.
class TFmBar1DProp : public TPropertyPanel {
    Q_OBJECT
public:
    explicit TFmBar1DProp(QWidget* parent = nullptr);

    void UpdateShow() override;
    void UpdateState() override;
    void UpdateMsg() override;

    // The module width the item prints with at dpi, as the panel shows it
    // ("X: 0.222mm 8.7mil"); empty while the module count is unknown.
    static QString ModuleWidthText(Fixed4 width, int dpi, int modules, bool printBetter);

private:
    TLabelBar1D* Shown() const;
    // Sets the item's module count from its current value.
    static void MeasureModules(TLabelBar1D& bar);
    QList<QWidget*> EditControls() const;

    QGroupBox *GroupBarcode, *GroupText;
    QLabel *Rotate, *FontSize, *FontHeight, *FontWidth, *FontGap, *AlignStyle, *FontStyle;
    QLabel* Label_mil;
    QComboBox *cb1, *cbRotate, *txtFontName, *ckFontSize;
    QCheckBox *ckPrintBetter, *ckShowText;
    TVecCurrenceEdit *txtFontHeight, *txtFontWidth, *txtCharSpace;
    std::array<QToolButton*, 3> btHAlign;
    QToolButton* btBold;
};
