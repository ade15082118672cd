#pragma once

// moc cannot read the standard library's concepts that lengths bring; it
// needs none of them.
#ifndef Q_MOC_RUN
#include "app/PaperItem.h"
#include "app/SheetTemplates.h"
#endif

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TLabelPrint;
class TPaperPreview;
class TVecCurrenceEdit;
class TVecIntegerEdit;

// The label properties: printer and resolution, sheet and label size,
// margins, rows and columns, gaps, the sheet's rotation and the label-wide
// switches, with the user's own paper library and the presets. The dialog
// edits its fields only; OK writes every one back into the label as one
// undo step, Cancel leaves the label as it was.
class TFmPaperProperty : public QDialog {
    Q_OBJECT
public:
    explicit TFmPaperProperty(QWidget* parent = nullptr);

    // Fills the fields from the label; OK writes into it.
    void SetLabel(TLabelPrint* aLabel);
    void accept() override;

    // The paper list as offered: the user's papers, then the built-in rows
    // of the printer chosen.
    const std::vector<TPaperItem>& Papers() const { return FPapers; }
    int UserPaperCount() const;
    // Choosing an entry of the paper list fills the fields from it.
    void ChoosePaper(int index);
    // Choosing a printer: the list follows a change to or from the marking
    // printer, the resolution follows every change.
    void ChoosePrinter(int index);
    // The chosen printer's resolution into the DPI field.
    void SyncDPI();
    // Keeps the fields as a user paper of that name, replacing any of the
    // same name, and saves the list. The add button asks for the name.
    void AddUserPaper(const QString& name);
    // Removes the chosen entry when it is a user paper, and saves the list.
    void DeleteUserPaper();
    // The sheet templates the filter leaves, and choosing one.
    const std::vector<const TSheetTemplate*>& ShownTemplates() const { return FShownTemplates; }
    void ChooseTemplate(int index);
    // The fields as a paper; lengths that are not numbers count 0.
    TPaperItem FieldsAsPaper() const;

private:
    void CreateControls();
    void UpdateMsg();
    void BuildPaperList(int index);
    void ShowPaper(const TPaperItem& paper);
    void UpdatePreview();
    void FilterTemplates();
    QString ChosenPrinter() const;

    TLabelPrint* FLabel = nullptr;
    std::vector<TPaperItem> FPapers;
    bool FMarking = false;
    std::vector<const TSheetTemplate*> FShownTemplates;

    QTabWidget* PageControl;
    QWidget *TabSheet_Paper, *TabSheet_Other;
    QGroupBox *Group_Printer, *Group_Paper, *Group_Layout, *GroupPreview, *Group_Orientation, *Group_Other;
    QLabel *Label_Printer, *Label_DPI, *Label_Papers, *Label_Templates;
    QLabel *Label_PaperWidth, *Label_PaperHeight, *Label_LabelWidth, *Label_LabelHeight, *Label_Left,
        *Label_Top;
    QLabel *Label_ColumnCount, *Label_RowCount, *Label_ColumnMargin, *Label_RowMargin;
    QLabel *Label_PaperSize, *Label_LabelSize, *Edit_PaperSize, *Edit_LabelSize;
    QList<QLabel*> FUnits;
    QComboBox *ComboPrinter, *ComboPaper, *ComboTemplate;
    QLineEdit* Edit_TemplateFilter;
    TVecIntegerEdit *Edit_DPI, *Edit_ColumnCount, *Edit_RowCount;
    TVecCurrenceEdit *Edit_PaperWidth, *Edit_PaperHeight, *Edit_Width, *Edit_Height, *Edit_Left, *Edit_Top;
    TVecCurrenceEdit *Edit_ColumnMargin, *Edit_RowMargin;
    QPushButton *btSyncDPI, *Action_PrinterProperty, *ActionAddPaper, *ActionDeletePaper, *ActionOK,
        *ActionCancel;
    QRadioButton* Radio_RotateAngle[4];
    QCheckBox *Check_PrintRect, *Check_IsLock, *Check_AutoWidth, *Check_AutoHeight;
    TPaperPreview* Image1;
};
