/*
 * Tests TPrintJob::Preview and TLabelExport. Preview renders one sheet of a job onto an image at
 * the printer's dpi. The tests check which records and copies land on that sheet. They also check
 * that the saved label, its record cursor and its serial number are unchanged afterwards, even
 * when rendering throws. Further checks cover the image size for each rotation and the refusal of
 * empty layouts or sheets past the job's end. One test compares every previewed sheet with the
 * sheet the same job prints. LabelExportTest covers the label picture with a border, the zoomed
 * design drawing and the SVG of the first 2D item.
 */
#include "print/PrintJob.h"

#include "PrintTestSupport.h"
#include "app/GLang.h"
#include "content/LabelSN.h"
#include "items/Canvas.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "items/LabelRect.h"
#include "platform/KelvoraError.h"
#include "print/LabelExport.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TPrintTest;

namespace {
class PreviewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterItemKinds(); }

    // Each call replaces the held job, destroying the previous TPrintJob. A reference returned
    // earlier must not be used after the next call.
    TPrintJob& Job(TLabelPrint& label, double dpi) {
        job = std::make_unique<TPrintJob>(label);
        job->UsePrinter(std::make_unique<TFakePrinter>(dpi));
        return *job;
    }
    QByteArray Saved(TLabelPrint& label) {
        // Each save goes to a new numbered file, so the before and after copies never overwrite
        // each other and can be compared byte for byte.
        const QString path = dir.filePath(QStringLiteral("label%1.xml").arg(++saves));
        label.SaveToFile(path);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir dir;
    int saves = 0;
    std::unique_ptr<TPrintJob> job;
};

TEST_F(PreviewTest, SecondSheetShowsItsRecordsAndLeavesTheLabelAsItWas) {
    // Three records, two copies, two by two labels: sheet 2 holds record 3 twice.
    auto label = MakeSheet(30, 30, 2, 2, 2);
    label->FLeft = label->FTop = 2_mm;
    // Two 30 mm labels with a 2 mm margin on each side and 2 mm between them fill 66 mm, giving
    // the 32 mm pitch used by the loop below.
    label->FPaperWidth = label->FPaperHeight = 66_mm;
    FillTable(*label, {"R1", "R2", "R3"});
    // The cursor is moved to record 2 only so the test can check that Preview leaves it there.
    label->DataTable.SetRecNo(2);
    AddSerial(*label, QStringLiteral("5"));
    auto qr = std::make_unique<TLabelBar2D>(label.get());
    PlaceItem(*qr, 5_mm, 5_mm, 20_mm, 20_mm);
    qr->SetText(QStringLiteral("[#(Field1)#]/[#<RepeatIdx>#]/[#&SN&#]"));
    label->AppendItem(std::move(qr));
    const QByteArray before = Saved(*label);
    const double dpi = 200;

    // Asks for 2 copies of 3 records and sheet index 1, the second sheet. With four cells a sheet,
    // sheet 0 holds R1, R1, R2, R2 and sheet 1 holds R3 twice, leaving its last two cells empty.
    const QImage sheet = Job(*label, dpi).Preview(2, 3, 1);

    EXPECT_EQ(Saved(*label), before);
    EXPECT_EQ(label->DataTable.RecNo(), 2);
    // The serial number starts at 5 and steps once per record, so record 3 shows 00007. After the
    // preview the stored value must still be 5.
    EXPECT_EQ(label->FSNs.front()->ValueCur, "5");
    // 66 mm * 200 / 25.4 = 519.7, rounded to 520 pixels.
    EXPECT_EQ(sheet.size(), QSize(520, 520)); // 66 mm at 200 dpi
    const QString expected[] = {"R3/1/00007", "R3/2/00007"};
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE(cell);
        const Fixed4 x = 2_mm + 32_mm * (cell % 2), y = 2_mm + 32_mm * (cell / 2);
        const QRect box = OnSheet(*label, dpi, x, y, Fixed4(), Fixed4(), 30_mm, 30_mm);
        // The box is shrunk by one pixel on each side so the outline drawn around the label is not
        // part of the image handed to the decoder.
        const auto symbol = Decode(sheet.copy(box.adjusted(1, 1, -1, -1)));
        if (cell < 2) {
            ASSERT_TRUE(symbol.has_value());
            EXPECT_EQ(symbol->Text, expected[cell]);
        } else {
            EXPECT_FALSE(symbol.has_value());
        }
        // The labels drawn are outlined; where the job has no label the sheet shows.
        EXPECT_EQ(sheet.pixel(box.topLeft()), cell < 2 ? qRgb(0, 0, 0) : qRgb(192, 192, 192));
        EXPECT_EQ(sheet.pixel(box.left() + 2, box.top() + 2),
                  cell < 2 ? qRgb(255, 255, 255) : qRgb(192, 192, 192));
    }
    // The sheet: silver with a black edge.
    EXPECT_EQ(sheet.pixel(0, 0), qRgb(0, 0, 0));
    // (5, 5) lies in the 2 mm margin (about 16 pixels at 200 dpi), inside the one-pixel edge.
    EXPECT_EQ(sheet.pixel(5, 5), qRgb(192, 192, 192));
}

