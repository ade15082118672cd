#pragma once

#include "platform/Fixed4.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class TCanvas;
class TLabelPrint;
class TPrinterPort;

// Turns one label document into one printer job: labels laid out on sheets
// of rows and columns, records walked and repeated, serial numbers and data
// cursors stepped between records, every item printed at its place.
class TPrintJob {
public:
    explicit TPrintJob(TLabelPrint& label);
    ~TPrintJob();

    // Prints on this printer instead of the one the label names (the
    // command line's --pdf, --png and --printer).
    void UsePrinter(std::unique_ptr<TPrinterPort> printer);
    // Called after every label with the labels done and the labels asked for.
    void SetProgress(std::function<void(int done, int total)> progress);

    // Runs the whole job; failures throw EKelvoraError with the system's message.
    void Print(int CntRepeat, int CntRecord, bool IsUseSystemCopy, int nTriggerCnt,
               const QDateTime& label_date);
    // Labels printed by the last Print (copies by the driver counted).
    int LabelsDone() const { return FLabelsDone; }
    // Sheets of the last Print.
    int PagesDone() const { return FPagesDone; }

    // Renders sheet idxPage (from 0) of the job Print(CntRepeat, CntRecord)
    // would run, leaving every value, counter and cursor as it found them.
    QImage Preview(int CntRepeat, int CntRecord, int idxPage);

private:
    // The data sources a run uses.
    struct TSources {
        bool IsData = false;
        bool IsSqlData = false;
        bool IsTxtData = false;
    };

    // Preparation shared by the job and the preview; each throws
    // EKelvoraError with the system's message.
    void CheckSheetLayout() const;
    TSources LoadAllData();
    // CntRecord cut to what the stepping sources can supply.
    int LimitRecordCount(const TSources& sources, int CntRecord);
    void MoveToFirstRecords(const TSources& sources);
    // Moves every source that steps per record count records on.
    void StepRecords(const TSources& sources, int count);
    void CheckValues();
    void CheckRecordNotPrinted(const TSources& sources);
    // Linear barcodes through the document's test, 2D symbols by encoding them.
    void CheckBarcodes();
    // Marks the current record printed.
    void WriteDataToDB(const TSources& sources);
    // The printer given to UsePrinter, else the label's named or the default
    // one, opened into opened.
    TPrinterPort& SelectPrinter(std::unique_ptr<TPrinterPort>& opened);
    // Texts showing the run counters are evaluated again before a label when
    // a counter moved since their last evaluation: a new copy or a new sheet
    // within a record, or the counters set after preparation.
    struct TCounterTexts {
        bool shown = false;
        int32_t dataIdx = 0, repeatIdx = 0, pageIdx = 0, dataCnt = 0, pageCnt = 0;
    };
    TCounterTexts WatchCounterTexts();
    void NoteEvaluated(TCounterTexts& texts) const;
    void RefreshCounterTexts(TCounterTexts& texts);
    // Draws the labels of the job onto the open document.
    void PrintLabels(TPrinterPort& printer, const TSources& sources, int CntRepeat, int CntRecord,
                     bool IsUseSystemCopy, int nTriggerCnt, const QDateTime& label_date, bool& locked);

    TLabelPrint& FLabel;
    std::unique_ptr<TPrinterPort> FPrinter;
    std::function<void(int, int)> FProgress;
    int FLabelsDone = 0;
    int FPagesDone = 0;
};

// The label outline: white inside, a black line one pixel wide.
void PrintLabelRectangle(TLabelPrint& label, TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, int Angle, double dx,
                         double dy);
