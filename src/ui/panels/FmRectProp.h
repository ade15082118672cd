#pragma once

#include "ui/panels/PropertyPanel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TLabelRect;

// The rectangle's panel: outline width and dash pattern, the shape, the
// corner size of the rounded rectangle and the fill.
class TFmRectProp : public TPropertyPanel {
    Q_OBJECT
public:
    explicit TFmRectProp(QWidget* parent = nullptr);

    void UpdateShow() override;
    void UpdateState() override;
    void UpdateMsg() override;

private:
    TLabelRect* Shown() const;

    QGroupBox* GroupOther;
    QLabel *LineWidth, *LineStyle, *ShapeLabel, *Radius;
    TVecCurrenceEdit *txtLineWidth, *txtRadius;
    QComboBox *cmbPenStyle, *cmbShape;
    QCheckBox* cbIsFill;
};
