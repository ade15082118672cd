// The designer as the user feels it: a full repaint of the canvas for a
// label of 200 items (texts, linear and 2D barcodes, shapes) at zoom 1.0 and
// 3.0, drawn anew and from the cache; the repaint while one item is dragged;
// the start to the first painted main window with the sample label; opening
// a label whose data table holds 100,000 rows until the window has painted.
#include "app/KelvoraApp.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "items/LabelLine.h"
#include "items/LabelRect.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/canvas/VecScrollBox.h"
#include "ui/panels/PropertyPanel.h"
#include "ui/panels/VecCurrenceEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <random>

namespace {

template <class T> T* Add(TLabelPrint& label, double l, double t, double w, double h) {
    auto* item = new T(&label);
    item->SetLeft(Fixed4::FromMM(l));
    item->SetTop(Fixed4::FromMM(t));
    item->SetRight(Fixed4::FromMM(l + w));
    item->SetBottom(Fixed4::FromMM(t + h));
    label.AppendItem(std::unique_ptr<TLabelItem>(item));
    return item;
}

// 200 items on a 100 x 150 mm label, 50 of each kind family; kinds picks
// the families (1 texts, 2 linear, 4 QR Codes, 8 shapes).
std::unique_ptr<TLabelPrint> BusyLabel(int kinds = 15) {
    auto label = std::make_unique<TLabelPrint>();
    label->FPaperWidth = label->FWidth = 100_mm;
    label->FPaperHeight = label->FHeight = 150_mm;
    label->FDPI = 300;
    std::mt19937 random(14);
    const auto at = [&](int range) { return double(random() % unsigned(range)); };
    for (int i = 0; i < 50; ++i) {
        const double x1 = at(70), y1 = at(140), x2 = at(60), y2 = at(130), x3 = at(85), y3 = at(135),
                     x4 = at(80), y4 = at(130);
        if (kinds & 1) {
            auto* text = Add<TLabelText>(*label, x1, y1, 28, 5);
            text->FFontName = QStringLiteral("DejaVu Sans");
            text->FAutoWidth = text->FAutoHeight = false;
            text->SetText(QStringLiteral("Item %1 lot B%2").arg(i).arg(1000 + i));
        }
        if (kinds & 2) {
            auto* bar = Add<TLabelBar1D>(*label, x2, y2, 38, 12);
            bar->FFontName = QStringLiteral("DejaVu Sans");
            bar->SetText(QStringLiteral("KV%1").arg(202612130000LL + i));
        }
        if (kinds & 4) {
            auto* qr = Add<TLabelBar2D>(*label, x3, y3, 14, 14);
            qr->SetText(QStringLiteral("https://example.org/p/%1").arg(i));
        }
        if ((kinds & 8) && i % 2)
            Add<TLabelRect>(*label, x4, y4, 18, 10);
        else if (kinds & 8)
            Add<TLabelLine>(*label, x4, y4, 18, 0);
    }
    label->UpdateTextValue();
    label->SelectNo();
    return label;
}

struct TCanvasFixture {
    TKelvoraApp App;
    std::unique_ptr<TLabelPrint> Label;
    TVecScrollBox Box;
    TLabelDesign* Design = new TLabelDesign;

