#pragma once

// The label the scan tests print: the parameters "Code" and "Lot", "Code"
// shown as a QR code, printing on the PDF printer; and the codes read back
// from what the PDF printer wrote.

#include "../print/PdfPages.h"
#include "../print/PrintTestSupport.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "content/LabelPara.h"
#include "items/ItemKinds.h"
#include "items/LabelBar2D.h"
#include "platform/Clock.h"
#include "print/PrinterPort.h"

#include <QDir>
#include <memory>

namespace TScanTest {

inline std::unique_ptr<TLabelPrint> CodeLabel() {
    RegisterItemKinds();
    auto label = TPrintTest::MakeSheet(40, 40, 1, 1);
    for (const char* name : {"Code", "Lot"}) {
        auto para = std::make_unique<TLabelPara>();
        para->Name = QString::fromLatin1(name);
        label->AddPara(std::move(para));
    }
    auto qr = std::make_unique<TLabelBar2D>(label.get());
    qr->FBarcodeType = 3;
    qr->SetText(QStringLiteral("[#%Code%#]"));
    TPrintTest::PlaceItem(*qr, Fixed4::FromWholeMM(5), Fixed4::FromWholeMM(5), Fixed4::FromWholeMM(30),
                          Fixed4::FromWholeMM(30));
    label->AppendItem(std::move(qr));
    label->FIsDefPrinter = false;
    label->FPrinterName = TKelvoraApp::GSet()->PdfPrinterName;
    return label;
}

// Every print job names its file by the clock: a clock that moves a second
// at each reading keeps the files apart and in order.
inline void TickingClock() {
    auto ticks = std::make_shared<int>(0);
    TClock::SetSource([ticks] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)).addSecs(++*ticks); });
}

// The code on every printed page, job by job.
inline QStringList PrintedCodes() {
    QStringList read;
    const QDir out(TPrinters::OutputFolder());
    for (const QString& pdf : out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
        const QString path = out.filePath(pdf);
        for (int page = 1; page <= int(TPdfPages::Sizes(path).size()); ++page) {
            const auto symbol = TPrintTest::Decode(TPdfPages::Render(path, page, 200));
            read << (symbol ? symbol->Text : QStringLiteral("<unreadable>"));
        }
    }
    return read;
}

} // namespace TScanTest
