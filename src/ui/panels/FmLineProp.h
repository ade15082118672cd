#pragma once

#include "ui/panels/PropertyPanel.h"

class QComboBox;
class QGroupBox;
class QLabel;
class TLabelLine;

// The line's panel: width, dash pattern and the caps at both ends and of
// every dash.
class TFmLineProp : public TPropertyPanel {
    Q_OBJECT
public:
    explicit TFmLineProp(QWidget* parent = nullptr);

    void UpdateShow() override;
    void UpdateState() override;
    void UpdateMsg() override;

private:
    TLabelLine* Shown() const;

    QGroupBox* GroupOther;
    QLabel *Label_LineWidth, *Label_LineStyle, *Label_StartLineCap, *Label_StopLineCap, *Label_DotLineCap;
    TVecCurrenceEdit* txtLineWidth;
    QComboBox *cmbPenStyle, *cmbCapStart, *cmbCapEnd, *cmbCapDash;
};