// One label a sheet, so sheet index 1 holds record 2, a valid EAN-13 number. Sheet index 2 holds
// "ABC", which EAN-13 cannot encode. Even though the serial number was stepped on the way to the
// failing sheet, the saved label must come back unchanged.
TEST_F(PreviewTest, FailureRestoresTheLabel) {
    auto label = MakeSheet(50, 30, 1, 1);
    FillTable(*label, {"590123412345", "590123412345", "ABC"});
    label->DataTable.SetRecNo(2);
    AddSerial(*label, QStringLiteral("5"));
    auto bar = std::make_unique<TLabelBar1D>(label.get());
    bar->SetBarcodeType(bcCodeEAN13);
    PlaceItem(*bar, 5_mm, 5_mm, 40_mm, 20_mm);
    bar->SetText(QStringLiteral("[#(Field1)#]"));
    label->AppendItem(std::move(bar));
    // Uses the serial number, so every record steps it.
    label->AppendItem(std::make_unique<TProbeItem>(label.get(), QStringLiteral("[#&SN&#]")));
    const QByteArray before = Saved(*label);
    TPrintJob& run = Job(*label, 100);

    EXPECT_FALSE(run.Preview(1, 3, 1).isNull());
    try {
        run.Preview(1, 3, 2);
        ADD_FAILURE() << "the third record cannot be encoded";
    } catch (const EKelvoraError& e) {
        EXPECT_EQ(e.Message(), TGLang().sMsgBarcodeContentError);
    }

    EXPECT_EQ(Saved(*label), before);
}

TEST_F(PreviewTest, TurnedSheetSwapsWidthAndHeight) {
    for (int angle : {0, 1, 2, 3}) {
        SCOPED_TRACE(angle);
        auto label = MakeSheet(60, 40, 1, 1);
        label->FRotateAngle = angle;
        const QImage sheet = Job(*label, 254).Preview(1, 1, 0);
        // 60 x 40 mm at 254 dpi is 600 x 400 pixels. Angles 1 and 3 turn the sheet a quarter,
        // swapping the two sides.
        EXPECT_EQ(sheet.size(), angle % 2 ? QSize(400, 600) : QSize(600, 400));
    }
}

TEST_F(PreviewTest, SheetWithoutLabelsIsRefused) {
    auto label = MakeSheet(60, 40, 1, 1);
    // With zero columns the sheet has no cell to draw a label in, so Preview throws instead of
    // returning an image.
    label->FColumnCount = 0;
    EXPECT_THROW(Job(*label, 100).Preview(1, 1, 0), EKelvoraError);
}

// --- Export to picture ---------------------------------------------------------

