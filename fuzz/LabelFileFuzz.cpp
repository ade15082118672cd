// Feeds arbitrary bytes to the label file reader, the clipboard reader and the
// snapshot reader. Whatever loads must save, and what is saved must load and
// save again to the same text: a value that changes on its way through a file
// is a fault even when nothing crashes.
#include "items/ItemKinds.h"
#include "model/LabelPrint.h"
#include "platform/Clock.h"
#include "platform/KelvoraError.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Saving a label stores database passwords in the home folder; keep the
    // fuzzer's own out of every real one.
    static QTemporaryDir home;
    setenv("KELVORA_HOME", home.path().toLocal8Bit().constData(), 1);
    static QGuiApplication app(*argc, *argv);
    RegisterItemKinds();
    // Date codes are evaluated on loading and their values stored; one fixed
    // moment keeps two loads of the same label comparable.
    TClock::SetSource([] { return QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26, 535)); });
    return 0;
}

namespace {

[[noreturn]] void ReportDrift(const QString& first, const QString& second) {
    qsizetype at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 200);
    std::fprintf(stderr,
                 "The saved label changed on a second round through the file, at %lld.\n"
                 "First save:\n%s\nSecond save:\n%s\n",
                 static_cast<long long>(at), first.mid(from, 400).toUtf8().constData(),
                 second.mid(from, 400).toUtf8().constData());
    std::abort();
}

// save(load(save(load(x)))) == save(load(x)); what the program wrote itself
// must load without an error.
void CheckRoundTrip(TLabelPrint& doc, const QByteArray& bytes) {
    try {
        if (!doc.LoadFromStream(bytes))
            return;
    } catch (const EKelvoraError&) {
        return;
    }
    const QString first = doc.SaveToString();
    TLabelPrint again;
    // The same label, as far as the GUID its evaluation drew is concerned.
    again.LabelGuid = doc.LabelGuid;
    try {
        if (!again.LoadFromString(first))
            ReportDrift(first, QString());
    } catch (const EKelvoraError& e) {
        std::fprintf(stderr, "A saved label does not load: %s\n", e.Message().toUtf8().constData());
        std::abort();
    }
    const QString second = again.SaveToString();
    if (second != first)
        ReportDrift(first, second);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TLabelPrint doc;
    CheckRoundTrip(doc, bytes);
    try {
        doc.LoadItemsFromStream(bytes);
    } catch (const EKelvoraError&) {
    }
    try {
        doc.LoadPosFromStream(bytes);
        doc.UnDo();
        doc.ReDo();
    } catch (const EKelvoraError&) {
    }
    return 0;
}
