// Feeds arbitrary bytes to the print service's request parser and carries
// out what parses against a small label in a label folder. A request must
// always be answered "OK," or "NG," and never throw; the label must load
// after every request, and a file in the folder that is no label must never
// be written.
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"
#include "production/ServiceRequest.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct TFixture {
    QTemporaryDir Home;
    QString Label;
    QString Junk;
    QByteArray LabelBytes;
    QByteArray JunkBytes;
    TServiceSettings Settings;
};

TFixture* Fixture = nullptr;

QByteArray ReadAll(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

// A small label showing a parameter and a serial number, printing on
// the PDF printer into the home folder.
QString MakeLabel(const QString& folder) {
    TLabelPrint label;
    label.FPaperWidth = label.FWidth = 20_mm;
    label.FPaperHeight = label.FHeight = 10_mm;
    label.FIsDefPrinter = false;
    label.FPrinterName = QStringLiteral("Kelvora PDF");
    auto para = std::make_unique<TLabelPara>();
    para->Name = QStringLiteral("qty");
    para->Value = QStringLiteral("1");
    para->Idx = 1;
    label.AddPara(std::move(para));
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN"));
    sn->Style = 2;
    sn->SNLen = 4;
    sn->ValueLast = QStringLiteral("ZZZZ");
    label.AddSN(std::move(sn));
    auto text = std::make_unique<TLabelText>(&label);
    text->SetText(QStringLiteral("[#%qty%#] [#&SN&#]"));
    text->SetLeft(1_mm);
    text->SetTop(1_mm);
    text->SetRight(19_mm);
    text->SetBottom(9_mm);
    label.AppendItem(std::move(text));
    const QString path = QDir(folder).filePath(QStringLiteral("x.mpt"));
    label.SaveToFile(path);
    return path;
}

// Members that would only make the run slow: huge sheets, many labels.
void KeepCheap(QJsonObject& request) {
    for (const char* member : {"PAPER_WIDTH", "PAPER_HEIGHT", "LABEL_WIDTH", "LABEL_HEIGHT", "PRINTER_NAME"})
        request.remove(QString::fromLatin1(member));
    for (const char* member : {"PRINT_COUNT", "PRINT_REPEAT"}) {
        const QString name = QString::fromLatin1(member);
        if (request.contains(name) && request.value(name).toVariant().toString().trimmed().toInt() > 2)
            request.insert(name, QStringLiteral("2"));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Fixture = new TFixture;
    setenv("KELVORA_HOME", Fixture->Home.path().toLocal8Bit().constData(), 1);
    // Never destroyed: Qt's font and collator caches stay reachable until
    // the leak check at exit, and are not taken for leaks.
    new QGuiApplication(*argc, *argv);
    RegisterItemKinds();
    const QString folder = Fixture->Home.filePath(QStringLiteral("labels"));
    QDir().mkpath(folder);
    Fixture->Label = MakeLabel(folder);
    Fixture->LabelBytes = ReadAll(Fixture->Label);
    Fixture->Junk = QDir(folder).filePath(QStringLiteral("junk.mpt"));
    Fixture->JunkBytes = QByteArrayLiteral("<Other><FPaperWidth>60</FPaperWidth></Other>");
    WriteAll(Fixture->Junk, Fixture->JunkBytes);
    Fixture->Settings.PathItems = {{QStringLiteral("x"), Fixture->Label},
                                   {QStringLiteral("j"), Fixture->Junk}};
    Fixture->Settings.LabelFolders = {folder};
    // Qt keeps a collator and the fonts of the first print for the rest of
    // the run; made here, they are not taken for what one input leaked.
    for (const char* warm : {R"({"FILE_NAME":"x","P_qty":"2"})", R"({"FILE_NAME":"x","SN_SET_SN":"5"})"})
        TServiceRequest::Run(QByteArray(warm), Fixture->Settings, [](const QString&) {});
    WriteAll(Fixture->Label, Fixture->LabelBytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    auto parsed = TServiceRequest::Parse(bytes);
    TServiceReply reply;
    if (auto* answer = std::get_if<TServiceReply>(&parsed)) {
        reply = *answer;
    } else {
        QJsonObject request = std::get<QJsonObject>(parsed);
        KeepCheap(request);
        reply = TServiceRequest::Execute(request, Fixture->Settings, [](const QString&) {});
    }
    const QByteArray wire = reply.Wire();
    if (!wire.startsWith("OK,") && !wire.startsWith("NG,")) {
        std::fprintf(stderr, "Reply without OK or NG: %s\n", wire.constData());
        std::abort();
    }
    TLabelPrint label;
    if (!label.LoadFromFile(Fixture->Label)) {
        std::fprintf(stderr, "The label no longer loads after: %s\n", bytes.constData());
        std::abort();
    }
    if (ReadAll(Fixture->Junk) != Fixture->JunkBytes) {
        std::fprintf(stderr, "A file that is no label was written by: %s\n", bytes.constData());
        std::abort();
    }
    // Every input starts from the same label and an empty output folder.
    WriteAll(Fixture->Label, Fixture->LabelBytes);
    QDir(Fixture->Home.filePath(QStringLiteral("Output"))).removeRecursively();
    return 0;
}