TEST_F(PreviewTest, EveryPreviewedSheetIsThePrintedSheet) {
    // Five records of a table, two copies each, a serial number, three
    // labels a sheet: four sheets, records and copies crossing sheets.
    auto label = MakeSheet(30, 20, 1, 3, 2);
    // Three 30 mm labels with 2 mm margins and gaps span 96 mm, inside the 100 mm paper. Their 32
    // mm pitch is the one used by OnSheet below.
    label->FLeft = label->FTop = 2_mm;
    label->FPaperWidth = 100_mm;
    label->FPaperHeight = 24_mm;
    label->FIsPrintRect = true; // the preview outlines every label
    FillTable(*label, {"A1", "B2", "C3", "D4", "E5"});
    AddSerial(*label, QStringLiteral("7"));
    auto bar = std::make_unique<TLabelBar1D>(label.get());
    PlaceItem(*bar, 2_mm, 2_mm, 26_mm, 10_mm);
    bar->SetText(QStringLiteral("[#(Field1)#][#&SN&#]"));
    label->AppendItem(std::move(bar));
    auto qr = std::make_unique<TLabelBar2D>(label.get());
    PlaceItem(*qr, 20_mm, 12_mm, 7_mm, 7_mm);
    qr->SetText(QStringLiteral("[#<DataIdx>#]/[#<RepeatIdx>#]/[#<PageIdx>#]"));
    label->AppendItem(std::move(qr));
    const double dpi = 150;

    std::vector<QImage> previews;
    for (int sheet = 0; sheet < 4; ++sheet)
        previews.push_back(Job(*label, dpi).Preview(2, 5, sheet));
    TPrintJob run(*label);
    auto printer = std::make_unique<TFakePrinter>(dpi);
    TFakePrinter* fake = printer.get();
    run.UsePrinter(std::move(printer));
    // Driver copies are off, so both copies of each record are composed onto the sheets. This
    // gives 10 labels at three a sheet: four sheets, the last holding one label.
    run.Print(2, 5, false, 0, QDateTime::currentDateTime());

    ASSERT_EQ(fake->Pages.size(), previews.size());
    for (size_t sheet = 0; sheet < previews.size(); ++sheet) {
        SCOPED_TRACE(sheet);
        // Both images are brought to one format so that only pixel values decide the comparison.
        const QImage printed = fake->Pages[sheet].convertToFormat(QImage::Format_RGB32);
        const QImage shown = previews[sheet].convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(printed.size(), shown.size());
        // Outside the labels the preview shows the sheet; inside they agree
        // pixel for pixel.
        const int labels = sheet == 3 ? 1 : 3;
        for (int c = 0; c < 3; ++c) {
            const QRect box = OnSheet(*label, dpi, 32_mm * c + 2_mm, 2_mm, Fixed4(), Fixed4(), 30_mm, 20_mm);
            if (c < labels)
                EXPECT_EQ(printed.copy(box), shown.copy(box)) << "label " << c;
            else
                EXPECT_EQ(DarkPixels(printed, box), 0) << "label " << c;
        }
    }
}

// One label a sheet and three records make three sheets, indexed 0 to 2. Index 3 lies past the end
// and must be refused with the sheet count in the message, leaving the label as saved.
TEST_F(PreviewTest, ASheetBeyondTheJobIsRefused) {
    auto label = MakeSheet(30, 20, 1, 1);
    AddSerial(*label, QStringLiteral("7"));
    label->AppendItem(std::make_unique<TProbeItem>(label.get(), QStringLiteral("[#&SN&#]")));
    const QByteArray before = Saved(*label);
    TPrintJob& run = Job(*label, 100);

    EXPECT_FALSE(run.Preview(1, 3, 2).isNull());
    try {
        run.Preview(1, 3, 3);
        ADD_FAILURE() << "a three-sheet job has no fourth sheet";
    } catch (const EKelvoraError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("打印任务只有 3 页"));
    }
    EXPECT_EQ(Saved(*label), before);
}

class LabelExportTest : public PreviewTest {
protected:
    // A 40 x 20 mm label at 254 dpi (10 pixels per mm) with a filled
    // rectangle from (10, 5) to (20, 15) mm.
    std::unique_ptr<TLabelPrint> MakeLabel() {
        auto label = MakeSheet(40, 20, 1, 1);
        // 254 dpi is exactly 10 pixels per millimetre, so the 40 x 20 mm label exports as 400 x
        // 200 pixels.
        label->FDPI = 254;
        auto rect = std::make_unique<TLabelRect>(label.get());
        rect->FIsFill = true;
        PlaceItem(*rect, 10_mm, 5_mm, 10_mm, 10_mm);
        label->AppendItem(std::move(rect));
        return label;
    }
};

