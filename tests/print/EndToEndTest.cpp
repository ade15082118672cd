// Whole jobs through the built-in PDF and PNG printers, read back the way a
// user's scanner would: every symbol of every label decoded at its place.
#include "print/PrintJob.h"

#include "PdfPages.h"
#include "PrintTestSupport.h"
#include "content/LabelPara.h"
#include "items/Canvas.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "items/LabelText.h"
#include "print/PrinterPort.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TPrintTest;

namespace {
constexpr double Dpi = 300;
// Labels of 96 x 84 mm hold six 48 x 28 mm cells: one symbol in each, and the
// text under the first.
constexpr int LabelW = 96, LabelH = 84;

struct TExpected {
    QString format;
    // Builds the value a record carries: record from 1, its serial number.
    std::function<QString(int record, const QString& sn)> value;
    QString symbologyId;
};

class TJobLabel {
public:
    explicit TJobLabel(int rotation) : Label(MakeSheet(LabelW, LabelH, 3, 2, 2)) {
        Label->FRotateAngle = rotation;
        FillTable(*Label, {"REC1", "REC2", "REC3", "REC4"});
        AddSerial(*Label, QStringLiteral("5"));
        auto para = std::make_unique<TLabelPara>();
        para->Name = QStringLiteral("Lot");
        para->Value = QStringLiteral("L42");
        Label->AddPara(std::move(para));

        linear(0, bcCode128, "[#(Field1)#]",
               {"Code128", [](int r, const QString&) { return "REC" + QString::number(r); }, "]C0"});
        linear(1, bcCodeEAN13, "590123412345",
               {"EAN-13", [](int, const QString&) { return QStringLiteral("5901234123457"); }, "]E0"});
        linear(2, bcCodeEAN128, "[#<FUC1>#]21[#&SN&#]",
               {"Code128", [](int, const QString& sn) { return "21" + sn; }, "]C1"});
        square(3, 2, "[#(Field1)#]|[#&SN&#]|[#%Lot%#]",
               {"QRCode",
                [](int r, const QString& sn) { return QStringLiteral("REC%1|%2|L42").arg(r).arg(sn); }, ""});
        square(4, 1, "DM[#&SN&#]", {"DataMatrix", [](int, const QString& sn) { return "DM" + sn; }, ""});
        square(5, 0, "[#(Field1)#]-[#%Lot%#]",
               {"PDF417", [](int r, const QString&) { return QStringLiteral("REC%1-L42").arg(r); }, ""});
        auto text = std::make_unique<TLabelText>(Label.get());
        text->SetText(QStringLiteral("Lot [#%Lot%#]"));
        PlaceItem(*text, 4_mm, 21_mm, 40_mm, 6_mm);
        TextItem = Label->AppendItem(std::move(text));
    }

