// Feeds arbitrary texts to the token evaluation of a label that has
// parameters, serial numbers, a data table and expressions that refer to
// themselves and to each other. Evaluation must end and never crash.
#include "content/LabelExp.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

// Builds the label once, on the first call, and hands the same object to every input.
TLabelPrint& Label() {
    // Allocated with new and never deleted, so the label lives until the process ends and no
    // destructor runs at exit.
    static TLabelPrint* doc = [] {
        auto* d = new TLabelPrint;
        auto para = [d](const char* name, const char* value) {
            auto p = std::make_unique<TLabelPara>();
            p->Name = QString::fromUtf8(name);
            p->Value = QString::fromUtf8(value);
            d->FParas.push_back(std::move(p));
        };
        para("Lot", "A12");
        // P refers to serial number SN1, to the self-referring expression Self and to itself.
        para("P", "[#&SN1&#][#?Self?#][#%P%#]");
        // Q covers the date-pattern and GUID token forms.
        para("Q", "[#@yymmdd@#][#<GUID>#]");
        for (const char* name : {"SN1", "SN2"}) {
            d->FSNs.push_back(std::make_unique<TLabelSN>(QString::fromUtf8(name)));
        }
        // The settings below go to SN2, the last one pushed; SN1 keeps its defaults.
        d->FSNs.back()->Style = 4;
        d->FSNs.back()->CharsUsed = QStringLiteral("XYZ");
        d->FSNs.back()->ValueCur = QStringLiteral("Q"); // not in its alphabet
        auto exp = [d](const char* name, const char* action, const char* arg) {
            auto e = std::make_unique<TLabelExp>();
            e->Name = QString::fromUtf8(name);
            e->CacuAction = QString::fromUtf8(action);
            e->ParaA = QString::fromUtf8(arg);
            d->FExpItems.push_back(std::move(e));
        };
        // Self refers to itself, A and B to each other, and Grow twice to itself, so each
        // expansion of Grow would double its text without a cycle check; Enc reaches a parameter
        // through an expression.
        exp("Self", "JFEncode", "[#?Self?#]x");
        exp("A", "CheckSum_Mod10", "[#?B?#]1");
        exp("B", "JFDecode", "[#?A?#][#?A?#]");
        exp("Grow", "", "[#?Grow?#][#?Grow?#]");
        exp("Enc", "JFEncode", "[#%Lot%#]");
        // One data row with text in column 1 is made current, so field tokens in the input have a
        // record to read.
        const int row = d->DataTable.AppendRecord();
        d->DataTable.SetText(row, 1, QStringLiteral("ABCDEFGH"));
        d->DataTable.SetRecNo(1);
        return d;
    }();
    return *doc;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static, so the folder and the path put in KELVORA_HOME stay valid for the whole run.
    static QTemporaryDir home;
    setenv("KELVORA_HOME", home.path().toLocal8Bit().constData(), 1);
    // Static as well: QGuiApplication keeps a reference to argc, so the object must outlive every
    // input.
    static QGuiApplication app(*argc, *argv);
    RegisterItemKinds();
    Label();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Bytes that are not valid UTF-8 become replacement characters, so any input yields some text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // Each text is evaluated with gs1 off and then on; the result is dropped because only ending
    // without a crash is checked.
    for (bool gs1 : {false, true}) {
        try {
            Label().GetTextValue(text, gs1);
        } catch (const EKelvoraError&) {
            // Unknown fields and illegal serial-number characters are reported, not crashes.
        }
    }
    return 0;
}
