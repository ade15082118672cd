// The picture and table panels as the user feels them, on a busy selection:
// turning 50 selected pictures (every screen bitmap built anew) and adding or
// removing a column of 200 selected tables, each from the click on the panel
// until the canvas has repainted (the undo step included).
#include "app/KelvoraApp.h"
#include "items/IconLibrary.h"
#include "items/ItemKinds.h"
#include "items/LabelGrid.h"
#include "items/LabelPic.h"
#include "model/LabelPrint.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/panels/PropertyPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>
#include <functional>

namespace {

// A 100 x 150 mm label at 300 dpi in a shown main window, count items of
// kind made by make on a grid, all selected, the first one shown.
struct TBusyWindow {
    TKelvoraApp App;
    TFmMainDesign Window;

    TBusyWindow(const QString& kind, int count, const std::function<void(TLabelItem&, int)>& make) {
        Window.resize(1400, 900);
        Window.show();
        (void)QTest::qWaitForWindowExposed(&Window);
        TLabelPrint& label = *Window.Document();
        label.FPaperWidth = label.FWidth = 100_mm;
        label.FPaperHeight = label.FHeight = 150_mm;
        label.FDPI = 300;
        for (int i = 0; i < count; ++i) {
            auto item = std::unique_ptr<TLabelItem>(kind == QStringLiteral("TLabelPic")
                                                        ? static_cast<TLabelItem*>(new TLabelPic(&label))
                                                        : static_cast<TLabelItem*>(new TLabelGrid(&label)));
            item->OffsetTo(Fixed4::FromMM(i % 5 * 20), Fixed4::FromMM(i / 5 % 15 * 10));
            make(*item, i);
            label.AppendItem(std::move(item));
        }
        label.SelectAll();
        label.CurPrintItem = label.Items().front().get();
        label.SaveCurState();
        Window.Designer()->DocumentChanged();
        Window.Designer()->UpdateSize();
        Window.Designer()->UpdateEditor();
        QApplication::processEvents();
    }
    ~TBusyWindow() { Window.Document()->IsModified = false; }

    // Clicks a button of the shown item's panel and waits for the repaint.
    bool Click(const QString& kind, const char* button) {
        TPropertyPanel* panel = Window.Designer()->Panel(kind);
        auto* control = panel ? panel->findChild<QAbstractButton*>(QString::fromLatin1(button)) : nullptr;
        if (!control)
            return false;
        control->click();
        QApplication::processEvents();
        Window.Designer()->repaint();
        return true;
    }
};

void BM_PanelTurnPictures(benchmark::State& state) {
    const QStringList icons = TIconLibrary::Icons(0);
    TBusyWindow busy(QStringLiteral("TLabelPic"), 50, [&](TLabelItem& item, int i) {
        item.SetWidth(18_mm);
        item.SetHeight(9_mm);
        TIconLibrary::ApplyIcon(static_cast<TLabelPic&>(item), icons[i % icons.size()]);
    });
    for (auto _ : state)
        if (!busy.Click(QStringLiteral("TLabelPic"), "bt3")) {
            state.SkipWithError("no turning button");
            return;
        }
    state.SetLabel("turn right, 50 SVG pictures of 18 x 9 mm at 300 dpi");
}
BENCHMARK(BM_PanelTurnPictures)->Unit(benchmark::kMillisecond);

void BM_PanelTableColumns(benchmark::State& state) {
    TBusyWindow busy(QStringLiteral("TLabelGrid"), 200, [](TLabelItem&, int) {});
    int step = 0;
    for (auto _ : state)
        if (!busy.Click(QStringLiteral("TLabelGrid"), ++step % 2 ? "btColInc" : "btColDec")) {
            state.SkipWithError("no column button");
            return;
        }
    const auto* last = static_cast<const TLabelGrid*>(busy.Window.Document()->Items().back().get());
    if (last->ColumnCnt() != (step % 2 ? 4 : 3))
        state.SkipWithError("the change did not reach every selected table");
    state.SetLabel("one column more or less, 200 tables");
}
BENCHMARK(BM_PanelTableColumns)->Unit(benchmark::kMillisecond);

} // namespace
