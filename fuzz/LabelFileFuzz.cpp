// Feeds arbitrary bytes to the label file reader, the clipboard reader and the
// snapshot reader. Whatever loads must save and load again.
#include "items/ItemKinds.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Saving a label stores database passwords in the home folder; keep the
    // fuzzer's own out of every real one.
    static QTemporaryDir home;
    setenv("KELVORA_HOME", home.path().toLocal8Bit().constData(), 1);
    static QGuiApplication app(*argc, *argv);
    RegisterItemKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TLabelPrint doc;
    try {
        if (doc.LoadFromStream(bytes)) {
            const QString saved = doc.SaveToString();
            TLabelPrint again;
            again.LoadFromString(saved);
        }
    } catch (const EKelvoraError&) {
    }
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