    explicit TCanvasFixture(double zoom, int kinds = 15) : Label(BusyLabel(kinds)) {
        Box.resize(1400, 900);
        Box.setWidget(Design);
        Design->SetScrollBox(&Box);
        Design->SetLabelPrint(Label.get());
        Design->SetZoom(zoom);
        Design->UpdateSize();
        Box.show();
        (void)QTest::qWaitForWindowExposed(&Box);
        Design->IsSizing = false;
        Design->repaint();
    }
    ~TCanvasFixture() { Design->SetLabelPrint(nullptr); }
};

// The document changed: every item is drawn again over the visible area.
void BM_CanvasRepaintDrawn(benchmark::State& state) {
    TCanvasFixture f(state.range(0) / 10.0);
    for (auto _ : state) {
        f.Design->DocumentChanged();
        f.Design->repaint();
    }
    state.SetLabel("200 items, zoom " + std::to_string(state.range(0) / 10.0).substr(0, 3));
}
BENCHMARK(BM_CanvasRepaintDrawn)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// The same for one family of 50 items at a time: where the time goes.
void BM_CanvasRepaintKind(benchmark::State& state) {
    TCanvasFixture f(state.range(1) / 10.0, int(state.range(0)));
    for (auto _ : state) {
        f.Design->DocumentChanged();
        f.Design->repaint();
    }
    static const char* const names[] = {"", "texts", "linear", "", "QR Codes", "", "", "", "shapes"};
    state.SetLabel(std::string("50 ") + names[state.range(0)]);
}
BENCHMARK(BM_CanvasRepaintKind)->ArgsProduct({{1, 2, 4, 8}, {10, 30}})->Unit(benchmark::kMillisecond);

// An expose or a scroll within the cached area: the whole canvas repainted
// from the cache.
void BM_CanvasRepaintCached(benchmark::State& state) {
    TCanvasFixture f(state.range(0) / 10.0);
    for (auto _ : state)
        f.Design->repaint();
}
BENCHMARK(BM_CanvasRepaintCached)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// Counts the paint events a widget receives.
struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

// One pointer move of a drag and the repaint.
void BM_CanvasDragMove(benchmark::State& state) {
    TCanvasFixture f(1.0);
    TLabelItem* item = f.Label->Items()[1].get();
    const double p = 300 / 25.4;
    QPoint at(int((item->Left().ToMM() + 5) * p), int((item->Top().ToMM() + 5) * p));
    QTest::mouseMove(f.Design, at);
    QTest::mousePress(f.Design, Qt::LeftButton, {}, at);
    QTest::mouseRelease(f.Design, Qt::LeftButton, {}, at);
    // The press selects the top-most item under the pointer.
    item = f.Label->CurPrintItem;
    const Fixed4 top = item ? item->Top() : Fixed4();
    QTest::mouseMove(f.Design, at);
    QTest::mousePress(f.Design, Qt::LeftButton, {}, at);
    QTest::mouseMove(f.Design, at + QPoint(1, 0));
    QApplication::processEvents();
    TPaintCounter counter;
    f.Design->installEventFilter(&counter);
    int step = 1;
    for (auto _ : state) {
        step = -step;
        at += QPoint(step, 1);
        QTest::mouseMove(f.Design, at);
        // Painted at once, and all of the visible canvas: an upper bound of
        // the region the move asks for.
        f.Design->repaint();
    }
    QTest::mouseRelease(f.Design, Qt::LeftButton, {}, at);
    if (!item || item->Top() == top)
        state.SkipWithError("the item did not move");
    f.Design->removeEventFilter(&counter);
    state.counters["paints_per_move"] = double(counter.Paints) / double(state.iterations());
}
BENCHMARK(BM_CanvasDragMove)->Unit(benchmark::kMillisecond);

// From the application frame (settings, paper list, language, log) to the
// first painted main window with the sample label.
void BM_FirstWindow(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.mpt"));
    QFile::copy(QStringLiteral(KELVORA_SAMPLE), path);
    for (auto _ : state) {
        TKelvoraApp app;
        TFmMainDesign window({path});
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        QApplication::processEvents();
        window.Designer()->repaint();
        state.PauseTiming();
        if (window.FileName.isEmpty())
            state.SkipWithError("the sample did not open");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// A label with 100,000 full data rows, opened until the window has painted.
void BM_OpenLargeLabel(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.mpt"));
    {
        auto label = BusyLabel();
        std::mt19937 random(7);
        for (int row = 0; row < 100000; ++row) {
            label->DataTable.AppendRecord();
            label->DataTable.SetInt(row, TLabelDataTable::ColId, row + 1);
            for (int field = 1; field <= 15; ++field)
                label->DataTable.SetText(
                    row, field, QStringLiteral("F%1-%2-%3").arg(field).arg(row).arg(random() % 100000000));
        }
        label->SaveToFile(path);
    }
    TKelvoraApp app;
    TFmMainDesign window;
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    for (auto _ : state) {
        window.OpenFile(path);
        window.Designer()->repaint();
        if (window.Document()->DataTable.RecordCount() != 100000)
            state.SkipWithError("the label did not open");
    }
}
BENCHMARK(BM_OpenLargeLabel)->Unit(benchmark::kMillisecond)->Iterations(3);

// A property changed in the panel for 200 selected text items: from Enter in
// the field until the canvas has repainted (the undo step included).
void BM_PanelPropertyChange(benchmark::State& state) {
    TKelvoraApp app;
    TFmMainDesign window;
    window.resize(1400, 900);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    TLabelPrint& label = *window.Document();
    label.FPaperWidth = label.FWidth = 100_mm;
    label.FPaperHeight = label.FHeight = 150_mm;
    label.FDPI = 300;
    std::mt19937 random(15);
    for (int i = 0; i < 200; ++i) {
        auto* text = Add<TLabelText>(label, double(random() % 70), double(random() % 140), 28, 5);
        text->FFontName = QStringLiteral("DejaVu Sans");
        text->FAutoWidth = text->FAutoHeight = false;
        text->SetText(QStringLiteral("Item %1 lot B%2").arg(i).arg(1000 + i));
    }
    label.UpdateTextValue();
    label.SelectAll();
    label.CurPrintItem = label.Items().front().get();
    label.SaveCurState();
    window.Designer()->DocumentChanged();
    window.Designer()->UpdateSize();
    window.Designer()->UpdateEditor();
    QApplication::processEvents();
    TPropertyPanel* panel = window.Designer()->Panel(QStringLiteral("TLabelText"));
    // The font height where the text panel has it, else the left edge.
    auto* field = panel ? panel->findChild<TVecCurrenceEdit*>(QStringLiteral("txtFontHeight")) : nullptr;
    const bool fontHeight = field != nullptr;
    if (!field && panel)
        field = panel->findChild<TVecCurrenceEdit*>(QStringLiteral("txtLeft"));
    if (!field) {
        state.SkipWithError("no text panel field");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        field->setText(++step % 2 ? QStringLiteral("3.5") : QStringLiteral("3"));
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        window.Designer()->repaint();
    }
    const TLabelItem& last = *label.Items().back();
    if (!fontHeight && last.Left() != Fixed4::FromMM(step % 2 ? 3.5 : 3))
        state.SkipWithError("the change did not reach every selected item");
    state.SetLabel(fontHeight ? "font height, 200 texts" : "left edge, 200 texts");
    label.IsModified = false;
}
BENCHMARK(BM_PanelPropertyChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("KELVORA_HOME", home.path().toLocal8Bit());
    QApplication application(argc, argv);
    RegisterItemKinds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
