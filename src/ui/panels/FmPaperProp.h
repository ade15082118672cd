#pragma once

#include <QScrollArea>
#include <vector>

// moc cannot read the standard library's concepts that lengths bring; it
// needs none of them.
#ifndef Q_MOC_RUN
#include "app/PaperItem.h"
#endif

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TLabelDesign;
class TLabelPrint;
class TVecCurrenceEdit;
class TVecIntegerEdit;

// The label's own panel, shown in the property dock while no item is
// current: the fields of the label properties, each applied to the canvas's
// label when Enter is pressed or the field is left. Its button asks for the
// label properties dialog.
class TFmPaperProp : public QScrollArea {
    Q_OBJECT
public:
    explicit TFmPaperProp(QWidget* parent = nullptr);

    // The canvas whose label the panel shows and changes; the panel follows
    // its selection and changes.
    void SetOwnerDesigner(TLabelDesign* designer);
    TLabelDesign* OwnerDesigner() const { return FDesigner; }

    // Fills the controls from the label.
    void UpdateShow();
    void UpdateMsg();

    // Choosing a printer stores it and takes its resolution at once;
    // choosing a paper applies it to the label.
    void ChoosePrinter(int index);
    void ChoosePaper(int index);

signals:
    // The button: the label properties dialog, then the zoom again.
    void PropertiesRequested();

private:
    TLabelPrint* Label() const;
    // After a change: an undo step, the canvas drawn again; zoom: the canvas
    // keeps its zoom and takes the new size; fit: the label is fitted.
    void Changed(bool zoom, bool fit = false);
    void ApplyLength(TVecCurrenceEdit* edit, Fixed4 TLabelPrint::*field, bool zoom);
    void ApplyCount(TVecIntegerEdit* edit, int32_t TLabelPrint::*field);
    void ApplyDpi();
    void BuildPaperList();

    TLabelDesign* FDesigner = nullptr;
    std::vector<TPaperItem> FPapers;
    bool FMarking = false;
    bool FFilling = false;

    QLabel *Label_Printer, *Label_DPI, *Label_Papers, *Label_PaperWidth, *Label_PaperHeight;
    QLabel *Label_LabelWidth, *Label_LabelHeight, *Label_Left, *Label_Top;
    QLabel *Label_ColumnCount, *Label_RowCount, *Label_ColumnMargin, *Label_RowMargin;
    QComboBox *ComboPrinter, *ComboPaper;
    TVecIntegerEdit *Edit_DPI, *Edit_ColumnCount, *Edit_RowCount;
    TVecCurrenceEdit *Edit_PaperWidth, *Edit_PaperHeight, *Edit_Width, *Edit_Height, *Edit_Left, *Edit_Top;
    TVecCurrenceEdit *Edit_ColumnMargin, *Edit_RowMargin;
    QGroupBox *Group_Orientation, *Group_Other;
    QRadioButton* Radio_RotateAngle[4];
    QCheckBox *Check_PrintRect, *Check_IsLock, *Check_AutoWidth, *Check_AutoHeight;
    QPushButton* ButtonProperty;
};
