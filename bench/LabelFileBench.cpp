// Reading and writing the parts of a label file that grow with the data: the
// data table's text form (serialise, deflate, Base64 and back), measured
// against zlib alone on the same serialised table.
//
// Every case reports peak_MiB, the process's peak resident memory during the
// case, base_MiB, the resident memory when it started, and extra_MiB, the
// difference. Freed memory is handed back and the peak reset between cases
// (malloc_trim, /proc/self/clear_refs), so the figures of one case do not
// depend much on the cases before it; for exact figures run one case per
// process with --benchmark_filter.
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelDataTable.h"
#include "model/LabelPrint.h"

#include "platform/XmlDocument.h"
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <random>
#include <sys/resource.h>
#include <zlib.h>

namespace {

constexpr int BenchRows = 100000;

double MaxRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Starts the peak-memory measurement of one case.
void ResetPeakMemory(benchmark::State& state) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    state.counters["base_MiB"] = MaxRssMiB();
}

void ReportPeakMemory(benchmark::State& state) {
    const double peak = MaxRssMiB();
    state.counters["peak_MiB"] = peak;
    state.counters["extra_MiB"] = peak - state.counters["base_MiB"];
}

// Rows as an import leaves them: an id, ten to twenty filled fields of 8 to 30
// characters (serial numbers, product names, lot digits, Chinese addresses),
// and a print count and time on about a third of the rows.
TLabelDataTable MakeBenchTable(int rows) {
    static const char16_t* const products[] = {u"Widget",      u"Bracket", u"螺丝钉", u"Cable assembly",
                                               u"电源适配器",  u"Sensor",  u"外壳",   u"Gasket",
                                               u"Fuse holder", u"连接器"};
    static const char16_t hanzi[] =
        u"北京上海广州深圳杭州南京市区路街道号楼室中华人民共和国有限公司电子科技仓库";
    static const char16_t alnum[] = u"ABCDEFGHJKLMNPQRSTUVWXYZ0123456789";
    std::mt19937 random(20240517);
    auto below = [&random](int n) { return int(random() % unsigned(n)); };
    auto pick = [&](const char16_t* set, int size, int length) {
        QString s(length, Qt::Uninitialized);
        for (QChar& c : s)
            c = QChar(set[below(size)]);
        return s;
    };

    TLabelDataTable table;
    QString text;
    for (int row = 0; row < rows; ++row) {
        table.AppendRecord();
        table.SetInt(row, TLabelDataTable::ColId, row + 1);
        const int filled = 10 + below(11);
        for (int field = 1; field <= filled; ++field) {
            const int length = 8 + below(23);
            switch (field % 5) {
            case 1:
                text = QStringLiteral("KV%1").arg(row * 7 + field, length - 2, 10, QLatin1Char('0'));
                break;
            case 2:
                text = QString::fromUtf16(products[below(10)]);
                text += QString::number(field).repeated(length).left(length - text.size());
                break;
            case 3:
                text = pick(u"0123456789", 10, length);
                break;
            case 4:
                text = pick(hanzi, int(std::size(hanzi)) - 1, length);
                break;
            default:
                text = pick(alnum, int(std::size(alnum)) - 1, length);
            }
            table.SetText(row, field, text);
        }
        if (below(3) == 0) {
            table.SetInt(row, TLabelDataTable::ColPrintCnt, 1 + below(3));
            table.SetText(row, TLabelDataTable::ColPrintTime,
                          QStringLiteral("2024-%1-%2 %3:%4:%5")
                              .arg(1 + below(12), 2, 10, QLatin1Char('0'))
                              .arg(1 + below(28), 2, 10, QLatin1Char('0'))
                              .arg(below(24), 2, 10, QLatin1Char('0'))
                              .arg(below(60), 2, 10, QLatin1Char('0'))
                              .arg(below(60), 2, 10, QLatin1Char('0')));
        } else {
            table.SetInt(row, TLabelDataTable::ColPrintCnt, 0);
        }
    }
    return table;
}

const TLabelDataTable& BenchTable() {
    static const TLabelDataTable table = MakeBenchTable(BenchRows);
    return table;
}

const QByteArray& BenchStream() {
    static const QByteArray stream = BenchTable().SaveToStream();
    return stream;
}

const QString& BenchText() {
    static const QString text = BenchTable().SaveToText();
    return text;
}

void SetStreamCounters(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * BenchStream().size());
    state.counters["stream_MiB"] = double(BenchStream().size()) / (1 << 20);
}