    std::unique_ptr<TLabelPrint> Label;
    std::vector<std::pair<TLabelItem*, TExpected>> Symbols;
    TLabelItem* TextItem = nullptr;

private:
    static void Place(TLabelItem& item, int cell, Fixed4 w, Fixed4 h) {
        PlaceItem(item, 48_mm * (cell % 2) + 4_mm, 28_mm * (cell / 2) + 3_mm, w, h);
    }
    void linear(int cell, int type, const char* text, TExpected expected) {
        auto bar = std::make_unique<TLabelBar1D>(Label.get());
        bar->SetBarcodeType(type);
        bar->SetText(QString::fromUtf8(text));
        Place(*bar, cell, 40_mm, 16_mm);
        Symbols.emplace_back(Label->AppendItem(std::move(bar)), std::move(expected));
    }
    void square(int cell, int type, const char* text, TExpected expected) {
        auto bar = std::make_unique<TLabelBar2D>(Label.get());
        bar->FBarcodeType = uint8_t(type);
        bar->SetText(QString::fromUtf8(text));
        Place(*bar, cell, type == 0 ? 30_mm : 22_mm, 22_mm);
        if (type == 0)
            bar->AdjustHeight();
        Symbols.emplace_back(Label->AppendItem(std::move(bar)), std::move(expected));
    }
};

struct TRun {
    int rotation;
    bool driverCopies;
};

// What sheet s (from 0) of a job of 4 records and 2 copies carries in each
// of its six cells: the record number, or 0 for an empty cell.
std::vector<int> CellsOfSheet(const TRun& run, int sheet) {
    std::vector<int> cells(6, 0);
    if (run.driverCopies) {
        // One sheet of the four records, repeated by the printer.
        for (int i = 0; i < 4; ++i)
            cells[size_t(i)] = i + 1;
    } else {
        for (int i = 0; i < 6; ++i) {
            const int label = sheet * 6 + i;
            cells[size_t(i)] = label < 8 ? label / 2 + 1 : 0;
        }
    }
    return cells;
}

void CheckSheets(const TRun& run, const std::vector<QImage>& sheets) {
    TJobLabel fixture(run.rotation); // an untouched twin, for the places
    const TLabelPrint& label = *fixture.Label;
    ASSERT_EQ(sheets.size(), 2u);
    const int margin = TDevice::Round(3 * Dpi / 25.4);
    for (size_t s = 0; s < sheets.size(); ++s) {
        const QImage& sheet = sheets[s];
        const std::vector<int> cells = CellsOfSheet(run, int(s));
        for (int cell = 0; cell < 6; ++cell) {
            const Fixed4 xOff = (Fixed4::FromWholeMM(LabelW) + 2_mm) * (cell % 2);
            const Fixed4 yOff = (Fixed4::FromWholeMM(LabelH) + 2_mm) * (cell / 2);
            const int record = cells[size_t(cell)];
            const QString sn = QStringLiteral("%1").arg(4 + record, 5, 10, QLatin1Char('0'));
            for (const auto& [item, expected] : fixture.Symbols) {
                const QRect place =
                    OnSheet(label, Dpi, xOff, yOff, item->Left(), item->Top(), item->Right(), item->Bottom());
                const QRect around = place.adjusted(-margin, -margin, margin, margin) & sheet.rect();
                const auto symbol = Decode(sheet.copy(around));
                SCOPED_TRACE(QStringLiteral("sheet %1 cell %2 %3")
                                 .arg(s)
                                 .arg(cell)
                                 .arg(expected.format)
                                 .toStdString());
                if (record == 0) {
                    EXPECT_EQ(DarkPixels(sheet, around), 0);
                    continue;
                }
                ASSERT_TRUE(symbol.has_value());
                EXPECT_EQ(symbol->Format, expected.format);
                EXPECT_EQ(symbol->Text, expected.value(record, sn));
                if (!expected.symbologyId.isEmpty()) {
                    EXPECT_EQ(symbol->SymbologyId, expected.symbologyId);
                }
            }
            const TLabelItem& text = *fixture.TextItem;
            const QRect textPlace =
                OnSheet(label, Dpi, xOff, yOff, text.Left(), text.Top(), text.Right(), text.Bottom());
            EXPECT_EQ(DarkPixels(sheet, textPlace) > 0, record != 0)
                << "text, sheet " << s << " cell " << cell;
        }
    }
}

std::vector<QImage> SheetsIn(const QString& folder) {
    std::vector<QImage> sheets;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        sheets.push_back(QImage(QDir(folder).filePath(name)).convertToFormat(QImage::Format_RGB32));
    return sheets;
}

class EndToEndTest : public ::testing::TestWithParam<TRun> {
protected:
    static void SetUpTestSuite() { RegisterItemKinds(); }

    // Prints the fixture: 4 records, 2 copies, by the engine or by the driver.
    void PrintOn(std::unique_ptr<TPrinterPort> printer) {
        const TRun run = GetParam();
        TJobLabel fixture(run.rotation);
        TPrintJob job(*fixture.Label);
        job.UsePrinter(std::move(printer));
        job.Print(2, 4, run.driverCopies, 0, QDateTime::currentDateTime());
        EXPECT_EQ(job.LabelsDone(), 8);
    }

