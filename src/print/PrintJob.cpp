#include "print/PrintJob.h"

#include "app/GLang.h"
#include "app/KelvoraApp.h"
#include "app/Log.h"
#include "content/LabelSN.h"
#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "items/LabelBar2D.h"
#include "items/LabelRender.h"
#include "items/PrintCopies.h"
#include "model/LabelPrint.h"
#include "platform/Clock.h"
#include "platform/KelvoraError.h"
#include "print/PrinterPort.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {
constexpr double MmPerInch = 25.4;

const TGLang& Lang() {
    static const TGLang builtIn;
    const TGLang* lang = TKelvoraApp::GLang();
    return lang ? *lang : builtIn;
}

[[noreturn]] void Fail(const QString& message) {
    throw EKelvoraError(message);
}

void Log(const QString& text) {
    if (TLog* log = TKelvoraApp::Log())
        log->WriteString(text);
}

// Drivers of these marking printers take the sheet turned: they are told the
// paper landscape.
bool IsLandscapeDevice(const QString& name) {
    return name == u"KESTREL TG.K" || name == u"RW5830" || name == u"Lumo Printer" || name == u"TZ4400";
}

int TenthMm(Fixed4 length) {
    return int(RoundHalfEven(length.ToMM() * 10));
}

TPaperSpec PaperFor(const TLabelPrint& label, const QString& deviceName) {
    TPaperSpec paper;
    const int width = TenthMm(label.FPaperWidth), height = TenthMm(label.FPaperHeight);
    if (label.FRotateAngle == 1 || label.FRotateAngle == 3) {
        paper = {height, width, 1};
    } else if (IsLandscapeDevice(deviceName)) {
        paper = {height, width, 2};
    } else {
        paper = {width, height, 1};
    }
    return paper;
}

int64_t CeilDiv(int64_t a, int64_t b) {
    return (a + b - 1) / b;
}

// The SQL source and the text-file source join the run here once they can be
// loaded. Until then a label uses neither: they supply no records, never
// step and have nothing to write back.
bool LoadSqlSource(TLabelPrint&) {
    return false;
}
bool LoadTxtSource(TLabelPrint&) {
    return false;
}
// The records a stepping source can still supply; nothing when it stays on
// its record.
std::optional<int64_t> SqlRecordLimit(TLabelPrint&) {
    return std::nullopt;
}
std::optional<int64_t> TxtRecordLimit(TLabelPrint&) {
    return std::nullopt;
}
void SqlMoveToFirst(TLabelPrint&) {}
void TxtMoveToFirst(TLabelPrint&) {}
void SqlAdvance(TLabelPrint&, int) {}
void TxtAdvance(TLabelPrint&, int) {}
void SqlCollectWriteParas(TLabelPrint&) {}
void SqlWriteBack(TLabelPrint&) {}

// Print records: the table they go to and one record per printed label.
bool UsesPrintRecords(const TLabelPrint& label) {
    return !label.FSaveTableName.isEmpty() && !label.FSaveItems.empty();
}
void EnsurePrintRecordTable(TLabelPrint&) {}
void WritePrintRecord(TLabelPrint&, int /*nTriggerCnt*/, const QDateTime& /*label_date*/) {}

// The data table's records a run walks: the whole table (no view filter yet).
int DataViewCount(const TLabelPrint& label) {
    return label.DataTable.RecordCount();
}
} // namespace

TPrintJob::TPrintJob(TLabelPrint& label) : FLabel(label) {}

TPrintJob::~TPrintJob() = default;

void TPrintJob::UsePrinter(std::unique_ptr<TPrinterPort> printer) {
    FPrinter = std::move(printer);
}

void TPrintJob::SetProgress(std::function<void(int done, int total)> progress) {
    FProgress = std::move(progress);
}

void TPrintJob::CheckSheetLayout() const {
    // The label dialog can store a sheet without labels; there is no sheet
    // count to compute for it.
    if (FLabel.FRowCount <= 0 || FLabel.FColumnCount <= 0)
        Fail(Lang().Text(u"GLang", u"sMsgNoLabelOnSheet", QStringLiteral("标签的行数和列数必须大于0")));
}

