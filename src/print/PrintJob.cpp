#include "print/PrintJob.h"

#include "app/GLang.h"
#include "app/KelvoraApp.h"
#include "app/Log.h"
#include "content/LabelSN.h"
#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "items/LabelPicture.h"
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
#include <vector>

namespace {
constexpr double MmPerInch = 25.4;

const TGLang& Lang() {
    return TGLang::Current();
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

} // namespace

TPrintJob::TPrintJob(TLabelPrint& label) : FLabel(label) {}

TPrintJob::~TPrintJob() = default;

void TPrintJob::UsePrinter(std::unique_ptr<TPrinterPort> printer) {
    FPrinter = std::move(printer);
}

void TPrintJob::SetProgress(std::function<void(int done, int total)> progress) {
    FProgress = std::move(progress);
}

void TPrintJob::SetReserve(std::function<void()> reserve) {
    FReserve = std::move(reserve);
}

void TPrintJob::CheckSheetLayout() const {
    // The label dialog can store a sheet without labels; there is no sheet
    // count to compute for it.
    if (FLabel.FRowCount <= 0 || FLabel.FColumnCount <= 0)
        Fail(Lang().Text(u"GLang", u"sMsgNoLabelOnSheet"));
}

TRunSources TPrintJob::LoadAllData() {
    return TDataSources::Current().LoadForRun(FLabel);
}

int TPrintJob::LimitRecordCount(const TRunSources& sources, int CntRecord) {
    int64_t count = 0;
    bool bHasActiveData = false;
    auto lower = [&](int64_t n) {
        bHasActiveData = true;
        if (count == 0 || count > n)
            count = n;
    };
    for (const auto& source : sources.Sources)
        if (const auto n = source->RecordLimit())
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

int TPrintJob::RecordCount(int CntRecord) {
    CheckSheetLayout();
    // Counting leaves the label as it was: testing a serial number for its
    // end writes its style's alphabet into it.
    std::vector<QString> alphabets;
    for (const auto& sn : FLabel.FSNs)
        alphabets.push_back(sn->CharsUsed);
    const auto restore = [&] {
        for (size_t i = 0; i < alphabets.size() && i < FLabel.FSNs.size(); ++i)
            FLabel.FSNs[i]->CharsUsed = alphabets[i];
    };
    try {
        const int count = LimitRecordCount(LoadAllData(), std::max(CntRecord, 1));
        restore();
        return count;
    } catch (...) {
        restore();
        throw;
    }
}

void TPrintJob::MoveToFirstRecords(TRunSources& sources) {
    for (const auto& source : sources.Sources)
        source->MoveToFirst();
}

void TPrintJob::StepRecords(TRunSources& sources, int count) {
    if (count <= 0)
        return;
    for (const auto& source : sources.Sources)
        source->Advance(count);
}

void TPrintJob::CheckValues() {
    QString sErr;
    if (!FLabel.CheckValues(sErr))
        Fail(sErr);
}

void TPrintJob::CheckRecordNotPrinted(TRunSources& sources) {
    for (const auto& source : sources.Sources)
        source->CheckRecord();
}

namespace {
// Why a 2D item cannot print its symbol: a module size of 0 or less draws
// nothing, and the encoder's own complaint would print in place of the
// symbol. Empty when it can.
QString SymbolError(TLabelBar2D& bar) {
    const bool sized = bar.FBarcodeType == 0   ? bar.FPDFPixelWidth > 0 && bar.FPDFPixelHeight > 0
                       : bar.FBarcodeType == 1 ? bar.FDMPixelSize > 0
                                               : bar.FQRPixelSize > 0;
    if (!sized)
        return QStringLiteral("the module size must be above 0");
    try {
        bar.ConfigureView(bar.FRotation);
        return bar.ObjBarcode->GetErrorText();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}
} // namespace

void TPrintJob::CheckBarcodes() {
    if (!FLabel.CheckBarcodeErr())
        Fail(Lang().sMsgBarcodeContentError);
    // Every symbol is encoded here first: a value that passes the character
    // check can still have no symbol (an odd digit count in code set C, a
    // text too long for its 2D symbol), and a job must not print a label
    // without its barcode, or with a complaint in its place.
    for (const auto& item : FLabel.Items()) {
        QString error;
        if (auto* bar = dynamic_cast<TLabelBar1D*>(item.get())) {
            try {
                bar->EncodeValue(bar->FRotation);
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
        } else if (auto* bar2D = dynamic_cast<TLabelBar2D*>(item.get())) {
            error = SymbolError(*bar2D);
        } else if (auto* picture = dynamic_cast<TLabelPicture*>(item.get())) {
            // Content that does not open would print as an empty box.
            if (!picture->FIsJustShow && !picture->ContentError().isEmpty())
                Fail(QStringLiteral("%1 (%2)").arg(picture->ContentError(), picture->Name()));
        }
        if (!error.isEmpty())
            Fail(QStringLiteral("%1 (%2): %3").arg(Lang().sMsgBarcodeContentError, item->Name(), error));
    }
}

void TPrintJob::WriteDataToDB(TRunSources& sources) {
    for (const auto& source : sources.Sources)
        source->RecordPrinted();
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
    // The default is asked of the print system only when it is used.
    const QString name = !FLabel.FIsDefPrinter && !FLabel.FPrinterName.isEmpty() ? FLabel.FPrinterName
                                                                                 : TPrinters::DefaultName();
    opened = TPrinters::Open(name);
    if (!opened)
        Fail(Lang().sMsgPrinterNotExist);
    return *opened;
}

int TPrintJob::PageCount(const TLabelPrint& label, int CntRepeat, int CntRecord, bool IsUseSystemCopy) {
    const int64_t perSheet = int64_t(label.FRowCount) * label.FColumnCount;
    const int64_t labels = IsUseSystemCopy ? int64_t(CntRecord) : int64_t(CntRecord) * CntRepeat;
    return int(std::min<int64_t>(CeilDiv(labels, perSheet), std::numeric_limits<int32_t>::max()));
}

void TPrintJob::Print(int CntRepeat, int CntRecord, bool IsUseSystemCopy, int nTriggerCnt,
                      const QDateTime& label_date) {
    FLabelsDone = 0;
    FPagesDone = 0;
    FEndedShort.clear();
    FFinishing = QtFuture::makeReadyFuture(QString());
    CheckSheetLayout();
    CntRepeat = std::max(CntRepeat, 1);
    CntRecord = std::max(CntRecord, 1);
    FLabelsAsked = int(std::min<int64_t>(int64_t(CntRepeat) * CntRecord, std::numeric_limits<int>::max()));

    // Preparation: every check runs before the printer document opens.
    TDataSources& data = TDataSources::Current();
    if (TDataSources::UsesPrintRecords(FLabel))
        data.EnsurePrintRecordTable(FLabel);
    TRunSources sources = LoadAllData();
    // The sources learn of the end of the job whatever way it ends.
    struct TEndRun {
        TRunSources& sources;
        ~TEndRun() {
            for (const auto& source : sources.Sources) {
                try {
                    source->EndRun();
                } catch (...) {
                    // The job's own outcome is what the caller hears.
                }
            }
        }
    } endRun{sources};
    const int asked = CntRecord;
    CntRecord = LimitRecordCount(sources, CntRecord);
    if (CntRecord < asked)
        FEndedShort = FLabel.IsUseSNAny() && FLabel.SNGetLeftMin() <= CntRecord
                          ? Lang().sMsgSnEnd
                          : Lang().Text(u"GLang", u"sMsgFewerRecords");
    MoveToFirstRecords(sources);
    FLabel.NextGUID();
    FLabel.UpdateTextValue();
    CheckValues();
    CheckRecordNotPrinted(sources);
    CheckBarcodes();
    for (const auto& source : sources.Sources)
        source->PrepareRun();

    FLabel.gDataCnt = CntRecord;
    FLabel.gDataIdx = 1;
    FLabel.gRepeatCnt = CntRepeat;
    FLabel.gRepeatIdx = 1;
    FLabel.gPageCnt = PageCount(FLabel, CntRepeat, CntRecord, IsUseSystemCopy);
    FLabel.gPageIdx = 1;

    // Printer and paper.
    std::unique_ptr<TPrinterPort> opened;
    TPrinterPort& printer = SelectPrinter(opened);
    printer.SetPaper(PaperFor(FLabel, printer.Name()));
    printer.SetTitle(QStringLiteral("Task_") + TClock::Now().toString(QStringLiteral("yyMMddhhmmsszzz")));
    printer.SetCopies(IsUseSystemCopy ? CntRepeat : 1);
    FLabel.UpdatePicBitsP(printer.DpiX() / MmPerInch);
    ReserveSerialNumbers(CntRecord);
    printer.BeginDoc();

    TLoop loop;
    loop.CntRepeat = CntRepeat;
    loop.CntRecord = CntRecord;
    loop.IsUseSystemCopy = IsUseSystemCopy;
    loop.nTriggerCnt = nTriggerCnt;
    loop.label_date = label_date;
    loop.lastSheet = FLabel.gPageCnt;
    loop.dx = printer.DpiX() / MmPerInch;
    loop.dy = printer.DpiY() / MmPerInch;
    bool locked = false;
    try {
        RunLabels(loop, printer, sources, locked);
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
    if (!printer.Aborted()) {
        if (FFinishLater)
            FFinishing = printer.EndDocLater();
        else
            printer.EndDoc();
    }
    // The copies of the printed symbols are on disk when the job returns.
    TPrintCopies::Flush();
    if (FLabelsDone < FLabelsAsked && FEndedShort.isEmpty())
        FEndedShort = Lang().sMsgSnEnd;
}

void TPrintJob::ReserveSerialNumbers(int records) {
    if (!FReserve || !FLabel.IsUseSNAny())
        return;
    std::vector<QString> start;
    for (const auto& sn : FLabel.FSNs)
        start.push_back(sn->ValueCur);
    const auto restore = [&] {
        for (size_t i = 0; i < start.size(); ++i)
            FLabel.FSNs[i]->ValueCur = start[i];
    };
    try {
        bool ended = false;
        FLabel.NextSN_2(ended, records);
        FReserve();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TPrintJob::RunLabels(const TLoop& loop, TPrinterPort& printer, TRunSources& sources, bool& locked) {
    TLabelPrint& label = FLabel;
    const int64_t total = int64_t(loop.CntRepeat) * loop.CntRecord;
    const int progressTotal = int(std::min<int64_t>(total, std::numeric_limits<int>::max()));
    const bool printRecords = loop.job && TDataSources::UsesPrintRecords(label);
    TCounterTexts counterTexts = WatchCounterTexts();
    // The preparation evaluated the texts before the counters were set.
    counterTexts.dataCnt = -1;
    int64_t done = loop.before;
    bool ended = done >= total;
    // A record's checks run when its first label is about to be drawn, so a
    // record that would start the next sheet neither stops this one nor
    // leaves an empty page behind.
    bool newRecord = false;
    for (int sheet = loop.firstSheet; sheet < loop.lastSheet && !ended; ++sheet) {
        bool pageStarted = sheet == loop.firstSheet;
        for (int r = 0; r < label.FRowCount && !ended; ++r) {
            for (int c = 0; c < label.FColumnCount && !ended; ++c) {
                const Fixed4 xOff = (label.FColumnMargin + label.FWidth) * c + label.FLeft;
                const Fixed4 yOff = (label.FRowMargin + label.FHeight) * r + label.FTop;
                if (newRecord) {
                    if (loop.job)
                        CheckRecordNotPrinted(sources);
                    CheckBarcodes();
                    newRecord = false;
                }
                RefreshCounterTexts(counterTexts);
                if (loop.job) {
                    CheckValues();
                    if (printRecords)
                        TDataSources::Current().WritePrintRecord(label, loop.nTriggerCnt, loop.label_date);
                }
                // A label refused by its checks or its record must not leave
                // a blank sheet behind: the sheet starts once it passed.
                if (!pageStarted) {
                    printer.NewPage();
                    pageStarted = true;
                }
                if (loop.job)
                    FPagesDone = sheet + 1;

                // A new page may come with a new canvas.
                TCanvas& canvas = printer.Canvas();
                if (loop.job) {
                    printer.Lock();
                    locked = true;
                    Log(QStringLiteral("Lock LockCnt:%1").arg(printer.LockCount()));
                }
                // The preview outlines every label, whatever the label says.
                if (label.FIsPrintRect || !loop.job)
                    PrintLabelRectangle(label, canvas, xOff, yOff, label.FRotateAngle, loop.dx, loop.dy);
                TLabelRender::PrintLabel(label, canvas, xOff, yOff, loop.dx, loop.dy);
                if (loop.job) {
                    locked = false;
                    Log(QStringLiteral("UnLock LockCnt:%1").arg(printer.Unlock()));
                }

                done += loop.IsUseSystemCopy ? std::max(printer.Copies(), 1) : 1;
                if (loop.job)
                    FLabelsDone = int(std::min<int64_t>(done, std::numeric_limits<int>::max()));
                label.gRepeatIdx += 1;
                if (done % loop.CntRepeat == 0) {
                    // The record is complete: on to the next one.
                    label.gDataIdx += 1;
                    label.gRepeatIdx = 1;
                    if (loop.job)
                        WriteDataToDB(sources);
                    bool isEnd = false;
                    label.NextSN_2(isEnd, 1);
                    StepRecords(sources, 1);
                    label.NextGUID();
                    label.UpdateTextValue();
                    NoteEvaluated(counterTexts);
                    ended = isEnd;
                    newRecord = true;
                }
                if (loop.job && FProgress)
                    FProgress(FLabelsDone, progressTotal);
                if (done >= total)
                    ended = true;
            }
        }
        if (!ended)
            label.gPageIdx += 1;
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