TEST_F(LabelExportTest, BorderSurroundsTheLabelAtItsOwnDensity) {
    auto label = MakeLabel();
    const QImage plain = TLabelExport::LabelImage(*label, 0, Qt::red);
    // A border of 5 adds 5 pixels on every side, giving 410 x 210. The label image sits at offset
    // (5, 5), which the copy below checks.
    const QImage framed = TLabelExport::LabelImage(*label, 5, Qt::red);

    EXPECT_EQ(plain.size(), QSize(400, 200));
    EXPECT_EQ(framed.size(), QSize(410, 210));
    // (2, 100) lies inside the 5-pixel border on the left edge, so it must be the border colour.
    EXPECT_EQ(framed.pixel(2, 100), QColor(Qt::red).rgb());
    EXPECT_EQ(framed.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(framed.copy(5, 5, 400, 200), plain);
    // (150, 100) is 15 mm by 10 mm, inside the filled rectangle spanning 10 to 20 mm across and 5
    // to 15 mm down.
    EXPECT_EQ(plain.pixel(150, 100), qRgb(0, 0, 0));

    const QString file = dir.filePath(QStringLiteral("label.jpg"));
    TLabelExport::SaveToJpeg(*label, file, 5, Qt::red);
    EXPECT_EQ(QImage(file).size(), QSize(410, 210));
    // The folder does not exist, so the JPEG cannot be written and the export must throw rather
    // than return quietly.
    EXPECT_THROW(
        TLabelExport::SaveToJpeg(*label, dir.filePath(QStringLiteral("no/such/folder/x.jpg")), 0, Qt::red),
        EKelvoraError);
}

TEST_F(LabelExportTest, ZoomScalesTheDesignDrawing) {
    auto label = MakeLabel();
    auto draw = [&](double zoom) {
        QImage image(800, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The design surface is drawn at the label's own 254 dpi, so zoom 1 maps 1 mm to 10
        // pixels.
        TCanvas canvas(painter, TCanvas::TSurface::DesignBitmap, 254, 254);
        TLabelExport::DrawSelf2Bit(*label, canvas, zoom);
        painter.end();
        return image;
    };
    const QImage once = draw(1.0), twice = draw(2.0);
    // At zoom 2 the rectangle covers pixels 200 to 400 across and 100 to 300 down. The inner 198 x
    // 198 square, leaving one pixel at each edge, must be completely dark.
    EXPECT_EQ(DarkPixels(twice, QRect(201, 101, 198, 198)), 198 * 198);
    // Doubling the zoom doubles both sides of the rectangle, so its ink area grows fourfold.
    EXPECT_EQ(DarkPixels(twice, twice.rect()), 4 * DarkPixels(once, once.rect()));
}

// Only the first 2D item counts, and only when its symbology code is not 0.
TEST_F(LabelExportTest, SymbolMetafileOfTheFirst2DItem) {
    // Each case lists the 2D symbology codes to add in order, and whether an SVG file must be
    // written.
    struct TCase {
        const char* name;
        std::vector<int> types; // 2D items in order; -1 a rectangle
        bool written;
    };
    const TCase cases[] = {
        {"QR Code", {-1, 2, 0}, true},
        {"Data Matrix", {1}, true},
        {"PDF417 first", {0, 2}, false},
        {"no 2D item", {-1}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = MakeLabel();
        for (int type : c.types) {
            // Nothing is added for -1. The filled rectangle from MakeLabel already comes before
            // any 2D item.
            if (type < 0)
                continue;
            auto bar = std::make_unique<TLabelBar2D>(label.get());
            bar->FBarcodeType = uint8_t(type);
            bar->SetText(QStringLiteral("Kelvora"));
            label->AppendItem(std::move(bar));
        }
        const QString file = dir.filePath(QStringLiteral("%1.svg").arg(c.name));
        TLabelExport::Draw2D2Meta(*label, file);
        // The file must exist exactly when the first 2D item's code is not 0. For example, {0, 2}
        // writes nothing because the PDF417 item comes first.
        ASSERT_EQ(QFile::exists(file), c.written);
        if (c.written) {
            QFile svg(file);
            ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
            EXPECT_TRUE(svg.readAll().contains("<svg"));
        }
    }
}
} // namespace