TPrintJob::TSources TPrintJob::LoadAllData() {
    TSources sources;
    sources.IsData = FLabel.IsUseData();
    sources.IsSqlData = FLabel.IsUseSqlData() && LoadSqlSource(FLabel);
    sources.IsTxtData = FLabel.IsUseTxtData() && LoadTxtSource(FLabel);
    if (sources.IsData && DataViewCount(FLabel) == 0)
        Fail(Lang().sMsgNoData);
    return sources;
}

int TPrintJob::LimitRecordCount(const TSources& sources, int CntRecord) {
    int64_t count = 0;
    bool bHasActiveData = false;
    auto lower = [&](int64_t n) {
        bHasActiveData = true;
        if (count == 0 || count > n)
            count = n;
    };
    if (sources.IsSqlData)
        if (const auto n = SqlRecordLimit(FLabel))
            lower(*n);
    if (sources.IsData && FLabel.dataMoveStep1 == 1)
        lower(DataViewCount(FLabel));
    if (sources.IsTxtData)
        if (const auto n = TxtRecordLimit(FLabel))
            lower(*n);
    if (FLabel.IsUseSNAny()) {
        // A serial number past its end would print one more label with a
        // value beyond its range before the run noticed.
        for (const auto& sn : FLabel.FSNs)
            if (FLabel.IsUseSN(sn->Name) && sn->IsEnd())
                Fail(Lang().sMsgSnEnd);
        const int64_t left = FLabel.SNGetLeftMin();
        if (left <= 0)
            Fail(Lang().sMsgSnEnd);
        lower(left);
    }
    if (bHasActiveData && count > 0 && count < CntRecord)
        return int(count);
    return CntRecord;
}

void TPrintJob::MoveToFirstRecords(const TSources& sources) {
    if (sources.IsData && FLabel.dataPrintPos1 == 0)
        FLabel.DataTable.SetRecNo(1);
    if (sources.IsSqlData)
        SqlMoveToFirst(FLabel);
    if (sources.IsTxtData)
        TxtMoveToFirst(FLabel);
}

void TPrintJob::StepRecords(const TSources& sources, int count) {
    if (count <= 0)
        return;
    if (sources.IsData && FLabel.dataMoveStep1 == 1) {
        // Past the last record the cursor stays on it.
        const int64_t next = int64_t(FLabel.DataTable.RecNo()) + count;
        FLabel.DataTable.SetRecNo(int(std::min<int64_t>(next, DataViewCount(FLabel))));
    }
    if (sources.IsSqlData)
        SqlAdvance(FLabel, count);
    if (sources.IsTxtData)
        TxtAdvance(FLabel, count);
}

void TPrintJob::CheckValues() {
    QString sErr;
    if (!FLabel.CheckValues(sErr))
        Fail(sErr);
}

void TPrintJob::CheckRecordNotPrinted(const TSources& sources) {
    if (!sources.IsData || FLabel.dataPrintOnce1 != 1)
        return;
    const int row = FLabel.DataTable.RecNo() - 1;
    if (FLabel.DataTable.IntValue(row, TLabelDataTable::ColPrintCnt) > 0)
        Fail(Lang().sMsgRecPrinted);
}