    QTemporaryDir dir;
};

TEST_P(EndToEndTest, PdfReadsBackRecordByRecord) {
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    ASSERT_NO_FATAL_FAILURE(PrintOn(TPrinters::OpenPdf(pdf)));
    const QString pages = dir.filePath(QStringLiteral("pages"));
    QDir().mkpath(pages);
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi),
                                                QStringLiteral("-png"), pdf, pages + "/page"});
    ASSERT_TRUE(pdftoppm.waitForFinished(120000));
    ASSERT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
    CheckSheets(GetParam(), SheetsIn(pages));
}

TEST_P(EndToEndTest, PngReadsBackRecordByRecord) {
    const QString folder = dir.filePath(QStringLiteral("png"));
    ASSERT_NO_FATAL_FAILURE(PrintOn(TPrinters::OpenPng(folder, Dpi)));
    CheckSheets(GetParam(), SheetsIn(folder));
}

// Bars end where the digits begin, with nothing painted over them: on a PDF
// page rendered with smoothing at a resolution that does not line up with
// the page's, the text band holds no trace of bars beside the digits (bars
// drawn full height and painted over in white leave their smoothed edges).
TEST(PdfSymbolEdges, NoTraceOfBarsUnderTheDigits) {
    RegisterItemKinds();
    QTemporaryDir dir;
    auto label = MakeSheet(70, 30, 1, 1);
    auto owned = std::make_unique<TLabelBar1D>(label.get());
    // Two digits: the text stays in the middle of the band, the rest of the
    // band lies under the bars.
    owned->SetText(QStringLiteral("12"));
    PlaceItem(*owned, 6_mm, 3_mm, 58_mm, 20_mm);
    const TLabelBar1D* bar = static_cast<TLabelBar1D*>(label->AppendItem(std::move(owned)));
    const QString pdf = dir.filePath(QStringLiteral("edges.pdf"));
    TPrintJob job(*label);
    job.UsePrinter(TPrinters::OpenPdf(pdf));
    job.Print(1, 1, true, 0, QDateTime::currentDateTime());
    for (int dpi : {200, 450}) {
        SCOPED_TRACE(dpi);
        const QImage page = TPdfPages::Render(pdf, 1, dpi).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(page.isNull());
        const QRect box =
            OnSheet(*label, dpi, Fixed4(), Fixed4(), bar->Left(), bar->Top(), bar->Right(), bar->Bottom());
        // The band: its upper rows, where the bars end, are left out.
        const int band = TDevice::Round((bar->FFontHeight.ToMM() + 0.4) * dpi / 25.4);
        const int top = box.bottom() + 1 - band + 3;
        int left = box.right(), right = box.left();
        for (int y = top; y <= box.bottom() + 1; ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (page.pixelColor(x, y).value() < 128)
                    left = std::min(left, x), right = std::max(right, x);
        ASSERT_LT(left, right) << "the digits are there";
        int traces = 0;
        for (int y = top; y <= box.bottom() + 1; ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if ((x < left - 3 || x > right + 3) && page.pixelColor(x, y).value() < 250)
                    ++traces;
        EXPECT_EQ(traces, 0);
    }
}

std::string RunName(const ::testing::TestParamInfo<TRun>& info) {
    return "Rotation" + std::to_string(info.param.rotation) +
           (info.param.driverCopies ? "DriverCopies" : "EngineCopies");
}

INSTANTIATE_TEST_SUITE_P(Rotations, EndToEndTest,
                         ::testing::Values(TRun{0, false}, TRun{1, false}, TRun{2, false}, TRun{3, false},
                                           TRun{0, true}, TRun{1, true}, TRun{2, true}, TRun{3, true}),
                         RunName);
} // namespace