void BM_TableSaveToText(benchmark::State& state) {
    const TLabelDataTable& table = BenchTable();
    BenchStream();
    ResetPeakMemory(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(table.SaveToText());
    ReportPeakMemory(state);
    SetStreamCounters(state);
    state.counters["text_MiB"] = double(BenchText().size()) * 2 / (1 << 20);
}

void BM_TableLoadFromText(benchmark::State& state) {
    const QString& text = BenchText();
    BenchStream();
    TLabelDataTable table;
    ResetPeakMemory(state);
    for (auto _ : state) {
        if (!table.LoadFromText(text) || table.RecordCount() != BenchRows)
            state.SkipWithError("the table did not load");
    }
    ReportPeakMemory(state);
    SetStreamCounters(state);
}

void BM_TableSaveToStream(benchmark::State& state) {
    const TLabelDataTable& table = BenchTable();
    BenchStream();
    ResetPeakMemory(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(table.SaveToStream());
    ReportPeakMemory(state);
    SetStreamCounters(state);
}

void BM_TableLoadFromStream(benchmark::State& state) {
    const QByteArray& stream = BenchStream();
    TLabelDataTable table;
    ResetPeakMemory(state);
    for (auto _ : state) {
        if (!table.LoadFromStream(stream))
            state.SkipWithError("the table did not load");
    }
    ReportPeakMemory(state);
    SetStreamCounters(state);
}

// The floor under the text form: zlib alone at its default level on the same
// serialised table. The output buffers are made inside the loop, as the text
// form must, so that peak_MiB compares.
void BM_ZlibCompress(benchmark::State& state) {
    const QByteArray& stream = BenchStream();
    ResetPeakMemory(state);
    uLongf size = 0;
    for (auto _ : state) {
        size = compressBound(uLong(stream.size()));
        std::unique_ptr<Bytef[]> packed(new Bytef[size]);
        if (compress2(packed.get(), &size, reinterpret_cast<const Bytef*>(stream.constData()),
                      uLong(stream.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
            state.SkipWithError("compress2 failed");
        benchmark::DoNotOptimize(packed.get());
    }
    ReportPeakMemory(state);
    SetStreamCounters(state);
    state.counters["packed_MiB"] = double(size) / (1 << 20);
}

void BM_ZlibUncompress(benchmark::State& state) {
    const QByteArray& stream = BenchStream();
    uLongf packedSize = compressBound(uLong(stream.size()));
    std::vector<Bytef> packed(packedSize);
    compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(stream.constData()),
              uLong(stream.size()), Z_DEFAULT_COMPRESSION);
    packed.resize(packedSize);
    packed.shrink_to_fit();
    ResetPeakMemory(state);
    for (auto _ : state) {
        // zlib alone is told the size; the text form has to find it out.
        uLongf size = uLongf(stream.size());
        std::unique_ptr<Bytef[]> unpacked(new Bytef[size]);
        if (uncompress(unpacked.get(), &size, packed.data(), packedSize) != Z_OK)
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(unpacked.get());
    }
    ReportPeakMemory(state);
    SetStreamCounters(state);
}

// A whole label as a production line keeps it: 200 items of every kind, a few
// parameters and serial numbers, and the 100,000-row data table.
std::unique_ptr<TLabelPrint> MakeBenchLabel() {
    RegisterItemKinds();
    auto doc = std::make_unique<TLabelPrint>();
    static const char16_t* const kinds[] = {u"TLabelText", u"TLabelBar1D", u"TLabelBar2D",   u"TLabelLine",
                                            u"TLabelRect", u"TLabelGrid",  u"TLabelConvert", u"TLabelText"};
    for (int i = 0; i < 200; ++i) {
        auto item = TItemFactory::Create(QStringView(kinds[i % 8]), doc.get());
        item->SetText(QStringLiteral("[#%LOT%#]-[#&SN1&#]-%1").arg(i));
        item->OffsetTo(Fixed4::FromCount(i * 1250), Fixed4::FromCount(i * 750));
        doc->AddItem(std::move(item));
    }
    for (int i = 0; i < 5; ++i) {
        auto para = std::make_unique<TLabelPara>();
        para->Name = QStringLiteral("P%1").arg(i);
        para->Value = QStringLiteral("value %1").arg(i);
        doc->FParas.push_back(std::move(para));
        doc->FSNs.push_back(std::make_unique<TLabelSN>(QStringLiteral("SN%1").arg(i)));
    }
    doc->DataTable = BenchTable();
    doc->DataTable.SetRecNo(42);
    return doc;
}

struct TBenchLabelFile {
    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("bench.mpt"));
    TBenchLabelFile() { MakeBenchLabel()->SaveToFile(Path); }
};

const TBenchLabelFile& BenchLabelFile() {
    static const TBenchLabelFile file;
    return file;
}

void BM_LabelSaveToFile(benchmark::State& state) {
    const auto doc = MakeBenchLabel();
    const TBenchLabelFile& file = BenchLabelFile();
    BenchStream();
    ResetPeakMemory(state);
    for (auto _ : state)
        doc->SaveToFile(file.Path);
    ReportPeakMemory(state);
    SetStreamCounters(state);
}

void BM_LabelLoadFromFile(benchmark::State& state) {
    const TBenchLabelFile& file = BenchLabelFile();
    BenchStream();
    ResetPeakMemory(state);
    for (auto _ : state) {
        TLabelPrint doc;
        doc.LoadFromFile(file.Path);
        if (doc.Items().size() != 200 || doc.DataTable.RecordCount() != BenchRows)
            state.SkipWithError("the label did not load");
    }
    ReportPeakMemory(state);
    SetStreamCounters(state);
}

// The XML layer alone on the same file: parsing into the element tree.
void BM_LabelXmlParse(benchmark::State& state) {
    const TBenchLabelFile& file = BenchLabelFile();
    QFile f(file.Path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    ResetPeakMemory(state);
    for (auto _ : state) {
        TXmlDocument xml;
        if (!xml.LoadFromBytes(bytes))
            state.SkipWithError("the file did not parse");
    }
    ReportPeakMemory(state);
    state.counters["file_MiB"] = double(bytes.size()) / (1 << 20);
}

} // namespace

BENCHMARK(BM_LabelXmlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelSaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelLoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableSaveToText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableLoadFromText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableSaveToStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableLoadFromStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