void TPrintJob::CheckBarcodes() {
    if (!FLabel.CheckBarcodeErr())
        Fail(Lang().sMsgBarcodeContentError);
    // A 2D item draws its encoder's complaint in place of a symbol; a job must
    // not print that, so every symbol is encoded here first.
    for (const auto& item : FLabel.Items()) {
        auto* bar = dynamic_cast<TLabelBar2D*>(item.get());
        if (!bar)
            continue;
        QString error;
        try {
            bar->ConfigureView(bar->FRotation);
            error = bar->ObjBarcode->GetErrorText();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (!error.isEmpty())
            Fail(QStringLiteral("%1 (%2): %3").arg(Lang().sMsgBarcodeContentError, bar->Name(), error));
    }
}

void TPrintJob::WriteDataToDB(const TSources& sources) {
    if (sources.IsData) {
        TLabelDataTable& table = FLabel.DataTable;
        const int row = table.RecNo() - 1;
        if (row >= 0 && row < table.RecordCount()) {
            table.SetInt(row, TLabelDataTable::ColPrintCnt,
                         table.IntValue(row, TLabelDataTable::ColPrintCnt) + 1);
            table.SetText(row, TLabelDataTable::ColPrintTime,
                          TClock::Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        }
    }
    if (sources.IsSqlData)
        SqlWriteBack(FLabel);
}

TPrintJob::TCounterTexts TPrintJob::WatchCounterTexts() {
    TCounterTexts texts;
    texts.shown =
        FLabel.AnyContentText([](const QString& text) { return TLabelContent::IsUseSysVarChar(text); });
    NoteEvaluated(texts);
    return texts;
}

void TPrintJob::NoteEvaluated(TCounterTexts& texts) const {
    texts.dataIdx = FLabel.gDataIdx;
    texts.repeatIdx = FLabel.gRepeatIdx;
    texts.pageIdx = FLabel.gPageIdx;
    texts.dataCnt = FLabel.gDataCnt;
    texts.pageCnt = FLabel.gPageCnt;
}

void TPrintJob::RefreshCounterTexts(TCounterTexts& texts) {
    if (!texts.shown)
        return;
    if (texts.dataIdx == FLabel.gDataIdx && texts.repeatIdx == FLabel.gRepeatIdx &&
        texts.pageIdx == FLabel.gPageIdx && texts.dataCnt == FLabel.gDataCnt &&
        texts.pageCnt == FLabel.gPageCnt)
        return;
    FLabel.UpdateTextValue();
    NoteEvaluated(texts);
}

TPrinterPort& TPrintJob::SelectPrinter(std::unique_ptr<TPrinterPort>& opened) {
    if (FPrinter)
        return *FPrinter;
    QString name = TPrinters::DefaultName();
    if (!FLabel.FIsDefPrinter && !FLabel.FPrinterName.isEmpty())
        name = FLabel.FPrinterName;
    opened = TPrinters::Open(name);
    if (!opened)
        Fail(Lang().sMsgPrinterNotExist);
    return *opened;
}

void TPrintJob::Print(int CntRepeat, int CntRecord, bool IsUseSystemCopy, int nTriggerCnt,
                      const QDateTime& label_date) {
    FLabelsDone = 0;
    FPagesDone = 0;
    CheckSheetLayout();
    CntRepeat = std::max(CntRepeat, 1);
    CntRecord = std::max(CntRecord, 1);

    // Preparation: every check runs before the printer document opens.
    if (UsesPrintRecords(FLabel))
        EnsurePrintRecordTable(FLabel);
    const TSources sources = LoadAllData();
    CntRecord = LimitRecordCount(sources, CntRecord);
    MoveToFirstRecords(sources);
    FLabel.NextGUID();
    FLabel.UpdateTextValue();
    CheckValues();
    CheckRecordNotPrinted(sources);
    CheckBarcodes();
    if (sources.IsSqlData)
        SqlCollectWriteParas(FLabel);

    const int64_t perSheet = int64_t(FLabel.FRowCount) * FLabel.FColumnCount;
    const int64_t sheets =
        IsUseSystemCopy ? CeilDiv(CntRecord, perSheet) : CeilDiv(int64_t(CntRecord) * CntRepeat, perSheet);
    FLabel.gDataCnt = CntRecord;
    FLabel.gDataIdx = 1;
    FLabel.gRepeatCnt = CntRepeat;
    FLabel.gRepeatIdx = 1;
    FLabel.gPageCnt = int(std::min<int64_t>(sheets, std::numeric_limits<int32_t>::max()));
    FLabel.gPageIdx = 1;

    // Printer and paper.
    std::unique_ptr<TPrinterPort> opened;
    TPrinterPort& printer = SelectPrinter(opened);
    printer.SetPaper(PaperFor(FLabel, printer.Name()));
    printer.SetTitle(QStringLiteral("Task_") + TClock::Now().toString(QStringLiteral("yyMMddhhmmsszzz")));
    printer.SetCopies(IsUseSystemCopy ? CntRepeat : 1);
    FLabel.UpdatePicBitsP(printer.DpiX() / MmPerInch);
    printer.BeginDoc();

    bool locked = false;
    try {
        PrintLabels(printer, sources, CntRepeat, CntRecord, IsUseSystemCopy, nTriggerCnt, label_date, locked);
    } catch (...) {
        if (locked)
            Log(QStringLiteral("UnLock LockCnt:%1").arg(printer.Unlock()));
        // Nothing composed yet: drop the document. Otherwise the sheets
        // composed so far still print.
        if (FLabelsDone == 0) {
            if (!printer.Aborted())
                printer.Abort();
        } else if (!printer.Aborted()) {
            printer.EndDoc();
        }
        TPrintCopies::Flush();
        throw;
    }
    if (!printer.Aborted())
        printer.EndDoc();
    // The copies of the printed symbols are on disk when the job returns.
    TPrintCopies::Flush();
}

void TPrintJob::PrintLabels(TPrinterPort& printer, const TSources& sources, int CntRepeat, int CntRecord,
                            bool IsUseSystemCopy, int nTriggerCnt, const QDateTime& label_date,
                            bool& locked) {
    TLabelPrint& label = FLabel;
    const double dx = printer.DpiX() / MmPerInch, dy = printer.DpiY() / MmPerInch;
    const int64_t total = int64_t(CntRepeat) * CntRecord;
    const int progressTotal = int(std::min<int64_t>(total, std::numeric_limits<int>::max()));
    const bool printRecords = UsesPrintRecords(label);
    TCounterTexts counterTexts = WatchCounterTexts();
    // The preparation evaluated the texts before the counters were set.
    counterTexts.dataCnt = -1;
    int64_t done = 0;
    bool ended = false;
    for (int sheet = 0; sheet < label.gPageCnt && !ended; ++sheet) {
        FPagesDone = sheet + 1;
        for (int r = 0; r < label.FRowCount && !ended; ++r) {
            for (int c = 0; c < label.FColumnCount && !ended; ++c) {
                const Fixed4 xOff = (label.FColumnMargin + label.FWidth) * c + label.FLeft;
                const Fixed4 yOff = (label.FRowMargin + label.FHeight) * r + label.FTop;
                RefreshCounterTexts(counterTexts);
                CheckValues();
                if (printRecords)
                    WritePrintRecord(label, nTriggerCnt, label_date);

                // A new page may come with a new canvas.
                TCanvas& canvas = printer.Canvas();
                printer.Lock();
                locked = true;
                Log(QStringLiteral("Lock LockCnt:%1").arg(printer.LockCount()));
                if (label.FIsPrintRect)
                    PrintLabelRectangle(label, canvas, xOff, yOff, label.FRotateAngle, dx, dy);
                TLabelRender::PrintLabel(label, canvas, xOff, yOff, dx, dy);
                locked = false;
                Log(QStringLiteral("UnLock LockCnt:%1").arg(printer.Unlock()));

                done += IsUseSystemCopy ? std::max(printer.Copies(), 1) : 1;
                FLabelsDone = int(std::min<int64_t>(done, std::numeric_limits<int>::max()));
                label.gRepeatIdx += 1;
                if (done % CntRepeat == 0) {
                    // The record is complete: on to the next one.
                    label.gDataIdx += 1;
                    label.gRepeatIdx = 1;
                    WriteDataToDB(sources);
                    bool isEnd = false;
                    label.NextSN_2(isEnd, 1);
                    StepRecords(sources, 1);
                    label.NextGUID();
                    label.UpdateTextValue();
                    NoteEvaluated(counterTexts);
                    ended = isEnd;
                    if (done < total && !isEnd) {
                        CheckRecordNotPrinted(sources);
                        CheckBarcodes();
                    }
                }
                if (FProgress)
                    FProgress(FLabelsDone, progressTotal);
                if (done >= total)
                    ended = true;
            }
        }
        if (ended)
            break;
        label.gPageIdx += 1;
        if (sheet < label.gPageCnt - 1)
            printer.NewPage();
    }
}

void PrintLabelRectangle(TLabelPrint& label, TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, int Angle, double dx,
                         double dy) {
    const TSheetRotation sheet = TItemDrawing::Sheet(&label, Angle, dx, dy);
    const QRect box =
        sheet.MapRect(TDevice::Coord(xOff, Fixed4(), dx), TDevice::Coord(yOff, Fixed4(), dy),
                      TDevice::Coord(xOff, label.FWidth, dx), TDevice::Coord(yOff, label.FHeight, dy));
    canvas.SetPen(Qt::black, 1);
    canvas.SetBrush(Qt::white);
    canvas.Rectangle(box.x(), box.y(), box.x() + box.width(), box.y() + box.height());
}
