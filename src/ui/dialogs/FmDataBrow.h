#pragma once

#include "data/RecordBrowser.h"

#include <QDialog>
#include <vector>

class QDateEdit;
class QPushButton;
class TDataGrid;
class TLabelPrint;

// The label's print records between two days, searched once on opening, and
// their export to a workbook or a text file.
class TFmDataBrow : public QDialog {
    Q_OBJECT
public:
    explicit TFmDataBrow(const TLabelPrint& doc, QWidget* parent = nullptr);

    void Search();
    void Export();
    // Writes the rows shown to fileName and says so; false when it failed
    // (the error was shown).
    bool ExportTo(const QString& fileName);

private:
    void UpdateMsg();
    void ShowRecords();

    const TLabelPrint& FDoc;
    QDateEdit* FedStartDate;
    QDateEdit* FedEndDate;
    TDataGrid* FGrid;
    std::vector<QPushButton*> FActions;
    TRecordSet FRecords;
};
