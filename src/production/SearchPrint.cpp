#include "production/SearchPrint.h"

#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "app/PrintLock.h"
#include "model/LabelFileLock.h"
#include "model/LabelPrint.h"
#include "model/LabelSearchSet.h"
#include "model/LabelSql.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/SerialScanner.h"
#include "print/PrintJob.h"
#include "print/PrinterPort.h"
#include "production/RecordSearch.h"

#include <QFileInfo>
#include <optional>

namespace {

// Another print run of the same file (the command line, the print service)
// gets this long to finish, as for the designer's own print.
constexpr int LockWaitMs = 5000;

// Blanks and control characters around a code are the scanner's, not the
// code's.
QString TrimCode(QStringView text) {
    const auto cut = [](QChar c) { return c.unicode() <= u' ' || c.isSpace(); };
    qsizetype begin = 0, end = text.size();
    while (begin < end && cut(text[begin]))
        ++begin;
    while (end > begin && cut(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

// A run of the searched source starts at its current record, the one found,
// whatever the label's start position says. The label's own setting is back
// for every save, so the file never keeps the change.
class TStartAtFound {
public:
    explicit TStartAtFound(TLabelPrint& label)
        : FLabel(label), FSql(label.LabelSearchSet->TableIndex == 1),
          FOwn(FSql ? label.LabelSql->BeginPos : label.dataPrintPos1) {
        Set(1);
    }
    ~TStartAtFound() { Set(FOwn); }
    TStartAtFound(const TStartAtFound&) = delete;
    TStartAtFound& operator=(const TStartAtFound&) = delete;

    template <class TSave> void Saving(TSave save) {
        Set(FOwn);
        save();
        Set(1);
    }

private:
    void Set(int32_t position) { (FSql ? FLabel.LabelSql->BeginPos : FLabel.dataPrintPos1) = position; }

    TLabelPrint& FLabel;
    bool FSql;
    int32_t FOwn;
};

} // namespace

TSearchPrint::TSearchPrint(TLabelPrint& label, TPrintPort port, QObject* parent)
    : QObject(parent), FLabel(label), FPort(std::move(port)) {}

TSearchPrint::~TSearchPrint() = default;

bool TSearchPrint::Start() {
    const TLabelSearchSet& set = *FLabel.LabelSearchSet;
    FPortError.clear();
    if (set.EnableCom == 1) {
        if (!FScanner) {
            FScanner = std::make_unique<TSerialScanner>();
            connect(FScanner.get(), &TSerialScanner::Received, this, &TSearchPrint::OnChunk);
        }
        FScanner->Close();
        const TGSET* settings = TKelvoraApp::GSet();
        FScanner->SetDevice(settings ? settings->SerialDevice(set.ComPort)
                                     : TGSET::DefaultSerialDevice(set.ComPort));
        const QStringList speeds = TSerialScanner::Speeds();
        if (set.ComBaud < 0 || set.ComBaud >= speeds.size()) {
            FPortError = QStringLiteral("no speed %1").arg(set.ComBaud);
            return false;
        }
        FScanner->SetBaud(speeds[set.ComBaud].toInt());
        if (!FScanner->Open()) {
            FPortError = FScanner->ErrorString();
            return false;
        }
    }
    FWorking = true;
    return true;
}

void TSearchPrint::Stop() {
    if (FScanner)
        FScanner->Close();
    FWorking = false;
}

QString TSearchPrint::ChunkText(const QByteArray& chunk) {
    const qsizetype nul = chunk.indexOf('\0');
    return TrimCode(TCodePage::ToUnicode(nul < 0 ? chunk : chunk.left(nul), TCodePage::SystemCodePage()));
}

TSearchPrint::TOutcome TSearchPrint::KeyboardScan(const QString& text) {
    return Handle(TrimCode(text));
}

TSearchPrint::TOutcome TSearchPrint::SerialScan(const QByteArray& chunk) {
    return Handle(ChunkText(chunk));
}

TSearchPrint::TOutcome TSearchPrint::Handle(const QString& code) {
    if (code.isEmpty())
        return TOutcome::Ignored;
    emit Scanned(code);
    return Search(code);
}

TSearchPrint::TOutcome TSearchPrint::Search(const QString& key) {
    if (!TRecordSearch::Locate(FLabel, key))
        return TOutcome::NoMatch;
    PrintFound();
    return TOutcome::Printed;
}

void TSearchPrint::OnChunk(const QByteArray& chunk) {
    // A chunk that comes while one is handled (a message box of the window
    // runs the event loop) waits its turn.
    FWaiting.push_back(chunk);
    if (FBusy)
        return;
    FBusy = true;
    while (!FWaiting.empty()) {
        const QByteArray next = FWaiting.takeFirst();
        try {
            if (SerialScan(next) == TOutcome::NoMatch)
                emit SerialNoMatch();
        } catch (...) {
            emit SerialFailed(std::current_exception());
        }
    }
    FBusy = false;
}

void TSearchPrint::PrintFound() {
    FEndedShort.clear();
    // The windows hand their options to the label before the start position
    // is set for this run, and show the record's marks after it.
    if (FPort.Starting)
        FPort.Starting();
    std::exception_ptr failure;
    try {
        PrintLocked();
    } catch (...) {
        failure = std::current_exception();
    }
    if (FPort.Finished)
        FPort.Finished();
    if (failure)
        std::rethrow_exception(failure);
}

void TSearchPrint::PrintLocked() {
    // The same order as the print service: its lock, then the file's.
    const TPrintLock serviceLock;
    std::optional<TLabelFileLock> fileLock;
    if (!FPort.FileName.isEmpty() && QFileInfo(FPort.FileName).isFile()) {
        fileLock.emplace(FPort.FileName);
        fileLock->Acquire(LockWaitMs);
    }
    TPrintJob job(FLabel);
    if (FPort.Printer)
        job.UsePrinter(FPort.Printer());
    std::exception_ptr failure;
    {
        TStartAtFound start(FLabel);
        if (fileLock)
            job.SetReserve([&] { start.Saving([&] { FLabel.SaveToFile(FPort.FileName); }); });
        try {
            job.Print(1, 1, FLabel.FRowCount * FLabel.FColumnCount == 1, 0, TClock::Now());
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Saved also after a failure once the label went out, so that its serial
    // numbers and the record's mark are never used twice.
    if (!failure || job.LabelsDone() > 0)
        SaveLabel();
    if (failure)
        std::rethrow_exception(failure);
    FEndedShort = job.EndedShort();
}

void TSearchPrint::SaveLabel() {
    if (FPort.Save)
        FPort.Save();
    else if (!FPort.FileName.isEmpty())
        FLabel.SaveToFile(FPort.FileName);
}
