/*
 * Runs the scan-and-print station. Start opens the serial scanner when the set enables it.
 * Keyboard lines and serial chunks are trimmed and passed to HandleScan, which checks the length,
 * adds the scan to FBatch and calls PrintBatch once BatchCnt scans are in. Keyboard failures are
 * thrown to the caller; serial failures go to FReportError, because no caller can catch them.
 */
#include "production/ScanPrint.h"

#include "app/GLang.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "model/LabelScanSet.h"
#include "platform/CodePage.h"
#include "platform/KelvoraError.h"

#include <QFile>
#include <algorithm>

namespace {

// Covers every C0 control character (NUL, tab, CR, LF), the space and DEL.
bool IsBlank(QChar ch) {
    return ch.unicode() <= 0x20 || ch.unicode() == 0x7F;
}

QString Text(QStringView key) {
    return TGLang::Current().Text(u"FmScanWork", key);
}

} // namespace

TScanPrint::TScanPrint(const TLabelScanSet& set, TPrintValue printValue, QObject* parent)
    : QObject(parent), FSet(set), FPrintValue(std::move(printValue)),
      FReportError([](std::exception_ptr error) { TKelvoraApp::HandleException(error); }) {
    connect(&FScanner, &TSerialScanner::Received, this, &TScanPrint::SerialScan);
}

bool TScanPrint::Start() {
    if (FSet.EnableCom == 1) {
        const QStringList speeds = TSerialScanner::Speeds();
        // ComBaud is an index into the Speeds list; an index out of range, such as 99, falls back
        // to the first speed.
        const int speed = FSet.ComBaud >= 0 && FSet.ComBaud < speeds.size() ? speeds[FSet.ComBaud].toInt()
                                                                            : speeds.front().toInt();
        const TGSET* settings = TKelvoraApp::GSet();
        FScanner.SetDevice(settings ? settings->SerialDevice(FSet.ComPort)
                                    : TGSET::DefaultSerialDevice(FSet.ComPort));
        FScanner.SetBaud(speed);
        // Returns before FWorking is set, so no StateChanged is emitted.
        if (!FScanner.Open())
            return false;
    }
    FWorking = true;
    emit StateChanged();
    return true;
}

void TScanPrint::Stop() {
    FScanner.Close();
    FWorking = false;
    emit StateChanged();
}

bool TScanPrint::KeyboardScan(const QString& text) {
    if (!FWorking)
        return false;
    const QString scan = Trimmed(text);
    return !scan.isEmpty() && HandleScan(scan);
}

void TScanPrint::SerialScan(const QByteArray& chunk) {
    // Bytes from the first NUL onward are dropped before decoding.
    const qsizetype nul = chunk.indexOf('\0');
    const QString scan =
        Trimmed(TCodePage::ToUnicode(nul < 0 ? chunk : chunk.left(nul), TCodePage::SystemCodePage()));
    if (scan.isEmpty())
        return;
    try {
        HandleScan(scan);
    } catch (...) {
        FReportError(std::current_exception());
    }
}

bool TScanPrint::HandleScan(const QString& scan) {
    // A Len below 1 turns the check off; with Len 8, a 7-character scan is dropped and never joins
    // the batch.
    if (FSet.Len >= 1 && scan.size() != FSet.Len) {
        emit LogLine(Text(u"msgLengthCheckFail"));
        emit LengthRejected();
        return false;
    }
    FBatch.append(scan);
    emit LogLine(scan);
    // A BatchCnt below 1 counts as 1, so each scan prints at once; with BatchCnt 3, the third scan
    // prints all three in scan order.
    if (FBatch.size() >= std::max(1, FSet.BatchCnt))
        PrintBatch();
    emit StateChanged();
    return true;
}

void TScanPrint::PrintBatch() {
    try {
        while (!FBatch.isEmpty()) {
            const QString value = FSet.Prefix + FBatch.front() + FSet.Suffix;
            FPrintValue(value);
            // Out of the batch as soon as it printed: a failure further on
            // never prints it again.
            FBatch.removeFirst();
            ++FTotal;
            // A failed log write throws after the value has left the batch and been counted, so it
            // is not printed again.
            if (FSet.IsSave == 1 && !FSet.FileName.isEmpty())
                AppendToLog(FSet.FileName, value);
        }
    } catch (...) {
        // Lets the window redraw the shortened batch before the error reaches the caller.
        emit StateChanged();
        throw;
    }
    emit LogLine(Separator());
}

QString TScanPrint::Status() const {
    return QStringLiteral("%1/%2").arg(FBatch.size()).arg(FSet.BatchCnt);
}

bool TScanPrint::ShowsStatus() const {
    return FWorking && FSet.BatchCnt > 1;
}

QString TScanPrint::Trimmed(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only the ends are trimmed; blanks inside the scan stay.
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

void TScanPrint::AppendToLog(const QString& fileName, const QString& value) {
    QFile file(fileName);
    // Append mode creates a missing file, and each call opens the file again.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
        file.write((value + QStringLiteral("\r\n")).toUtf8()) < 0 || !file.flush())
        throw EKelvoraError(fileName + QStringLiteral(": ") + file.errorString(), TErrorKind::File);
}
