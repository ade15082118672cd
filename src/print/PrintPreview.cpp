#include "print/PrintJob.h"

#include "app/GLang.h"
#include "content/LabelSN.h"
#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "items/LabelRender.h"
#include "model/LabelPrint.h"
#include "model/LabelSql.h"
#include "model/LabelTxtData.h"
#include "platform/KelvoraError.h"
#include "print/PrinterPort.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace {
constexpr double MmPerInch = 25.4;

const TGLang& Lang() {
    return TGLang::Current();
}

// Everything a preview moves while it walks the records up to its sheet,
// put back when it goes out of scope, whatever happened in between.
class TStateGuard {
public:
    explicit TStateGuard(TLabelPrint& label)
        : FLabel(label), FRecNo(label.DataTable.RecNo()), FSqlRecNo(label.LabelSql->RecNo),
          FTxtCurPos(label.LabelTxtData->CurPos), FTxtOldPos(label.LabelTxtData->OldPos),
          FGuid(label.LabelGuid), FCounters{label.gDataCnt,   label.gDataIdx, label.gRepeatCnt,
                                            label.gRepeatIdx, label.gPageCnt, label.gPageIdx} {
        for (const auto& sn : label.FSNs)
            FSNs.emplace_back(sn->ValueCur, sn->CharsUsed);
    }
    ~TStateGuard() {
        FLabel.DataTable.SetRecNo(FRecNo);
        FLabel.LabelSql->RecNo = FSqlRecNo;
        FLabel.LabelTxtData->CurPos = FTxtCurPos;
        FLabel.LabelTxtData->OldPos = FTxtOldPos;
        for (size_t i = 0; i < FSNs.size() && i < FLabel.FSNs.size(); ++i)
            std::tie(FLabel.FSNs[i]->ValueCur, FLabel.FSNs[i]->CharsUsed) = FSNs[i];
        FLabel.gDataCnt = FCounters[0];
        FLabel.gDataIdx = FCounters[1];
        FLabel.gRepeatCnt = FCounters[2];
        FLabel.gRepeatIdx = FCounters[3];
        FLabel.gPageCnt = FCounters[4];
        FLabel.gPageIdx = FCounters[5];
        // The texts show the restored record again; a failure here must not
        // escape a destructor, and the values are what they were before.
        FLabel.LabelGuid = FGuid;
        try {
            FLabel.UpdateTextValue();
        } catch (...) {
        }
        FLabel.LabelGuid = FGuid;
    }
    TStateGuard(const TStateGuard&) = delete;
    TStateGuard& operator=(const TStateGuard&) = delete;

private:
    TLabelPrint& FLabel;
    int FRecNo;
    int32_t FSqlRecNo;
    int32_t FTxtCurPos, FTxtOldPos;
    QString FGuid;
    int32_t FCounters[6];
    // Value and alphabet: stepping writes a fixed style's digits into the alphabet.
    std::vector<std::pair<QString, QString>> FSNs;
};
} // namespace

namespace {
// The preview's one sheet as a printer the label loop can draw on: a silver
// bitmap at the printer's density with a black outline.
class TPreviewSheet final : public TPrinterPort {
public:
    TPreviewSheet(QImage& bit, double dpi)
        : FPainter(&bit), FCanvas(FPainter, TCanvas::TSurface::PreviewBitmap, dpi, dpi), FDpi(dpi) {
        FCanvas.FillRect(bit.rect(), QColor(192, 192, 192));
        FCanvas.SetPen(Qt::black, 1);
        FCanvas.SetClearBrush();
        FCanvas.Rectangle(0, 0, bit.width(), bit.height());
    }
    QString Name() const override { return QString(); }
    void SetPaper(const TPaperSpec&) override {}
    void SetTitle(const QString&) override {}
    void SetCopies(int) override {}
    int Copies() const override { return 1; }
    void BeginDoc() override {}
    void NewPage() override {}
    void EndDoc() override { FPainter.end(); }
    void Abort() override { FPainter.end(); }
    bool Aborted() const override { return false; }
    bool Printing() const override { return FPainter.isActive(); }
    TCanvas& Canvas() override { return FCanvas; }
    double DpiX() const override { return FDpi; }
    double DpiY() const override { return FDpi; }

private:
    QPainter FPainter;
    TCanvas FCanvas;
    double FDpi;
};
} // namespace

QImage TPrintJob::Preview(int CntRepeat, int CntRecord, int idxPage) {
    TLabelPrint& label = FLabel;
    CheckSheetLayout();
    CntRepeat = std::max(CntRepeat, 1);
    CntRecord = std::max(CntRecord, 1);
    idxPage = std::max(idxPage, 0);

    TStateGuard restore(label);
    TRunSources sources = LoadAllData();
    // Every cursor goes back before the texts are evaluated again.
    struct TRestoreSources {
        TRunSources& sources;
        ~TRestoreSources() {
            for (const auto& source : sources.Sources)
                source->RestorePosition();
        }
    } restoreSources{sources};
    CntRecord = LimitRecordCount(sources, CntRecord);
    // Driver copies play no part: the preview shows every copy.
    const int pageCount = PageCount(label, CntRepeat, CntRecord, false);
    if (idxPage >= pageCount)
        throw EKelvoraError(Lang().Text(u"GLang", u"sMsgNoSuchSheet").arg(pageCount));
    MoveToFirstRecords(sources);

    const int64_t perSheet = int64_t(label.FRowCount) * label.FColumnCount;
    const int64_t before = int64_t(idxPage) * perSheet;
    label.gDataCnt = CntRecord;
    label.gRepeatCnt = CntRepeat;
    label.gPageCnt = pageCount;
    label.gPageIdx = idxPage + 1;
    label.gDataIdx = int(std::min<int64_t>(before / CntRepeat + 1, INT32_MAX));
    label.gRepeatIdx = int(before % CntRepeat + 1);

    // Jump to the record this sheet starts with.
    if (label.gDataIdx > 1) {
        bool ended = false;
        label.NextSN_2(ended, label.gDataIdx - 1);
        StepRecords(sources, label.gDataIdx - 1);
    }
    label.NextGUID();
    label.UpdateTextValue();
    CheckBarcodes();

    std::unique_ptr<TPrinterPort> opened;
    const double p = SelectPrinter(opened).DpiX() / MmPerInch;

    const TSheetRotation sheet = TItemDrawing::Sheet(&label, label.FRotateAngle, p, p);
    const bool turned = label.FRotateAngle == 1 || label.FRotateAngle == 3;
    QImage bit(std::max(1, turned ? sheet.H : sheet.W), std::max(1, turned ? sheet.W : sheet.H),
               QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(p * 1000));
    bit.setDotsPerMeterX(dotsPerMeter);
    bit.setDotsPerMeterY(dotsPerMeter);
    label.UpdatePicBitsP(p);

    TPreviewSheet page(bit, p * MmPerInch);
    TLoop loop;
    loop.job = false;
    loop.CntRepeat = CntRepeat;
    loop.CntRecord = CntRecord;
    loop.before = before;
    loop.firstSheet = idxPage;
    loop.lastSheet = idxPage + 1;
    loop.dx = loop.dy = p;
    bool locked = false;
    RunLabels(loop, page, sources, locked);
    page.EndDoc();
    return bit;
}
