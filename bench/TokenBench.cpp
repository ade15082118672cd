// Evaluating the texts of a label, as printing does before every record:
// parameters, serial numbers, data fields with cut forms, date codes, system
// variables and expressions.
#include "content/LabelExp.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"

#include <benchmark/benchmark.h>

namespace {

// RegisterItemKinds runs before TItemFactory::Create uses the kinds. The label gets five
// parameters P0 to P4, one eight-digit serial number, the expression CHK over SN, 1000 data rows
// and 30 items.
std::unique_ptr<TLabelPrint> MakeLabel() {
    RegisterItemKinds();
    auto doc = std::make_unique<TLabelPrint>();
    for (int i = 0; i < 5; ++i) {
        auto para = std::make_unique<TLabelPara>();
        para->Name = QStringLiteral("P%1").arg(i);
        para->Value = QStringLiteral("VALUE-%1-ABCDEFGH").arg(i);
        doc->FParas.push_back(std::move(para));
    }
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN"));
    sn->ValueLast = QStringLiteral("99999999");
    sn->SNLen = 8;
    doc->FSNs.push_back(std::move(sn));
    auto exp = std::make_unique<TLabelExp>();
    exp->Name = QStringLiteral("CHK");
    exp->CacuAction = QStringLiteral("CheckSum_Mod10");
    exp->ParaA = QStringLiteral("0950110153[#&SN&#]");
    doc->FExpItems.push_back(std::move(exp));
    // There are 1000 rows to match the % 1000 cycle in BM_EvaluateLabelPerRecord.
    for (int r = 0; r < 1000; ++r) {
        const int row = doc->DataTable.AppendRecord();
        doc->DataTable.SetText(row, 1, QStringLiteral("ROW%1-FIELD-ONE").arg(r));
        doc->DataTable.SetText(row, 2, QStringLiteral("批次%1").arg(r));
    }
    doc->DataTable.SetRecNo(1);
    const char* texts[] = {"Product [#%P0%#] lot [#%P1,2,6%#]",
                           "[#&SN&#]",
                           "(01)0950110153[#&SN&#][#?CHK?#]",
                           "[#(field1)#] / [#(field2,B,1)#]",
                           "Printed [#@yyyy-mm-dd hh:nn@#] page [#<PageIdx>#]/[#<PageCnt>#]",
                           "Plain text without tokens"};
    // Items with i % 3 == 0 are barcodes, which gives 10 barcodes and 20 texts. Since 3 divides 6,
    // texts[0] and texts[3] land only on barcodes and the other four texts only on text items;
    // each text appears 5 times.
    for (int i = 0; i < 30; ++i) {
        auto item = TItemFactory::Create(i % 3 ? u"TLabelText" : u"TLabelBar1D", doc.get());
        item->SetText(QString::fromUtf8(texts[i % 6]));
        doc->AddItem(std::move(item));
    }
    return doc;
}

// One record: step the serial number, move the cursor, evaluate everything.
void BM_EvaluateLabelPerRecord(benchmark::State& state) {
    // The label is built before the loop, so its setup is not timed.
    const auto doc = MakeLabel();
    int record = 0;
    for (auto _ : state) {
        bool isEnd = false;
        doc->NextSN(isEnd);
        // Record numbers cycle from 1 to 1000; the 1001st iteration goes back to record 1.
        doc->DataTable.SetRecNo(1 + record++ % 1000);
        doc->UpdateTextValue();
    }
    // One item is one record evaluated.
    state.SetItemsProcessed(state.iterations());
}

void BM_GetTextValueParameter(benchmark::State& state) {
    const auto doc = MakeLabel();
    const QString text = QStringLiteral("Product [#%P0%#] lot [#%P1,2,6%#]");
    // Together with BM_GetTextValuePlain, this compares parsing tokens with the path for plain
    // text.
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->GetTextValue(text, false));
}

void BM_GetTextValuePlain(benchmark::State& state) {
    const auto doc = MakeLabel();
    const QString text = QStringLiteral("Plain text without tokens");
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->GetTextValue(text, false));
}

} // namespace

BENCHMARK(BM_EvaluateLabelPerRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetTextValueParameter);
BENCHMARK(BM_GetTextValuePlain);

BENCHMARK_MAIN();
