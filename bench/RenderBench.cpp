// Drawing a typical label onto a 300-dpi bitmap, the way a printer page or
// the preview receives it: two texts, a Code 128, a QR Code, a line, a
// rectangle and a picture on a 60 x 40 mm label. Reports the time per label
// and, from the same runs, how that time divides among the item kinds.
#include "app/KelvoraApp.h"
#include "items/Canvas.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "items/LabelLine.h"
#include "items/LabelPic.h"
#include "items/LabelRect.h"
#include "items/LabelRender.h"
#include "items/LabelText.h"
#include "items/PrintCopies.h"
#include "model/LabelPrint.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

namespace {
constexpr double Dpi = 300;
constexpr double Density = Dpi / 25.4;

template <class T> T* Add(TLabelPrint& label, Fixed4 l, Fixed4 t, Fixed4 r, Fixed4 b) {
    auto* item = new T(&label);
    item->SetLeft(l), item->SetTop(t), item->SetRight(r), item->SetBottom(b);
    label.AppendItem(std::unique_ptr<TLabelItem>(item));
    return item;
}

QString PictureFile(const QTemporaryDir& dir) {
    QImage logo(240, 240, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setBrush(Qt::black);
    painter.drawEllipse(20, 20, 200, 200);
    painter.fillRect(60, 100, 120, 40, Qt::white);
    painter.end();
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    logo.save(file);
    return file;
}

std::unique_ptr<TLabelPrint> TypicalLabel(const QString& pictureFile) {
    auto label = std::make_unique<TLabelPrint>();
    label->FPaperWidth = label->FWidth = 60_mm;
    label->FPaperHeight = label->FHeight = 40_mm;
    label->FDPI = int(Dpi);

    auto* title = Add<TLabelText>(*label, 2_mm, 2_mm, 40_mm, 8_mm);
    title->FFontName = QStringLiteral("DejaVu Sans");
    title->FAutoWidth = title->FAutoHeight = false;
    title->SetText(QStringLiteral("Kelvora Warehouse 7"));
    auto* detail = Add<TLabelText>(*label, 2_mm, 9_mm, 40_mm, 18_mm);
    detail->FFontName = QStringLiteral("DejaVu Sans");
    detail->FFontHeight = Fixed4::FromCount(31630);
    detail->FAutoWidth = detail->FAutoHeight = false;
    detail->FWordWrap = true;
    detail->SetText(QStringLiteral("Lot 2026-12-13 shelf B4\r\nBest before 2027-06"));

    auto* code128 = Add<TLabelBar1D>(*label, 2_mm, 20_mm, 40_mm, 36_mm);
    code128->FFontName = QStringLiteral("DejaVu Sans");
    code128->SetText(QStringLiteral("KV2026121300042"));
    auto* qr = Add<TLabelBar2D>(*label, 43_mm, 2_mm, 58_mm, 17_mm);
    qr->SetText(QStringLiteral("https://example.org/p/KV2026121300042"));

    Add<TLabelLine>(*label, 2_mm, 19_mm, 58_mm, 19_mm);
    Add<TLabelRect>(*label, 1_mm, 1_mm, 59_mm, 39_mm);
    auto* picture = Add<TLabelPic>(*label, 44_mm, 22_mm, 56_mm, 34_mm);
    picture->LoadImageFromFile(pictureFile);
    label->UpdatePicBits();
    label->UpdatePicBitsP(Density);
    return label;
}

void PrintItem(TLabelItem& item, TCanvas& canvas) {
    item.PrintSelf(canvas, Fixed4(), Fixed4(), Density, Density);
}

// The whole label per iteration: clear the page, print every item.
void BM_TypicalLabel300Dpi(benchmark::State& state) {
    QTemporaryDir dir;
    auto label = TypicalLabel(PictureFile(dir));
    QImage page(TDevice::Length(label->FPaperWidth, Density), TDevice::Length(label->FPaperHeight, Density),
                QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        TCanvas canvas(painter, TCanvas::TSurface::PrinterPage, Dpi, Dpi);
        TLabelRender::PrintLabel(*label, canvas, Fixed4(), Fixed4(), Density, Density);
        painter.end();
        benchmark::DoNotOptimize(page.constBits());
    }
    state.counters["labels_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TypicalLabel300Dpi)->Unit(benchmark::kMicrosecond);

// The same label with each item timed on its own: microseconds per label
// spent in each kind, and the page clearing that precedes them.
void BM_TypicalLabelByKind(benchmark::State& state) {
    QTemporaryDir dir;
    auto label = TypicalLabel(PictureFile(dir));
    QImage page(TDevice::Length(label->FPaperWidth, Density), TDevice::Length(label->FPaperHeight, Density),
                QImage::Format_RGB32);
    std::map<QString, double> spent;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        page.fill(Qt::white);
        QPainter painter(&page);
        TCanvas canvas(painter, TCanvas::TSurface::PrinterPage, Dpi, Dpi);
        Clock::time_point now = Clock::now();
        spent[QStringLiteral("Page")] += std::chrono::duration<double, std::micro>(now - start).count();
        for (const auto& item : label->Items()) {
            start = Clock::now();
            PrintItem(*item, canvas);
            now = Clock::now();
            spent[item->KindName()] += std::chrono::duration<double, std::micro>(now - start).count();
        }
        painter.end();
    }
    for (const auto& [kind, micros] : spent)
        state.counters["us_" + kind.toStdString()] = micros / double(state.iterations());
}
BENCHMARK(BM_TypicalLabelByKind)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // A home folder of its own: every printed 2D symbol leaves a copy in the log folder.
    QTemporaryDir home;
    qputenv("KELVORA_HOME", home.path().toLocal8Bit());
    TKelvoraApp app;
    RegisterItemKinds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TPrintCopies::Flush();
    return 0;
}
