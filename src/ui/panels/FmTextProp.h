#pragma once

#include "ui/panels/PropertyPanel.h"

#include <array>

class QComboBox;
class QToolButton;
class TLabelText;

// The text item's panel: font, size, spacing, reading direction, alignment,
// style and the sizing modes, below the position group.
class TFmTextProp : public TPropertyPanel {
    Q_OBJECT
public:
    explicit TFmTextProp(QWidget* parent = nullptr);

    void UpdateShow() override;
    void UpdateState() override;
    void UpdateMsg() override;

private:
    TLabelText* Shown() const;
    // Font sizes and spacings; the field applies numbers only, and a text
    // that still reads as none sets 0.
    void ApplyLengthOrZero(TItemProperty property, const TVecCurrenceEdit& field);
    // The font name is the shown item's own: other selected texts keep theirs.
    void ApplyFontName();
    // A style button asks for the style the shown item lacks.
    void Toggle(TItemProperty property, bool shownHas);
    // Every control that changes the item, for the lock.
    QList<QWidget*> EditControls() const;

    QGroupBox* GroupFont;
    QLabel *FontSize, *FontHeight, *FontWidth, *FontGap, *LineGap;
    QLabel *Orientation, *AlignH, *AlignV, *FontStyle;
    QComboBox *txtFontName, *ckFontSize;
    TVecCurrenceEdit *txtFontHeight, *txtFontWidth, *txtCharSpace, *txtLineSpace;
    QCheckBox *ckWordWrap, *cbAutoWidth, *cbAutoHeight, *cbAutoSmall;
    std::array<QToolButton*, 4> btFontD;
    std::array<QToolButton*, 3> btHAlign, btVAlign;
    QToolButton *btBold, *btItalic, *btUnderLine;
};
