#pragma once

#include "model/DataSources.h"
#include "platform/Fixed4.h"

#include <QDateTime>
#include <QFuture>
#include <QImage>
#include <QString>
#include <cstdint>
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
    // Called once before the first label goes out, with the serial numbers
    // standing where the whole job will leave them, so the caller can write
    // them to the label file: a run that dies part way then skips numbers on
    // the next start but never prints one twice. The values go back to where
    // the job starts when it returns; a throw stops the job unprinted.
    void SetReserve(std::function<void()> reserve);
    // Lets a printer with a thread of its own finish the document after Print
    // returns (the print service answers when it is done and goes on with the
    // next request meanwhile); Finishing then says when and how it ended.
    void SetFinishLater(bool later) { FFinishLater = later; }
    // The document's end after a Print with SetFinishLater: ready with the
    // failure, or empty; a finished result for a printer that ended it at once.
    QFuture<QString> Finishing() const { return FFinishing; }

    // Runs the whole job; failures throw EKelvoraError with the system's message.
    void Print(int CntRepeat, int CntRecord, bool IsUseSystemCopy, int nTriggerCnt,
               const QDateTime& label_date);
    // Labels printed by the last Print (copies by the driver counted).
    int LabelsDone() const { return FLabelsDone; }
    // Labels the last Print was asked for, before the data sources and the
    // serial numbers cut the record count.
    int LabelsAsked() const { return FLabelsAsked; }
    // Sheets of the last Print.
    int PagesDone() const { return FPagesDone; }
    // Why the last Print ended before every asked label came out: empty when
    // it did not, else the system's message (a serial number reached its
    // end, the data ran out).
    const QString& EndedShort() const { return FEndedShort; }

    // The records a job of CntRecord records prints: the data sources loaded
    // and the count cut to what they and the serial numbers can supply.
    // Throws EKelvoraError as the job's preparation does.
    int RecordCount(int CntRecord);

    // Renders sheet idxPage (from 0) of the job Print(CntRepeat, CntRecord)
    // would run, leaving every value, counter and cursor as it found them. A
    // sheet beyond the job's last is refused.
    QImage Preview(int CntRepeat, int CntRecord, int idxPage);

private:
    // Preparation shared by the job and the preview; each throws
    // EKelvoraError with the system's message.
    void CheckSheetLayout() const;
    TRunSources LoadAllData();
    // CntRecord cut to what the stepping sources can supply.
    int LimitRecordCount(const TRunSources& sources, int CntRecord);
    void MoveToFirstRecords(TRunSources& sources);
    // Moves every source that steps per record count records on.
    void StepRecords(TRunSources& sources, int count);
    void CheckValues();
    void CheckRecordNotPrinted(TRunSources& sources);
    // Linear barcodes through the document's test, 2D symbols by encoding them.
    void CheckBarcodes();
    // Marks the current record printed.
    void WriteDataToDB(TRunSources& sources);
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
    // The label loop that the job and the preview share, so that a previewed
    // sheet is the printed sheet. The job walks every sheet through the
    // printer; the preview draws one sheet and writes nothing back.
    struct TLoop {
        bool job = true;
        int CntRepeat = 1;
        int CntRecord = 1;
        bool IsUseSystemCopy = false;
        int nTriggerCnt = 0;
        QDateTime label_date;
        // Labels before the first one drawn, and the sheets drawn.
        int64_t before = 0;
        int firstSheet = 0;
        int lastSheet = 0; // exclusive
        double dx = 0, dy = 0;
    };
    // Sheets of a job of these counts; copies by the driver share a sheet.
    static int PageCount(const TLabelPrint& label, int CntRepeat, int CntRecord, bool IsUseSystemCopy);
    void RunLabels(const TLoop& loop, TPrinterPort& printer, TRunSources& sources, bool& locked);
    void ReserveSerialNumbers(int records);

    TLabelPrint& FLabel;
    std::unique_ptr<TPrinterPort> FPrinter;
    std::function<void(int, int)> FProgress;
    std::function<void()> FReserve;
    bool FFinishLater = false;
    QFuture<QString> FFinishing;
    int FLabelsDone = 0;
    int FLabelsAsked = 0;
    int FPagesDone = 0;
    QString FEndedShort;
};

// The label outline: white inside, a black line one pixel wide.
void PrintLabelRectangle(TLabelPrint& label, TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, int Angle, double dx,
                         double dy);
